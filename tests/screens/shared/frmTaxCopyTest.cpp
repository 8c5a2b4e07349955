#include "screens/tax/TaxTestSupport.h"

#include "core/FormStatus.h"
#include "screens/shared/frmTaxCopy.h"
#include "support/UserSteps.h"

#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

class TaxCopy : public taxtest::ScreenTest {
protected:
    std::unique_ptr<frmTaxCopy> dialog()
    {
        gGlobalParam = taxtest::context(2);
        return std::make_unique<frmTaxCopy>(gGlobalParam);
    }

    static QStringList entries(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    static void select(QListWidget* list, const QStringList& names)
    {
        for (int i = 0; i < list->count(); ++i) {
            const QString text = list->item(i)->text();
            list->item(i)->setSelected(std::any_of(names.begin(), names.end(),
                                                   [&](const QString& n) { return text.endsWith(n); }));
        }
    }

    // Tools > Copy P-1 to P-2 from the open screen on the County type: the third row moved to the
    // right, then Cancel, whose offer to copy is answered Yes.
    void copyTheThirdRowFromTheScreen(frmTax& f)
    {
        choose(QStringLiteral("County"));
        answers().queueDialog([](QDialog& dlg) {
            auto* d = qobject_cast<frmTaxCopy*>(&dlg);
            if (!d)
                return int(QDialog::Rejected);
            d->lstSchools->item(2)->setSelected(true);
            d->cmdRight->click();
            d->cmdCancel->click();  // offers the copy: Yes
            return int(QDialog::Rejected);
        });
        answers().setDefault(tv::PromptButton::Yes);
        f.menuItem(QStringLiteral("mnuCopy"))->trigger();
        taxtest::settle();
    }

    // Every P-2 row of the county office, whole, in key order.
    QStringList periodTwo()
    {
        tv::Recordset rs = db.connection().query(
            QStringLiteral("SELECT * FROM Tax WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND "
                           "SCHOOL_DISTRICT_ID = 10577 ORDER BY TaxType, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID"));
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList values;
            for (int i = 0; i < rs.fieldCount(); ++i)
                values << rs.value(i).toString();
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
};

// The lists, the moves and their order: single moves go from the last selected entry up, so the
// entry lowest in the list arrives first.
TEST_F(TaxCopy, ListsAndMoves)
{
    auto d = dialog();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("District List"));
    EXPECT_EQ(entries(d->lstSchools),
              (QStringList{"66910     Ashgrove Joint Unified", "68130     Brindlemark Valley Unified",
                           "10577     Tallyvane Sample County Office of Education", "72620     Tallyvane Union High"}));
    EXPECT_EQ(d->lstSchools->item(2)->data(Qt::UserRole).toInt(), 10577);
    select(d->lstSchools, {"Ashgrove Joint Unified", "Tallyvane Sample County Office of Education"});
    d->cmdRight->click();
    EXPECT_EQ(entries(d->lstSelected), (QStringList{"10577     Tallyvane Sample County Office of Education",
                                                    "66910     Ashgrove Joint Unified"}));
    EXPECT_TRUE(d->changed());
    d->cmdRightAll->click();
    EXPECT_EQ(d->lstSchools->count(), 0);
    EXPECT_EQ(d->lstSelected->item(2)->text(), QStringLiteral("68130     Brindlemark Valley Unified"));
    d->cmdLeftAll->click();
    EXPECT_EQ(d->lstSelected->count(), 0);
    // Back on the left nothing is offered for copying: Close asks nothing.
    d->cmdCancel->click();
    EXPECT_FALSE(wasAsked(QStringLiteral("Do you want to copy the data?")));
}

// The fault: "Copy Tax Data" and "Close" both took Alt+C, so the key copied where a user meant to leave.
TEST_F(TaxCopy, CopyAndCloseHaveTheirOwnKeys)
{
    const QStringList before = periodTwo();
    auto d = dialog();
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    QSet<QString> keys;
    for (const QPushButton* b : d->findChildren<QPushButton*>()) {
        const QString key = QKeySequence::mnemonic(b->text()).toString();
        if (key.isEmpty())
            continue;
        EXPECT_FALSE(keys.contains(key)) << key.toStdString() << " is taken twice";
        keys.insert(key);
    }
    EXPECT_EQ(d->cmdAddNew->text(), QStringLiteral("&Copy Tax Data"));
    EXPECT_EQ(d->cmdCancel->text(), QStringLiteral("Clos&e"));
    select(d->lstSchools, {"Ashgrove Joint Unified"});
    d->cmdRight->click();
    answers().queue(tv::PromptButton::No);
    tvtest::pressAccessKey(d.get(), Qt::Key_E);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(wasAsked(QStringLiteral("Do you want to copy the data?")));
    EXPECT_EQ(periodTwo(), before);
}

// A copy replaces the P-2 row with a copied row's key, adds the others, leaves every other P-2
// row as it was, and records the form checked; running it twice leaves what once does.
TEST_F(TaxCopy, ReplacesSameKeyRowsAndRecordsTheForm)
{
    const QStringList before = periodTwo();
    auto d = dialog();
    select(d->lstSchools, {"Tallyvane Sample County Office of Education", "Brindlemark Valley Unified"});
    d->cmdRight->click();
    bDataCopied = false;
    EXPECT_TRUE(d->cmdAddNew_Click());
    EXPECT_TRUE(wasAsked(QStringLiteral("Copy operation completed")));
    EXPECT_TRUE(bDataCopied);
    EXPECT_EQ(d->lstSelected->count(), 0);
    EXPECT_EQ(d->lstSchools->count(), 4);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Secured"), 0, 57, 10577).toDouble(), 150.0);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Secured"), 1, 58, 68130).toDouble(), 520.0);
    EXPECT_EQ(taxRows(2), 5);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Secured"), 0, 56, 56001).toDouble(), 800.0);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Secured"), 1, 57, 72630).toDouble(), 20000.0);
    EXPECT_EQ(taxRows(1), 4);
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 5);
    EXPECT_EQ(status(QStringLiteral("NUM_ERROR")).toInt(), 0);
    EXPECT_EQ(status(QStringLiteral("NUM_WARNING")).toInt(), 0);
    EXPECT_EQ(status(QStringLiteral("LAST_EDIT_CHECK_DATE")), status(QStringLiteral("LAST_MODIFIED_DATE")));
    EXPECT_NE(periodTwo(), before);

    const QStringList once = periodTwo();
    select(d->lstSchools, {"Tallyvane Sample County Office of Education", "Brindlemark Valley Unified"});
    d->cmdRight->click();
    EXPECT_TRUE(d->cmdAddNew_Click());
    EXPECT_EQ(periodTwo(), once);
}

// A failure before the last insert leaves every P-2 row and the status row as they were, and
// says so. The fault: each replaced row was gone before its copy was written.
TEST_F(TaxCopy, FailureLeavesPeriodTwoAsItWas)
{
    const QStringList before = periodTwo();
    const QVariant certificate = status(QStringLiteral("CERTIFICATE_NUMBER"));
    db.connection().execute(QStringLiteral(
        "CREATE TRIGGER refuse_copy BEFORE INSERT ON Tax WHEN NEW.RES_SCHOOL_DISTRICT_ID = 72620 "
        "BEGIN SELECT RAISE(ABORT, 'no copies of Union High'); END"));
    auto d = dialog();
    d->cmdRightAll->click();
    bDataCopied = false;
    EXPECT_FALSE(d->cmdAddNew_Click());
    EXPECT_TRUE(wasAsked(QStringLiteral("no copies of Union High")));
    EXPECT_FALSE(wasAsked(QStringLiteral("Copy operation completed")));
    EXPECT_FALSE(bDataCopied);
    EXPECT_EQ(periodTwo(), before);
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")), certificate);
    EXPECT_EQ(d->lstSelected->count(), 4);
}

// A choice whose districts hold no P-1 row of this LEA (only another LEA's) writes nothing and
// says so. The fault: it keyed the rows again and reported "Copy operation completed".
TEST_F(TaxCopy, NothingOfThisLeaWritesNothing)
{
    db.connection().execute(QStringLiteral(
        "INSERT INTO Tax (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TaxType, RES_COUNTY_ID, "
        "RES_SCHOOL_DISTRICT_ID, Secured) VALUES (2003, 1, 57, 72630, 0, 1, 56, 66925, 5)"));
    const QStringList before = periodTwo();
    const QVariant modified = status(QStringLiteral("LAST_MODIFIED_DATE"));
    auto d = dialog();
    select(d->lstSchools, {"Ashgrove Hills Elementary"});
    d->cmdRight->click();
    ASSERT_EQ(d->lstSelected->count(), 1);
    bDataCopied = false;
    EXPECT_FALSE(d->cmdAddNew_Click());
    EXPECT_TRUE(wasAsked(QStringLiteral("Nothing was copied")));
    EXPECT_FALSE(bDataCopied);
    EXPECT_EQ(periodTwo(), before);
    EXPECT_EQ(status(QStringLiteral("LAST_MODIFIED_DATE")), modified);
}

// A six-digit district code is copied whole (the code was read back from the entry's text).
TEST_F(TaxCopy, SixDigitCodeCopies)
{
    db.connection().execute(QStringLiteral(
        "INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME, "
        "SCHOOL_ID, LEA_TYPE, STAT_TYPE, DISTRICT_TYPE) VALUES (2003, 57, 'Tallyvane Sample', 123456, "
        "'Aspen Reach Unified', 0, 3, 'OPEN', 'UNIFIED')"));
    db.connection().execute(QStringLiteral(
        "INSERT INTO Tax (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TaxType, RES_COUNTY_ID, "
        "RES_SCHOOL_DISTRICT_ID, Secured) VALUES (2003, 1, 57, 10577, 0, 1, 57, 123456, 42)"));
    auto d = dialog();
    select(d->lstSchools, {"Aspen Reach Unified"});
    d->cmdRight->click();
    EXPECT_TRUE(d->cmdAddNew_Click());
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Secured"), 1, 57, 123456).toDouble(), 42.0);
}

// From the screen: P-2 only, "Data does not exist" without P-1 rows, and the reminder to choose
// the type again after a completed copy; Close with entries on the right offers the copy.
TEST_F(TaxCopy, RunsFromTheScreen)
{
    frmTax& f = open();
    copyTheThirdRowFromTheScreen(f);
    EXPECT_TRUE(wasAsked(QStringLiteral("Do you want to copy the data?")));
    EXPECT_TRUE(wasAsked(QStringLiteral("Please refresh your screen by selecting Tax Type again")));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Secured"), 0, 57, 10577).toDouble(), 150.0);

    db.connection().execute(QStringLiteral("DELETE FROM Tax WHERE PERIOD_ID = 1"));
    f.menuItem(QStringLiteral("mnuCopy"))->trigger();
    taxtest::settle();
    EXPECT_TRUE(wasAsked(QStringLiteral("Data does not exist")));
}

// A copy made from the open screen writes the status row's dates; a Delete on the same screen
// afterwards keeps them, as a delete keeps the change date the status row holds. It never brings
// back the date the screen opened with, under the copy's later check.
TEST_F(TaxCopy, ADeleteAfterACopyKeepsTheDatesTheCopyStored)
{
    const QDateTime copyAt(QDate(2026, 12, 30), QTime(10, 15, 0));
    db.connection().execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET LAST_MODIFIED_DATE = '2003-11-10T09:00:00', "
                                           "LAST_EDIT_CHECK_DATE = '2003-11-10T09:00:00' WHERE FISCAL_YEAR = 2003 AND "
                                           "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577 AND FORM_NO = 29"));
    tv::setStatusClock([copyAt] { return copyAt; });
    frmTax& f = open();
    copyTheThirdRowFromTheScreen(f);
    ASSERT_TRUE(wasAsked(QStringLiteral("Please refresh your screen by selecting Tax Type again")));
    const QVariant copied = status(QStringLiteral("LAST_MODIFIED_DATE"));
    EXPECT_EQ(tv::statusReading(copied), copyAt);
    EXPECT_EQ(tv::statusReading(status(QStringLiteral("LAST_EDIT_CHECK_DATE"))), copyAt);

    choose(QStringLiteral("County"));
    ASSERT_GT(taxRows(2), 1);
    click(f.cmdDelete);
    EXPECT_EQ(status(QStringLiteral("LAST_MODIFIED_DATE")), copied);
    EXPECT_EQ(tv::statusReading(status(QStringLiteral("LAST_EDIT_CHECK_DATE"))), copyAt);
    EXPECT_TRUE(tv::checkCoversChange(status(QStringLiteral("LAST_EDIT_CHECK_DATE")),
                                      status(QStringLiteral("LAST_MODIFIED_DATE"))));
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), taxRows(2));
    tv::setStatusClock({});
}

} // namespace
