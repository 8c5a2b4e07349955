/*
 * Tests the miscellaneous funds screen from the user's side and from the tables: each test opens
 * frmTaxMisc for one period, clicks and types through the helpers, then compares the widgets with
 * the TaxMisc rows and the status row of form 30. The fixture builds on ScreenTest for its
 * database, prompts and context, but keeps its own screen and leaves the frmTax of the base
 * unopened. SQL run before openMisc() shapes what the screen finds; triggers and rows added
 * afterwards change the database under an open screen.
 */
#include "TaxTestSupport.h"

#include "core/clsDataAccess.h"
#include "printing/mPrintForm.h"
#include "printing/PrintingTestSupport.h"
#include "screens/tax/ctlTaxMisc_1.h"
#include "screens/tax/frmTaxMisc.h"
#include "shell/CertKeys.h"

using namespace tv::report;

namespace {

// The base helpers that use the frmTax, such as choose() or addRow(), must not be called here,
// since that form is never created; the misc versions below take their place.
class TaxMisc : public taxtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The P-1 note that the delete test expects to survive until the last row of the form is
        // gone.
        db.connection().execute(QStringLiteral(
            "INSERT INTO VELK_FORM_NOTES (Fiscal_Year, Period_ID, County_ID, School_District_ID, SCHOOL_ID, FOrm_Name, "
            "FORM_NOTE) VALUES (2003, 1, 57, 10577, 0, 'TaxMisc', 'Royalties of the Ashgrove lease included.')"));
    }

    void TearDown() override
    {
        // Closed before the base clears the globals that were set for it.
        m_misc.reset();
        ScreenTest::TearDown();
    }

    frmTaxMisc& openMisc(int period)
    {
        // Same order as open(): the old screen goes, the global context is set, and the new screen
        // is built from that same context. A reference from an earlier call dangles after this.
        m_misc.reset();
        const clsGlobalParam c = taxtest::context(period, 30);
        gGlobalParam = c;
        m_misc = std::make_unique<frmTaxMisc>(c);
        m_misc->show();
        m_misc->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_misc.get()));
        taxtest::settle();
        return *m_misc;
    }

    tv::MaskNumBox* miscBox(const QString& column) { return m_misc->ctlTaxMisc_11->numberBox(column); }

    QString miscLabel(const char* name)
    {
        auto* l = qobject_cast<QLabel*>(m_misc->ctlTaxMisc_11->control(QLatin1String(name)));
        return l ? l->text() : QStringLiteral("<none>");
    }

    void typeOver(const QString& column, const QString& text)
    {
        tv::MaskNumBox* b = miscBox(column);
        ASSERT_NE(b, nullptr);
        // Replaces the content of the box, where type() in the base sends its keys without
        // clearing anything; Enter then leaves the box, as a user would.
        tvtest::retype(b, text);
        QTest::keyClick(b, Qt::Key_Return);
        taxtest::settle();
    }

    void addResidence(const QString& residence)
    {
        // The residence is looked up under the county 57 of the sample, the one misc() has fixed
        // in its query. An empty residence cancels the dialog. The answer is queued before the
        // click because the dialog runs inside it.
        answers().queueDialog([residence](QDialog& dialog) {
            auto* add = qobject_cast<frmNewRec*>(&dialog);
            if (!add || residence.isEmpty())
                return int(QDialog::Rejected);
            add->dcoRES_COUNTY_ID->setCurrentIndex(add->dcoRES_COUNTY_ID->findText(QStringLiteral("Tallyvane Sample")));
            const int index = add->dcoRES_SCHOOL_DISTRICT_ID->findText(residence);
            EXPECT_GE(index, 0) << residence.toStdString() << " among "
                                << add->dcoRES_SCHOOL_DISTRICT_ID->entries().join(", ").toStdString();
            add->dcoRES_SCHOOL_DISTRICT_ID->setCurrentIndex(index);
            add->cmdAddNew->click();
            return add->result();
        });
        click(m_misc->cmdAddNew);
    }

    // The period defaults to 1 here, whereas stored() and status() in the base default to 2; tests
    // on P-2 must pass it.
    QVariant misc(const QString& column, int residence, int period = 1)
    {
        return db.connection().scalar(
            QStringLiteral("SELECT %1 FROM TaxMisc WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57 AND "
                           "SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = 0 AND RES_COUNTY_ID = 57 AND "
                           "RES_SCHOOL_DISTRICT_ID = ?")
                .arg(column),
            {period, residence});
    }

    QVariant miscStatus(const QString& column, int period = 1)
    {
        return db.connection().scalar(
            QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                           "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = 0 AND FORM_NO = 30")
                .arg(column),
            {period});
    }

    int miscRows(int period = 1)
    {
        return db.connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM TaxMisc WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                                   "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577"),
                    {period})
            .toInt();
    }

    qint32 certificate(int period = 1)
    {
        // Works the group key out anew from the rows now in the table, in the sort order of the
        // form, so a test can hold it against the certificate that the screen stored.
        tv::Recordset all = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT * FROM TaxMisc WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57 AND "
                           "SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = 0"),
            {period});
        return GetGroupCertKey(all, GetSortOrder(taxtest::context(period, 30), QStringLiteral("TaxMisc")));
    }

    std::unique_ptr<frmTaxMisc> m_misc;
};

// P-1: three rows in key order; the move states as a table; typing locks the moves, Add New and
// Delete until Save or Cancel.
TEST_F(TaxMisc, NavigatorFollowsPositionAndEdits)
{
    frmTaxMisc& f = openMisc(1);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Miscellaneous Funds \\ FY 2003-04 \\ P-1 \\ Tallyvane Sample \\ "
                                              "Tallyvane Sample County Office of Education"));
    EXPECT_EQ(f.tabStrip()->findChildren<QWidget*>().isEmpty(), false);
    EXPECT_FALSE(wasAsked(QStringLiteral("Click Add New")));
    EXPECT_EQ(miscLabel("lblDistrictName"), QStringLiteral("Tallyvane Sample County Office of Education"));
    EXPECT_EQ(miscLabel("lblCountyID"), QStringLiteral("57"));
    // The total is calculated from the other two amounts and so takes no typing.
    EXPECT_FALSE(f.ctlTaxMisc_11->isFieldEnabled(QStringLiteral("Total")));
    EXPECT_TRUE(f.ctlTaxMisc_11->isFieldEnabled(QStringLiteral("RoyaltiesBonuses")));
    // One step and what must hold after it. back covers First and Previous, forward covers Next
    // and Last.
    struct State {
        const char* name;
        std::function<void()> step;
        const char* position;
        bool back, forward, add, del;
    };
    // The rows form one sequence: each step starts from the state the one before it left, so they
    // cannot be reordered or run alone. For example, "cancelled" needs the 7 typed just before it,
    // and "saved" needs the 9.
    const State states[] = {
        {"opened", [] {}, "1 of 3", false, true, true, true},
        {"next", [&] { click(f.cmdMoveNext); }, "2 of 3", true, true, true, true},
        {"last", [&] { click(f.cmdMoveLast); }, "3 of 3", true, false, true, true},
        {"typed", [&] { typeOver(QStringLiteral("RoyaltiesBonuses"), QStringLiteral("7")); }, "3 of 3", false, false,
         false, false},
        {"cancelled", [&] { click(f.cmdCancel); }, "3 of 3", true, false, true, true},
        {"typed again", [&] { typeOver(QStringLiteral("FederalStateCountyLieuofTaxe"), QStringLiteral("9")); },
         "3 of 3", false, false, false, false},
        {"saved", [&] { click(f.cmdRecalculate); }, "3 of 3", true, false, true, true},
        {"first", [&] { click(f.cmdMoveFirst); }, "1 of 3", false, true, true, true},
    };
    for (const State& s : states) {
        // Names the step in any failure below, since the same checks run for every row.
        SCOPED_TRACE(s.name);
        s.step();
        EXPECT_EQ(f.rowPosition()->text(), QLatin1String(s.position));
        EXPECT_EQ(f.cmdMoveFirst->isEnabled(), s.back);
        EXPECT_EQ(f.cmdMovePrevious->isEnabled(), s.back);
        EXPECT_EQ(f.cmdMoveNext->isEnabled(), s.forward);
        EXPECT_EQ(f.cmdMoveLast->isEnabled(), s.forward);
        EXPECT_EQ(f.cmdAddNew->isEnabled(), s.add);
        EXPECT_EQ(f.cmdDelete->isEnabled(), s.del);
        // Edit check stays disabled in each of the states, typed or saved.
        EXPECT_FALSE(f.cmdEditCheck->isEnabled());
        EXPECT_FALSE(f.mnuFile_SaveAndCheck->isEnabled());
    }
    // The last row in key order is 72630. Its 7 was cancelled and must not be stored, while the 9
    // typed afterwards was saved.
    EXPECT_DOUBLE_EQ(misc(QStringLiteral("RoyaltiesBonuses"), 72630).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(misc(QStringLiteral("FederalStateCountyLieuofTaxe"), 72630).toDouble(), 9.0);
}

// P-2 without rows: the page blank and disabled, " 0 of 0 ", and the hint at each activation with
// the focus on Add New, until Add New is clicked.
TEST_F(TaxMisc, EmptyScreenTellsHowToBeginAtEachActivation)
{
    // Done before the screen opens, so that it opens without rows.
    db.connection().execute(QStringLiteral("DELETE FROM TaxMisc WHERE PERIOD_ID = 2"));
    frmTaxMisc& f = openMisc(2);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral(" 0 of 0 "));
    EXPECT_FALSE(f.ctlTaxMisc_11->isEnabled());
    EXPECT_TRUE(f.cmdAddNew->isEnabled());
    for (QPushButton* b : {f.cmdDelete, f.cmdCancel, f.cmdRecalculate, f.cmdMoveFirst, f.cmdMoveNext})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f.mnuFile_Save->isEnabled());
    EXPECT_EQ(miscBox(QStringLiteral("RoyaltiesBonuses"))->text(), QStringLiteral("0"));
    // Counts the hint over all prompts since the test began, so the checks look at how it grows: 1
    // after opening, 2 after the next activation. The text must match whole, and each match adds
    // 1.
    const auto hints = [this] {
        int n = 0;
        for (const auto& a : answers().asked)
            n += a.text == QLatin1String("Click Add New to add a new record");
        return n;
    };
    EXPECT_EQ(hints(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.cmdAddNew);
    // Another window takes the activation and f gets it back. The other window lives until the end
    // of the lambda, so its closing is not what reactivates f.
    const auto reactivate = [&] {
        QWidget other;
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        taxtest::settle();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        taxtest::settle();
    };
    reactivate();
    EXPECT_EQ(hints(), 2);
    EXPECT_EQ(QApplication::focusWidget(), f.cmdAddNew);
    addResidence(QStringLiteral("Tallyvane Union High"));
    EXPECT_TRUE(f.ctlTaxMisc_11->isEnabled());
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 1"));
    // With a row on the screen a further activation adds no hint, so the count stays at 2.
    reactivate();
    EXPECT_EQ(hints(), 2);
}

// A save stores the typed numbers, the stand-in total and a key that recomputes; the status row
// holds the screen's count and certificate, 0/0 and equal dates.
TEST_F(TaxMisc, SaveStoresValuesTotalKeyAndStatus)
{
    frmTaxMisc& f = openMisc(1);
    // Typed with its thousands separator, which must not reach the stored number.
    typeOver(QStringLiteral("RoyaltiesBonuses"), QStringLiteral("12,500"));
    typeOver(QStringLiteral("FederalStateCountyLieuofTaxe"), QStringLiteral("-3"));
    // Enter from A-2 passes the grey total and reaches the end of the page.
    EXPECT_NE(QApplication::focusWidget(), miscBox(QStringLiteral("Total")));
    click(f.cmdRecalculate);
    EXPECT_DOUBLE_EQ(misc(QStringLiteral("RoyaltiesBonuses"), 10577).toDouble(), 12500.0);
    EXPECT_DOUBLE_EQ(misc(QStringLiteral("FederalStateCountyLieuofTaxe"), 10577).toDouble(), -3.0);
    // 12,500 and -3 give 12,497, in the table as well as in the disabled box.
    EXPECT_DOUBLE_EQ(misc(QStringLiteral("Total"), 10577).toDouble(), 12497.0);
    EXPECT_EQ(miscBox(QStringLiteral("Total"))->text(), QStringLiteral("12,497"));
    tv::Recordset row = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT * FROM TaxMisc WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND "
                       "SCHOOL_DISTRICT_ID = 10577 AND RES_SCHOOL_DISTRICT_ID = 10577"));
    // Taken out first, because the next call writes a key into this same row. Equal values
    // afterwards show that the stored key fits the stored amounts.
    const QVariant key = row.value(QStringLiteral("CERT_KEY"));
    SetCertKeysInRs(QStringLiteral("TaxMisc"), row, true);
    EXPECT_EQ(row.value(QStringLiteral("CERT_KEY")).toLongLong(), key.toLongLong());
    // Saving a change to an existing row leaves the count at the three rows of P-1.
    EXPECT_EQ(miscStatus(QStringLiteral("NUM_RECORD")).toInt(), 3);
    // The certificate is a signed 32-bit number; widening it keeps a negative value negative, so
    // both sides compare alike.
    EXPECT_EQ(miscStatus(QStringLiteral("CERTIFICATE_NUMBER")).toLongLong(), qint64(certificate()));
    EXPECT_EQ(miscStatus(QStringLiteral("NUM_ERROR")).toInt(), 0);
    EXPECT_EQ(miscStatus(QStringLiteral("NUM_WARNING")).toInt(), 0);
    // A save also records the form as checked, with the same date in both columns.
    EXPECT_EQ(miscStatus(QStringLiteral("LAST_EDIT_CHECK_DATE")), miscStatus(QStringLiteral("LAST_MODIFIED_DATE")));
}

// A row added between two others takes its place in key order; Cancel after Add New shows the row
// that was current, and the next save updates it.
TEST_F(TaxMisc, AddedRowsKeepKeyOrderAndCancelReturns)
{
    frmTaxMisc& f = openMisc(1);
    addResidence(QStringLiteral("Tallyvane Union High"));
    // An unsaved new row stands at the end. The save puts it in key order: 72620 falls between
    // 72610 and 72630, so 4 of 4 becomes 3 of 4, and the screen stays on that row.
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("4 of 4"));
    typeOver(QStringLiteral("RoyaltiesBonuses"), QStringLiteral("60"));
    click(f.cmdRecalculate);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("3 of 4"));
    EXPECT_EQ(miscLabel("lblDistrictName"), QStringLiteral("Tallyvane Union High"));
    QStringList walked;
    click(f.cmdMoveFirst);
    for (int i = 0; i < 4; ++i) {
        // Read before moving on, so the first row is included. On the fourth row Next is disabled
        // and the walk ends there.
        walked << miscLabel("lblDistrictID");
        if (f.cmdMoveNext->isEnabled())
            click(f.cmdMoveNext);
    }
    EXPECT_EQ(walked, (QStringList{"10577", "72610", "72620", "72630"}));

    // Moves to the second row, 72610, which Cancel must bring back after the abandoned Add New.
    click(f.cmdMoveFirst);
    click(f.cmdMoveNext);
    addResidence(QStringLiteral("Millrace Valley Unified"));
    click(f.cmdCancel);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("2 of 4"));
    EXPECT_EQ(miscLabel("lblDistrictID"), QStringLiteral("72610"));
    typeOver(QStringLiteral("RoyaltiesBonuses"), QStringLiteral("5"));
    click(f.cmdRecalculate);
    // Still four: had the screen kept treating the entry as a new row, the save would have
    // inserted a fifth or written to another residence.
    EXPECT_EQ(miscRows(), 4);
    EXPECT_DOUBLE_EQ(misc(QStringLiteral("RoyaltiesBonuses"), 72610).toDouble(), 5.0);
}

// The names of a new row's residence: a code beginning with "10" is a county office, any other a
// district; a residence not found under that type leaves the names empty and the row is saved.
TEST_F(TaxMisc, ResidenceNamesByTheCodesType)
{
    // Starts P-2 empty, so that the three cases below account for the whole count checked at the
    // end.
    db.connection().execute(QStringLiteral("DELETE FROM TaxMisc WHERE PERIOD_ID = 2"));
    // A district whose code begins with 10. It is looked up as a county office, and as its type is
    // ELEMENTARY, it is not found.
    db.connection().execute(QStringLiteral(
        "INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME, "
        "SCHOOL_ID, LEA_TYPE, STAT_TYPE, DISTRICT_TYPE) VALUES (2003, 57, 'Tallyvane Sample', 10999, "
        "'Tenmile Creek Elementary', 0, 3, 'OPEN', 'ELEMENTARY')"));
    struct Case {
        const char* residence;
        int id;
        const char* county;
        const char* name;
        const char* type;
    };
    // 10577 is found as a county office and 72620 as a district; 10999 is the code that finds
    // nothing, so its three names stay empty.
    const Case cases[] = {
        {"Tallyvane Sample County Office of Education", 10577, "Tallyvane Sample",
         "Tallyvane Sample County Office of Education", "COUNTY OFFICE"},
        {"Tallyvane Union High", 72620, "Tallyvane Sample", "Tallyvane Union High", "HIGH"},
        {"Tenmile Creek Elementary", 10999, "", "", ""},
    };
    frmTaxMisc& f = openMisc(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.residence);
        addResidence(QLatin1String(c.residence));
        typeOver(QStringLiteral("RoyaltiesBonuses"), QStringLiteral("1"));
        click(f.cmdRecalculate);
        // The amount shows that the row was written, which the empty names of the third case could
        // not show by themselves.
        EXPECT_DOUBLE_EQ(misc(QStringLiteral("RoyaltiesBonuses"), c.id, 2).toDouble(), 1.0);
        EXPECT_EQ(misc(QStringLiteral("ResCountyName"), c.id, 2).toString(), QLatin1String(c.county));
        EXPECT_EQ(misc(QStringLiteral("ResSchoolDistName"), c.id, 2).toString(), QLatin1String(c.name));
        EXPECT_EQ(misc(QStringLiteral("ResDistrictType"), c.id, 2).toString(), QLatin1String(c.type));
    }
    EXPECT_EQ(miscStatus(QStringLiteral("NUM_RECORD"), 2).toInt(), 3);
}

// A refused write leaves rows, status row and entries, with a message; at close the refused
// save keeps the screen open. The fault: it carried on as saved.
TEST_F(TaxMisc, RefusedWriteLeavesEverythingAndSaysSo)
{
    frmTaxMisc& f = openMisc(1);
    // Both values are read before the save is tried, to compare with afterwards.
    const QVariant certificateBefore = miscStatus(QStringLiteral("CERTIFICATE_NUMBER"));
    const QVariant modified = miscStatus(QStringLiteral("LAST_MODIFIED_DATE"));
    // Saving an existing row is an update, so the trigger refuses it. RAISE(ABORT) undoes the
    // statement and passes its text on as the error message.
    db.connection().execute(QStringLiteral(
        "CREATE TRIGGER refuse_misc BEFORE UPDATE ON TaxMisc BEGIN SELECT RAISE(ABORT, 'funds are locked'); END"));
    typeOver(QStringLiteral("RoyaltiesBonuses"), QStringLiteral("444"));
    click(f.cmdRecalculate);
    EXPECT_TRUE(wasAsked(QStringLiteral("funds are locked")));
    // 300 is what the row held before; the refused 444 stays in the box alone, so the user's entry
    // is not lost.
    EXPECT_DOUBLE_EQ(misc(QStringLiteral("RoyaltiesBonuses"), 10577).toDouble(), 300.0);
    EXPECT_EQ(miscStatus(QStringLiteral("CERTIFICATE_NUMBER")), certificateBefore);
    EXPECT_EQ(miscStatus(QStringLiteral("LAST_MODIFIED_DATE")), modified);
    EXPECT_EQ(miscBox(QStringLiteral("RoyaltiesBonuses"))->text(), QStringLiteral("444"));
    // The entry still counts as unsaved, which is what makes the close below ask.
    EXPECT_TRUE(f.bChanged);
    // Answers are taken in the order queued: Yes, then Cancel. The trigger is still there, so the
    // save tried at closing is refused as well and the window has to remain.
    answers().queue(tv::PromptButton::Yes);
    answers().queue(tv::PromptButton::Cancel);
    f.cmdClose_Click();
    taxtest::settle();
    EXPECT_TRUE(f.isVisible());
}

// Delete while rows remain: the rest's count and certificate, the dates the screen holds and the
// notes kept; the last row empties the status row and takes the notes.
TEST_F(TaxMisc, DeleteKeepsStatusAndNotesRight)
{
    frmTaxMisc& f = openMisc(1);
    // A default and not a queued answer, because three deletes follow.
    answers().setDefault(tv::PromptButton::Yes);
    const QVariant modified = miscStatus(QStringLiteral("LAST_MODIFIED_DATE"));
    // Hides the notes() of the base, which counts the notes of the Tax form in P-2. This one
    // counts those of TaxMisc in any period.
    const auto notes = [this] {
        return db.connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE FOrm_Name = 'TaxMisc'"))
            .toInt();
    };
    click(f.cmdDelete);
    EXPECT_EQ(miscRows(), 2);
    // The first row was deleted, so the one after it becomes current and the position stays at 1.
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 2"));
    EXPECT_EQ(miscStatus(QStringLiteral("NUM_RECORD")).toInt(), 2);
    // The certificate must follow from the two rows left, while the change date below stays as it
    // was before the delete.
    EXPECT_EQ(miscStatus(QStringLiteral("CERTIFICATE_NUMBER")).toLongLong(), qint64(certificate()));
    EXPECT_EQ(miscStatus(QStringLiteral("LAST_MODIFIED_DATE")), modified);
    EXPECT_EQ(notes(), 1);
    // Two more deletes remove what is left; the second takes the last row, and with it the note
    // and the values of the status row.
    click(f.cmdDelete);
    click(f.cmdDelete);
    EXPECT_EQ(miscRows(), 0);
    EXPECT_EQ(notes(), 0);
    EXPECT_TRUE(miscStatus(QStringLiteral("NUM_RECORD")).isNull());
    EXPECT_TRUE(miscStatus(QStringLiteral("LAST_MODIFIED_DATE")).isNull());
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral(" 0 of 0 "));
    EXPECT_FALSE(f.ctlTaxMisc_11->isEnabled());
}

// Print refuses unsaved entries and a form never saved; a saved form prints one block per row.
TEST_F(TaxMisc, PrintRefusesAndPrintsTheRows)
{
    tvtest::FixedReportClock clock;
    // Gives one row a negative amount, so that the page has a figure in parentheses to look for.
    db.connection().execute(QStringLiteral("UPDATE TaxMisc SET FederalStateCountyLieuofTaxe = -75, Total = 745 WHERE "
                                           "PERIOD_ID = 2 AND RES_SCHOOL_DISTRICT_ID = 72620"));
    // The sample's rows as an import brought them, the form never saved in P-2.
    db.connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 30 AND PERIOD_ID = 2");
    frmTaxMisc& f = openMisc(2);
    // Refused because P-2 has no status row, although the table does hold rows.
    f.mnuFile_Print->trigger();
    EXPECT_TRUE(wasAsked(QStringLiteral("No records to print")));
    // Added while the screen stays open. The last print below must find it, so the check cannot
    // rest on what was read at opening.
    db.connection().execute(QStringLiteral(
        "INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
        "NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE) VALUES (2003, 2, 57, 10577, 0, 30, 2, ?, "
        "'2004-01-15T10:00:00')"),
        {0x0A1B2C3D});
    // An unsaved entry blocks printing even now that the status row exists; the Cancel below lifts
    // that.
    typeOver(QStringLiteral("RoyaltiesBonuses"), QStringLiteral("5"));
    f.mnuFile_Print->trigger();
    EXPECT_TRUE(wasAsked(QStringLiteral("Current record not saved and cannot be printed")));
    click(f.cmdCancel);
    // Set up after the two refused prints and before the one that succeeds, so exactly one run is
    // expected.
    tvtest::CapturedReports captured;
    f.mnuFile_Print->trigger();
    taxtest::settle();
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel& m = captured.runs.front().model;
    ASSERT_EQ(m.pageCount(), 2);
    // The -75 set above prints as (75) and must appear on one page only.
    EXPECT_EQ(m.pagesWithText("(75)"), QList<int>{1});
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/tax/golden"), QStringLiteral("rptTaxMisc"));
}

} // namespace
