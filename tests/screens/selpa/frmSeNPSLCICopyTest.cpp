/*
 * Checks the dialog that copies placement rows in SeNpsLci from P-1 into P-2 for one district,
 * from the lists it shows to the rows it writes. Tests either drive the dialog directly or queue a
 * script that runs when copyFromPriorPeriod opens it, so the script has to be queued before that
 * call. Results are then read back from the database and from the recorded prompts, and compared
 * with text snapshots that cover both the placement rows and the LEA_FORMS_STATUS row. The last
 * test goes through the placements screen and its menu, where the current context and component
 * status must be in place before the screen is built.
 */
#include "screens/selpa/frmSeNPSLCICopy.h"

#include "PlacementsTestSupport.h"
#include "core/modValidationCalculation.h"
#include "screens/selpa/frmSeNpsLci.h"

#include "core/MainWindowLink.h"
#include "core/modMain.h"
#include "core/Utilities.h"
#include "shell/CertKeys.h"
#include "support/TestSupport.h"
#include "support/TestTexts.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The no-break space between the columns of a list line. Names hold ordinary spaces, so the two
// stay distinct, and an expected line built with a plain space would not match.
const QChar kSep(0x00A0);

QString line(const char* type, const char* name, const char* code, const char* lci, const char* licence)
{
    return QStringList{QLatin1String(type), QLatin1String(name), QLatin1String(code), QLatin1String(lci),
                       QLatin1String(licence)}
        .join(kSep);
}

// The three P-1 lines the lists show for Cedarbrook. They share one home and licence, so only
// type, name and code tell them apart.
const QString kHarborlight = line("NPS", "Harborlight Academy", "NPS-4471", "Alder Creek Family Home", "LCI-570031");
const QString kQuillfield = line("NPS", "Quillfield School", "NPS-5102", "Alder Creek Family Home", "LCI-570031");
const QString kTidewater =
    line("NPA", "Tidewater Speech Services", "NPA-2210", "Alder Creek Family Home", "LCI-570031");

// Takes the rows in display order, so comparing the result checks the order as well as the
// content.
QStringList lines(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Google Test builds a new fixture for each test, so the database, the prompts and the saved
// context start over each time.
class SeNpsLciCopy : public ::testing::Test {
protected:
    // bDataCopied is global and outlives the fixture. It is cleared on both sides of a test so
    // that a copy made in one cannot satisfy or spoil a check in another.
    void SetUp() override { bDataCopied = false; }
    void TearDown() override
    {
        bDataCopied = false;
        // TearDown also runs after a failed ASSERT, so the mouse is enabled again even when a test
        // stopped halfway.
        tv::ScreenMouseEnabled(true);
    }

    // Cedarbrook Joint Unified on form 101 in P-2 of 2003.
    static clsGlobalParam cedarbrook(int period = 2)
    {
        // The sample context supplies the remaining fields. SchoolId 0 matters: the dialog lists
        // the prior rows stored under that school, and the status row is looked up with it too.
        clsGlobalParam c = tvtest::sampleDistrictContext();
        c.CountyID = 57;
        c.DistrictID = 72630;
        c.SchoolId = 0;
        c.ReportYear = 2003;
        c.ReportPeriod = period;
        c.FormNo = 101;
        c.formname = QStringLiteral("SeNpsLci");
        return c;
    }

    tv::Connection& db() { return m_db.connection(); }

    // code=..., ADA=..., Tuition=... of every P-2 placement of Cedarbrook, in key order.
    QStringList currentRows()
    {
        // SCHOOL_ID is left out of the filter, so a row written under a wrong school would show up
        // here. SelpaLocation comes last in the order to fix the sequence of rows with the same
        // type and code, such as NPS-4471 at 57 and at 58.
        tv::Recordset rs = db().query(
            "SELECT NpsNpaTypeID, Code, LCILicenseNumber, SelpaLocation, ADA, TuitionCosts, RelatedCosts, CERT_KEY "
            "FROM SeNpsLci WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72630 "
            "ORDER BY NpsNpaTypeID, Code, SelpaLocation");
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1 %2 %3 %4 ada=%5 tuition=%6 related=%7")
                       .arg(rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                            rs.value(3).toString(), rs.value(4).toString(), rs.value(5).toString(),
                            rs.value(6).toString());
        return out;
    }
    tv::Recordset statusRow()
    {
        return db().query("SELECT * FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 "
                          "AND SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0 AND FORM_NO = 101");
    }
    // The status row's values, to see that a copy that wrote nothing left it as it was.
    QString statusText()
    {
        const tv::Recordset rs = statusRow();
        QStringList values;
        // Without a status row the loop never runs and the text is empty, so a row that appears
        // during a copy counts as a change too.
        for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
            values << rs.value(i).toString();
        return values.join(QLatin1Char('|'));
    }
    QStringList askedTexts() const { return tvtest::askedTexts(m_prompts); }

    tvtest::TestDatabase m_db;
    tvtest::PromptScope m_promptScope;
    // Refers into m_promptScope and must stay declared after it, because members are initialised
    // in declaration order.
    tvtest::ScriptedPrompts& m_prompts = m_promptScope.prompts();
    tvtest::GlobalContextGuard m_context;
};

TEST_F(SeNpsLciCopy, TheDialogListsThePriorPeriodsPlacementsSchoolsBeforeAgencies)
{
    frmSeNPSLCICopy dialog(cedarbrook());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Copy NPS/LCI Data"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("NPS/LCI Data Captured from Prior Period"));
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("NPS/LCI Data to Copy to Current Period"));
    EXPECT_TRUE(dialog.Label1->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(dialog.cmdAddNew->text(), QStringLiteral("&Copy NPS/LCI Data"));
    EXPECT_EQ(dialog.cmdCancel->text(), QStringLiteral("Clos&e"));
    EXPECT_EQ(lines(dialog.lstSchools), (QStringList{kHarborlight, kQuillfield, kTidewater}));
    EXPECT_EQ(dialog.lstSelected->count(), 0);
    EXPECT_EQ(dialog.lstSchools->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(dialog.cmdAddNew->isEnabled());

    // Lines 2 and 3 chosen with ">" arrive last first; a double click moves one back.
    dialog.lstSchools->item(1)->setSelected(true);
    dialog.lstSchools->item(2)->setSelected(true);
    dialog.cmdRight->click();
    EXPECT_EQ(lines(dialog.lstSelected), (QStringList{kTidewater, kQuillfield}));
    emit dialog.lstSelected->itemDoubleClicked(dialog.lstSelected->item(0));
    EXPECT_EQ(lines(dialog.lstSchools), (QStringList{kHarborlight}));
}

// Any move since the dialog opened makes Close offer the copy, also once every line went back
// left: Yes then says there is nothing to copy, and either answer closes without writing.
TEST_F(SeNpsLciCopy, CloseAfterLinesWentRightAndAllBackOffersTheCopyAndWritesNothing)
{
    const QStringList before = currentRows();
    const QString status = statusText();
    const QString question = QStringLiteral("Do you want to save the data?");
    // One way of closing the dialog: whether lines were moved first, how the prompts are answered,
    // and which texts must have been asked by then.
    struct Case {
        const char* label;
        bool move;
        tv::PromptButton answer;
        QStringList told;
    };
    const Case cases[] = {
        {"no move", false, tv::PromptButton::Yes, {}},
        {"moved back, Yes", true, tv::PromptButton::Yes, {question, QStringLiteral("No Records to Copy")}},
        {"moved back, No", true, tv::PromptButton::No, {question}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The three cases share one prompt recorder, so the texts of the previous case have to go
        // before this one is compared.
        m_prompts.asked.clear();
        m_prompts.setDefault(c.answer);
        frmSeNPSLCICopy dialog(cedarbrook());
        dialog.show();
        // ">" with nothing selected moves nothing.
        dialog.cmdRight->click();
        EXPECT_FALSE(dialog.changed());
        if (c.move) {
            dialog.lstSchools->item(1)->setSelected(true);
            dialog.cmdRight->click();
            dialog.cmdRightAll->click();
            dialog.cmdLeftAll->click();
        }
        // Stops here if a line stayed on the right, since Close would then have something to copy
        // and the checks below would mean nothing.
        ASSERT_EQ(dialog.lstSelected->count(), 0);
        EXPECT_EQ(lines(dialog.lstSchools).size(), 3);
        dialog.cmdCancel->click();
        EXPECT_EQ(askedTexts(), c.told);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
        EXPECT_FALSE(bDataCopied);
        EXPECT_EQ(currentRows(), before);
        EXPECT_EQ(statusText(), status);
    }
}

TEST_F(SeNpsLciCopy, PriorRowsOnlyUnderAnotherSchoolLeaveOnlyCloseUsable)
{
    // Puts the P-1 rows under a school other than the context's 0, so they still exist for the
    // district but none belongs in the list.
    db().execute("UPDATE SeNpsLci SET SCHOOL_ID = 5730011 WHERE PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 72630");
    frmSeNPSLCICopy dialog(cedarbrook());
    EXPECT_EQ(dialog.lstSchools->count(), 0);
    for (QPushButton* b : {dialog.cmdRightAll, dialog.cmdRight, dialog.cmdLeft, dialog.cmdLeftAll, dialog.cmdAddNew})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(dialog.cmdCancel->isEnabled());
}

TEST_F(SeNpsLciCopy, WithoutPriorRowsTheScreenSaysSoAndOpensNoDialog)
{
    clsGlobalParam unionHigh = cedarbrook();
    // A district with no placements in P-1. The empty dialogsShown below proves that this is found
    // out before a dialog is opened.
    unionHigh.DistrictID = 72620;
    EXPECT_FALSE(frmSeNPSLCICopy::copyFromPriorPeriod(unionHigh, true, nullptr));
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("Data does not exist")});
    EXPECT_TRUE(m_prompts.dialogsShown.isEmpty());
}

TEST_F(SeNpsLciCopy, ACopyOverwritesInPlaceAddsRekeysAndRecordsTheStatusRow)
{
    const QDateTime checked(QDate(2004, 2, 3), QTime(9, 30, 0));
    // Seeds counts of 1, 2 and 3, each different from the 3, 0 and 0 expected afterwards, so an
    // untouched column cannot pass. The edit check date is seeded to show that the copy keeps it.
    db().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                 "FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE, PY_REASON_CODE, "
                 "PY_FORMS_CORRECTED) VALUES (2003, 2, 57, 72630, 0, 101, 1, 2, 3, ?, 0, 'No')",
                 {tv::isoDateText(checked)});
    // A snapshot of all P-1 rows, whatever their district. CERT_KEY is part of it, so rekeying the
    // source rows by mistake would be noticed as well as changed figures.
    const QStringList priorBefore = [this] {
        QStringList out;
        for (tv::Recordset rs = db().query("SELECT * FROM SeNpsLci WHERE PERIOD_ID = 1 ORDER BY rowid"); !rs.eof();
             rs.moveNext())
            out << rs.value("Code").toString() + rs.value("ADA").toString() + rs.value("CERT_KEY").toString();
        return out;
    }();

    m_prompts.queueDialog([](QDialog& d) {
        // The cast is to a reference, so it throws if another kind of dialog turns up.
        auto& dialog = dynamic_cast<frmSeNPSLCICopy&>(d);
        dialog.cmdRightAll->click();
        dialog.cmdAddNew->click();
        // The lists start over: every prior line on the left again.
        EXPECT_EQ(dialog.lstSchools->count(), 3);
        EXPECT_EQ(dialog.lstSelected->count(), 0);
        // Closes without the save question, as the two texts expected below show: a finished copy
        // no longer counts as an unsaved move.
        dialog.cmdCancel->click();
        return dialog.result();
    });
    // True comes back although the dialog was left through its Close button, so the result tells
    // whether data was copied and not how the dialog ended.
    EXPECT_TRUE(frmSeNPSLCICopy::copyFromPriorPeriod(cedarbrook(), true, nullptr));
    EXPECT_EQ(askedTexts(), (QStringList{QStringLiteral("Copy operation completed"),
                                         QStringLiteral("Please refresh your screen by selecting Type again")}));

    // Harborlight's P-2 row took its P-1 figures; the other two joined it.
    EXPECT_EQ(currentRows(), (QStringList{"0 NPS-4471 LCI-570031 57 ada=2.75 tuition=39000 related=3800",
                                          "0 NPS-5102 LCI-570031 57 ada=1 tuition=14000 related=1200",
                                          "1 NPA-2210 LCI-570031 57 ada=0.5 tuition=0 related=2600"}));
    tv::Recordset period = db().query("SELECT * FROM SeNpsLci WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                      "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0");
    tv::Recordset rekeyed = period;
    SetCertKeysInRs(QStringLiteral("SeNpsLci"), rekeyed, false);
    // Both recordsets are rewound and then stepped together, so each stored key is compared with
    // the key of the same row.
    for (period.moveFirst(), rekeyed.moveFirst(); !period.eof(); period.moveNext(), rekeyed.moveNext()) {
        // Without this, two keys that are both zero would pass the comparison below.
        EXPECT_NE(period.value("CERT_KEY").toLongLong(), 0);
        EXPECT_EQ(period.value("CERT_KEY"), rekeyed.value("CERT_KEY"));
    }

    const tv::Recordset status = statusRow();
    ASSERT_EQ(status.recordCount(), 1);
    EXPECT_EQ(status.value("NUM_RECORD").toInt(), 3);
    EXPECT_EQ(status.value("NUM_ERROR").toInt(), 0);
    EXPECT_EQ(status.value("NUM_WARNING").toInt(), 0);
    // The group key is worked out over the three P-2 rows in the form's own sort order, the same
    // inputs the status row must reflect.
    EXPECT_EQ(status.value("CERTIFICATE_NUMBER").toLongLong(),
              GetGroupCertKey(period, GetSortOrder(cedarbrook(), QStringLiteral("SeNpsLci"))));
    EXPECT_EQ(status.value("LAST_EDIT_CHECK_DATE").toDateTime(), checked);
    EXPECT_FALSE(status.value("LAST_MODIFIED_DATE").isNull());

    QStringList priorAfter;
    for (tv::Recordset rs = db().query("SELECT * FROM SeNpsLci WHERE PERIOD_ID = 1 ORDER BY rowid"); !rs.eof();
         rs.moveNext())
        priorAfter << rs.value("Code").toString() + rs.value("ADA").toString() + rs.value("CERT_KEY").toString();
    EXPECT_EQ(priorAfter, priorBefore);
}

// The main window as the copy sees it: what it was asked to do.
class RecordingMainWindow : public tv::MainWindowLink {
public:
    void refreshForms(const QList<int>&, const QString&) override { calls << "refreshForms"; }
    void refresh_dgForms() override { calls << "refresh_dgForms"; }
    void RefreshLEAs() override { calls << "RefreshLEAs"; }
    // Left out of calls, so the expected list holds refresh requests only.
    void setMainEnabled(bool) override {}
    void restoreLeaRow() override { calls << "restoreLeaRow"; }
    bool coeAttendanceChecked() const override { return false; }
    bool charterAttendanceChecked() const override { return false; }
    QStringList calls;
};

TEST_F(SeNpsLciCopy, WithoutATypeShownTheScreenAsksForNoRefresh)
{
    // Before: the grids reloaded onto their first LEA, away from the one whose form is open.
    RecordingMainWindow main;
    // The link keeps a pointer to a local object, so it has to be cleared again before the test
    // returns.
    tv::MainWindowLink::set(&main);
    m_prompts.queueDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<frmSeNPSLCICopy&>(d);
        dialog.lstSchools->item(1)->setSelected(true);
        dialog.cmdRight->click();
        dialog.cmdAddNew->click();
        // The script ends without pressing Close; its return value stands for the dialog's result.
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(frmSeNPSLCICopy::copyFromPriorPeriod(cedarbrook(), false, nullptr));
    tv::MainWindowLink::set(nullptr);
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("Copy operation completed")});
    // Harborlight was in P-2 already and Quillfield was added, which makes two.
    EXPECT_EQ(currentRows().size(), 2);
    // The order counts: both grids are reloaded first and the LEA row is restored last, since a
    // reload after it would lose the row again.
    EXPECT_EQ(main.calls, (QStringList{"RefreshLEAs", "refresh_dgForms", "restoreLeaRow"}));
}

TEST_F(SeNpsLciCopy, TwoPriorRowsOfOneProviderAndLicenceAreEachCopiedAsThemselves)
{
    // Before: both lines found the first of the two rows, so the second was never copied and
    // the first was written twice.
    db().execute("INSERT INTO SeNpsLci (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NpsNpaTypeID, "
                 "Name, Code, LCIName, LCILicenseNumber, SelpaLocation, ADA, TuitionCosts, RelatedCosts) VALUES "
                 "(2003, 1, 57, 72630, 0, 0, 'Harborlight Academy', 'NPS-4471', 'Alder Creek Family Home', "
                 "'LCI-570031', 58, 0.25, 1000, 100)");
    // A named variable, because copyPlacements writes the record count back into the context it is
    // given.
    clsGlobalParam g = cedarbrook();
    frmSeNPSLCICopy dialog(g);
    // The list line does not show SelpaLocation, so the rows at 57 and 58 read the same. Only the
    // key stored under Qt::UserRole tells them apart, and the copy works from those keys.
    EXPECT_EQ(lines(dialog.lstSchools).count(kHarborlight), 2);
    QVariantList keys;
    for (int i = 0; i < dialog.lstSchools->count(); ++i)
        if (dialog.lstSchools->item(i)->text() == kHarborlight)
            keys << dialog.lstSchools->item(i)->data(Qt::UserRole);

    // The caller owns the transaction around copyPlacements, and the commit is reached only once
    // the copy has reported success.
    tv::Transaction tx(db());
    ASSERT_TRUE(frmSeNPSLCICopy::copyPlacements(g, keys));
    tx.commit();
    // The row at 57 takes its own P-1 figures and the one at 58 is added with 0.25, so neither was
    // written from the other.
    EXPECT_EQ(currentRows(), (QStringList{"0 NPS-4471 LCI-570031 57 ada=2.75 tuition=39000 related=3800",
                                          "0 NPS-4471 LCI-570031 58 ada=0.25 tuition=1000 related=100"}));
    EXPECT_EQ(g.NumRecord, 2);
}

TEST_F(SeNpsLciCopy, ARefusedWriteRollsTheWholeCopyBack)
{
    const QStringList before = currentRows();
    const QString status = statusText();
    // Refuses only Tidewater's new P-2 row, so the two school rows are acceptable by themselves.
    // Finding them unchanged afterwards shows that one refusal undoes everything, the status row
    // included.
    db().execute("CREATE TRIGGER refuse BEFORE INSERT ON SeNpsLci WHEN NEW.Code = 'NPA-2210' AND NEW.PERIOD_ID = 2 "
                 "BEGIN SELECT RAISE(ABORT, 'agency placements are closed'); END");
    m_prompts.queueDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<frmSeNPSLCICopy&>(d);
        dialog.cmdRightAll->click();
        dialog.cmdAddNew->click();
        // The choice stays for another try.
        EXPECT_EQ(dialog.lstSelected->count(), 3);
        EXPECT_TRUE(dialog.isEnabled());
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(frmSeNPSLCICopy::copyFromPriorPeriod(cedarbrook(), true, nullptr));
    EXPECT_EQ(currentRows(), before);
    EXPECT_EQ(statusText(), status);
    ASSERT_EQ(askedTexts().size(), 1);
    EXPECT_TRUE(askedTexts().first().startsWith(QStringLiteral("Copying the NPS/LCI data failed.")));
    // The prompt carries the database's own message after the fixed opening, so the user learns
    // the reason.
    EXPECT_TRUE(askedTexts().first().contains(QStringLiteral("agency placements are closed")));
}

} // namespace


namespace {

// A picture of a window for a look by eye, when TV_SCREENSHOT_DIR names a folder.
void picture(QWidget& window, const char* name)
{
    // An unset variable reads as empty, so ordinary runs write no pictures.
    const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window.grab().save(QDir(folder).filePath(QStringLiteral("npslci_copy_") + QLatin1String(name) +
                                                 QStringLiteral(".png")));
}

TEST_F(SeNpsLciCopy, FromTheScreenTwoCopiedRowsShowOnceTheTypeIsPickedAgain)
{
    tvtest::BuiltComponentsScope components;
    ComponentStatus(2003, 2);
    // The screen is built from the global context, which therefore has to name the district and
    // P-2 first.
    gGlobalParam = placementstest::placementContext(72630, 2);
    frmSeNpsLci screen(gGlobalParam);
    screen.show();
    placementstest::settle();
    auto pick = [&screen](const QString& type) {
        QComboBox* list = screen.kindList();
        const int index = list->findText(type);
        // A failed ASSERT in here leaves only the lambda; the test itself carries on.
        ASSERT_GE(index, 0);
        list->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user.
        // Emitting it by hand also covers picking the type already shown, where the index does not
        // change at all.
        emit list->activated(index);
        placementstest::settle();
    };
    pick(QStringLiteral("NPS"));
    EXPECT_EQ(screen.lblPosition->text(), QStringLiteral("1 of 1"));

    m_prompts.queueDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<frmSeNPSLCICopy&>(d);
        // One school and one agency, so the copy adds a row to each type: NPS goes from one to
        // two, NPA gets its first.
        dialog.lstSchools->item(1)->setSelected(true);
        dialog.lstSchools->item(2)->setSelected(true);
        dialog.cmdRight->click();
        dialog.show();
        placementstest::settle();
        picture(dialog, "chosen");
        dialog.cmdAddNew->click();
        dialog.cmdCancel->click();
        return dialog.result();
    });
    // The menu action opens the dialog, and the queued script above plays the user in it.
    screen.menuItem(QStringLiteral("mnu_Copy"))->trigger();
    placementstest::settle();
    EXPECT_EQ(askedTexts(), (QStringList{QStringLiteral("Copy operation completed"),
                                         QStringLiteral("Please refresh your screen by selecting Type again")}));
    // The screen still shows what it showed until the type is picked again.
    EXPECT_EQ(screen.lblPosition->text(), QStringLiteral("1 of 1"));
    pick(QStringLiteral("NPS"));
    // Picking the type again reads the rows anew and starts at the first: Harborlight and the
    // copied Quillfield.
    EXPECT_EQ(screen.lblPosition->text(), QStringLiteral("1 of 2"));
    picture(screen, "type_again");
    pick(QStringLiteral("NPA"));
    EXPECT_EQ(screen.lblPosition->text(), QStringLiteral("1 of 1"));
}

} // namespace
