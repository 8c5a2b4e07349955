/*
 * Drives the charter school's two-count form from a bare page up to its printed sheet. The first
 * test sets values on the page alone; the others share a fixture that opens the whole form on a
 * test database with scripted answers to its prompts. They type through the keyboard focus, press
 * the form's own buttons and then read the count row and the status row back by SQL, so the screen
 * and the tables are compared separately. An answer has to be queued before the click that raises
 * its prompt, and the list of prompts shown is cleared wherever a later step looks for the same
 * text again.
 */
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modWinHelp.h"
#include "platform/MaskNumBox.h"
#include "printing/PrintingTestSupport.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/charter/ctlEDS_CS_1.h"
#include "screens/charter/frmEDS_CS.h"
#include "screens/charter/rptEDS_CS.h"
#include "core/AppInfo.h"
#include "shell/EntryScreens.h"
#include "shell/PriorYear.h"
#include "shell/ctlTabCombo.h"
#include "support/TestSupport.h"
#include "support/ScreenFixture.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using tv::report::PageModel;

namespace {

// Handling one event can post another, such as a focus change that queues a repaint or a deferred
// call, so a single pass may stop too early. Eight rounds let such chains run out before a test
// looks at the result.
void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

// The same number goes into the context that opens the form and into the SQL of stored, status and
// addNote. If the two differed, the form would write one school's row and the helpers would read
// another's.
constexpr int kSchool = 5730011;

// Bright Meadow Charter of Cedarbrook Joint Unified as the main window hands it to form 48.
clsGlobalParam charterContext(int period = 2)
{
    // Starts from the shared sample district and overrides what makes it this school and form.
    // PeriodText follows the number, so period 2 gives "P-2", the text the window title is later
    // checked for.
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.SchoolId = kSchool;
    c.ReportPeriod = period;
    c.PeriodText = QStringLiteral("P-%1").arg(period);
    c.DistrictName = QStringLiteral("Cedarbrook Joint Unified");
    c.SchoolName = QStringLiteral("Bright Meadow Charter");
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    c.FormNo = 48;
    c.formname = QStringLiteral("EDS_CS");
    c.FormDisplayName = QStringLiteral("Educationally Disadvantaged Pupil Data");
    c.FormDisplayTitle = QStringLiteral("Educationally Disadvantaged Pupil Data - Charter School");
    c.UserGroup = 4;
    c.LogonUserGroup = 4;
    return c;
}

TEST(EdsCsPage, TwoOpenCountBoxesThatNoRuleCloses)
{
    ctlEDS_CS_1 page;
    EXPECT_EQ(page.columns(), (QStringList{"PUPIL_FREE_MEAL", "ENGLISH_LEARNERS"}));
    EXPECT_EQ(page.pageLayout().canvas, QSize(10800, 2640));
    // "high" would close a box for an elementary district under the word rule; here it is inert.
    clsGlobalParam g;
    g.DistrictType = QStringLiteral("ELEMENTARY");
    g.ReportPeriod = 1;
    page.SetLEAType(g);
    for (const QString& column : page.columns())
        EXPECT_TRUE(page.isFieldEnabled(column)) << column.toStdString();
    // A minus sign goes in and parentheses come out: -1234 is shown as (1,234), while 1234 gets
    // the thousands comma alone.
    page.setValue(QStringLiteral("PUPIL_FREE_MEAL"), -1234);
    page.setValue(QStringLiteral("ENGLISH_LEARNERS"), 1234);
    EXPECT_EQ(page.numberBox(QStringLiteral("PUPIL_FREE_MEAL"))->formattedText(), QStringLiteral("(1,234)"));
    EXPECT_EQ(page.numberBox(QStringLiteral("ENGLISH_LEARNERS"))->formattedText(), QStringLiteral("1,234"));
    EXPECT_TRUE(page.field(QStringLiteral("ENGLISH_LEARNERS"))->toolTip().startsWith("English Language Learners."));
}

// Holds the database, the prompt script, the context guard and one form for a test. Members are
// destroyed in reverse order of declaration, so m_form, declared last, goes before the things it
// works with; keep it last when adding members.
class EdsCsScreen : public ::testing::Test {
protected:
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;

    void SetUp() override
    {
        // Both are globals that outlive a test. They are set before any form is built, so a
        // correction-period test cannot change how the next one starts.
        gPriorYearMode = false;
        gPeriodSetting = QStringLiteral("2");
    }

    void TearDown() override
    {
        // The form is destroyed before the globals are put back, so whatever it does while going
        // away still sees the values the test ran with.
        m_form.reset();
        gPeriodSetting.clear();
        gPriorYearMode = false;
    }

    // Builds and shows a new form for the given period and returns a reference to it. A second
    // call destroys the form before it, so a reference kept from an earlier call must not be used
    // afterwards.
    frmEDS_CS& open(int period = 2)
    {
        m_form.reset();
        const clsGlobalParam context = charterContext(period);
        // The global and the constructor argument come from one object, so code reading either
        // sees the same school, period and form number.
        gGlobalParam = context;
        m_form = std::make_unique<frmEDS_CS>(context);
        m_form->show();
        m_form->activateWindow();
        // Qt reports a focus widget only for the active window. Without this wait the typing
        // helpers could find no box and stop at their null check.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        settle();
        return *m_form;
    }

    tv::MaskNumBox* box(const QString& column) { return m_form->ctlEDS_CS_11->numberBox(column); }

    void typeAndMove(const QString& text)
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Return);
        settle();
    }

    // Replaces both counts, from the first box.
    void typeBoth(const QString& meals, const QString& learners)
    {
        // Only the first box is focused by hand. Return has to carry the focus to the second one,
        // so each call also tests the Enter order of the page.
        box(QStringLiteral("PUPIL_FREE_MEAL"))->setFocus();
        settle();
        for (const QString& text : {meals, learners}) {
            // Asked again on each pass, because the Return at the end of the first pass has moved
            // the focus to the other box.
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            tvtest::retype(qobject_cast<QLineEdit*>(w), text);
            QTest::keyClick(w, Qt::Key_Return);
            settle();
        }
    }

    void click(QPushButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }

    // Control is the default modifier since most callers press menu shortcuts; the F1 call passes
    // NoModifier. The key goes to the form itself, not to the box with the focus.
    void key(int code, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(m_form.get(), Qt::Key(code), modifiers);
        settle();
    }

    // Reads one column of the count row for this school in fiscal year 2003, period 2. The period
    // is fixed in the text, so a test that opens another period would not see its own row here.
    // The column is pasted in because SQL cannot bind a name; the school is bound.
    QVariant stored(const QString& column)
    {
        return db.connection().scalar(
            QStringLiteral("SELECT %1 FROM EDS_CS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND "
                           "SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = ?")
                .arg(column),
            {kSchool});
    }

    // Uses the same year, period, county, district and school as stored, plus form number 48, so
    // the two helpers describe one record from its two tables.
    QVariant status(const QString& column)
    {
        return db.connection().scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                                                     "PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72630 "
                                                     "AND SCHOOL_ID = ? AND FORM_NO = 48")
                                          .arg(column),
                                      {kSchool});
    }

    // The condition is pasted into the statement as it stands, so "1 = 1" counts the whole table
    // and shows a stray extra row as well as a lost one.
    int count(const QString& table, const QString& where)
    {
        return db.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }

    // When the form was last saved, as its status row says.
    QVariant savedAt()
    {
        // Filters by form number alone, without school or period, unlike status.
        return db.connection().scalar("SELECT LAST_MODIFIED_DATE FROM LEA_FORMS_STATUS WHERE FORM_NO = 48");
    }

    void addNote()
    {
        db.connection().execute("INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, FORM_NAME, FORM_NOTE) VALUES (2003, 2, 57, 72630, ?, 'EDS_CS', 'from CALPADS')",
                                {kSchool});
    }

    bool wasAsked(const QString& part) { return prompts.prompts().wasAsked(part); }
    tvtest::ScriptedPrompts& answers() { return prompts.prompts(); }
    frmEDS_CS& form() { return *m_form; }

private:
    std::unique_ptr<frmEDS_CS> m_form;
};

TEST_F(EdsCsScreen, OpensWithTheSchoolsCountsAndNoCheckCommand)
{
    // Read before the form opens, so the comparison at the end covers the opening as well as the
    // ignored check command.
    const QVariant saved = savedAt();
    frmEDS_CS& f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Educationally Disadvantaged Pupil Data \\ FY 2003-04 \\ P-2 \\ "
                                              "Tallyvane Sample \\ Cedarbrook Joint Unified \\ Bright Meadow Charter"));
    EXPECT_EQ(f.frameGeometry().size(), QSize(740, 520));
    EXPECT_EQ(box("PUPIL_FREE_MEAL")->formattedText(), QStringLiteral("142"));
    EXPECT_EQ(box("ENGLISH_LEARNERS")->value(), 37.0);
    EXPECT_EQ(QApplication::focusWidget(), box("PUPIL_FREE_MEAL"));
    EXPECT_FALSE(f.cmdEditCheck->isEnabled());
    EXPECT_FALSE(f.mnuFile_SaveAndCheck->isEnabled());
    EXPECT_FALSE(f.bChanged);
    // The buttons run left to right in their tab order.
    QList<int> lefts;
    // Collects the left edges in the order the buttons are listed. A button moved out of its place
    // makes the list fall at some point, and is_sorted then fails.
    for (QPushButton* b : {f.cmdRecalculate, f.cmdEditCheck, f.cmdDelete, f.cmdCancel, f.cmdClose})
        lefts << b->x();
    EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end()));

    // Check/Save and its key do nothing.
    typeBoth(QStringLiteral("150"), QStringLiteral("40"));
    key(Qt::Key_K);
    // Calls the handler directly as well, because a disabled button would hide a handler that
    // still saves. The typed 150 against the stored 142 would show any write.
    f.cmdEditCheck_Click();
    settle();
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(stored("PUPIL_FREE_MEAL").toDouble(), 142.0);
    EXPECT_EQ(savedAt(), saved);
}

TEST_F(EdsCsScreen, EverySaveRecordsTheFormCheckedWithoutErrors)
{
    // With no row to start from, the first save has to insert. The box shows 0 for the missing
    // row, and the table count of 1 afterwards proves the insert.
    db.connection().execute("DELETE FROM EDS_CS");
    frmEDS_CS& f = open();
    EXPECT_EQ(box("PUPIL_FREE_MEAL")->value(), 0.0);
    typeBoth(QStringLiteral("1234"), QStringLiteral("-5"));
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(count("EDS_CS", "1 = 1"), 1);
    EXPECT_EQ(stored("PUPIL_FREE_MEAL").toDouble(), 1234.0);
    EXPECT_EQ(stored("ENGLISH_LEARNERS").toDouble(), -5.0);
    EXPECT_FALSE(stored("CERT_KEY").isNull());
    EXPECT_EQ(box("ENGLISH_LEARNERS")->formattedText(), QStringLiteral("(5)"));
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
    EXPECT_EQ(status("NUM_ERROR").toInt(), 0);
    EXPECT_EQ(status("NUM_WARNING").toInt(), 0);
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    // A save stamps both dates with the same moment, which is how the status row says that the
    // saved figures count as checked. No message about passing the check appears.
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE").toString(), status("LAST_MODIFIED_DATE").toString());
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), f.GParam.CertKey);
    // Kept because the next save must issue another certificate number, even though it updates the
    // same row.
    const qint64 firstCertificate = f.GParam.CertKey;
    EXPECT_FALSE(wasAsked(QStringLiteral("The data has passed the edit check process")));

    // A second save updates the same row.
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET LAST_MODIFIED_DATE = '2003-01-01T00:00:00', "
                            "LAST_EDIT_CHECK_DATE = '2003-01-01T00:00:00' WHERE FORM_NO = 48");
    typeBoth(QStringLiteral("99"), QStringLiteral("7"));
    click(f.cmdRecalculate);
    EXPECT_EQ(count("EDS_CS", "1 = 1"), 1);
    EXPECT_EQ(stored("PUPIL_FREE_MEAL").toDouble(), 99.0);
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
    // Compared with the date set by hand in 2003. Two saves in quick succession could carry equal
    // stamps, so comparing them with each other would prove nothing.
    EXPECT_NE(status("LAST_MODIFIED_DATE").toString(), QStringLiteral("2003-01-01T00:00:00"));
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE").toString(), status("LAST_MODIFIED_DATE").toString());
    EXPECT_NE(status("CERTIFICATE_NUMBER").toLongLong(), firstCertificate);

    // Cancel goes back to what was saved, not to a fresh read.
    db.connection().execute("UPDATE EDS_CS SET PUPIL_FREE_MEAL = 1");
    typeBoth(QStringLiteral("5"), QStringLiteral("6"));
    click(f.cmdCancel);
    // The table now says 1, the user typed 5, and the last save was 99. Getting 99 shows that
    // Cancel uses the values the form kept, not the table and not the entry.
    EXPECT_EQ(box("PUPIL_FREE_MEAL")->value(), 99.0);
    EXPECT_FALSE(f.bChanged);
}

TEST_F(EdsCsScreen, ASaveInACorrectionPeriodAsksTheReasonAtClose)
{
    // Has to be set before open, so that the form starts in the correction period.
    gPeriodSetting = QStringLiteral("PY_P2");
    frmEDS_CS& f = open();
    typeBoth(QStringLiteral("150"), QStringLiteral("40"));
    click(f.cmdRecalculate);
    EXPECT_TRUE(gPriorYearMode);
    // Taken after the save and before the close, so the later comparison shows that giving the
    // reason does not stamp the check date again.
    const QString checked = status("LAST_EDIT_CHECK_DATE").toString();
    f.close();
    settle();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(answers().dialogsShown.count(QStringLiteral("frmCORRECTION_REASON")), 1);
    EXPECT_FALSE(gPriorYearMode);
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE").toString(), checked);

    // Closing after a delete in the correction period writes no status row and asks nothing
    // (the fault: it wrote the deleted row's certificate and count back).
    answers().dialogsShown.clear();
    frmEDS_CS& again = open();
    typeBoth(QStringLiteral("1"), QStringLiteral("2"));
    click(again.cmdRecalculate);
    ASSERT_TRUE(gPriorYearMode);
    // The delete asks for confirmation while the click is still being handled, so the answer has
    // to be waiting already.
    answers().queue(tv::PromptButton::Yes);
    click(again.cmdDelete);
    again.close();
    settle();
    EXPECT_FALSE(answers().dialogsShown.contains(QStringLiteral("frmCORRECTION_REASON")));
    EXPECT_TRUE(status("NUM_RECORD").isNull());
    EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(count("EDS_CS", "1 = 1"), 0);
}

TEST_F(EdsCsScreen, ARefusedWriteLeavesEverythingAsItWasAndSaysSo)
{
    // The fault: a failed write went unreported and the status row was stamped saved and checked.
    addNote();
    // RAISE(ABORT) makes SQLite undo the statement and return the given text as the error. Finding
    // "counts frozen" in a prompt therefore proves that the database's own message reaches the
    // user.
    db.connection().execute("CREATE TRIGGER refuse_update BEFORE UPDATE ON EDS_CS "
                            "BEGIN SELECT RAISE(ABORT, 'counts frozen'); END");
    db.connection().execute("CREATE TRIGGER refuse_delete BEFORE DELETE ON EDS_CS "
                            "BEGIN SELECT RAISE(ABORT, 'counts frozen'); END");
    const QVariant saved = savedAt();
    frmEDS_CS& f = open();
    typeBoth(QStringLiteral("150"), QStringLiteral("40"));
    click(f.cmdRecalculate);
    EXPECT_TRUE(wasAsked(QStringLiteral("Saving form 48 failed.")));
    EXPECT_TRUE(wasAsked(QStringLiteral("counts frozen")));
    // After the refusal the form still counts as changed and shows 150, while the table keeps 142.
    // The user can try again without typing the figures a second time.
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(box("PUPIL_FREE_MEAL")->value(), 150.0);
    EXPECT_EQ(stored("PUPIL_FREE_MEAL").toDouble(), 142.0);
    EXPECT_EQ(savedAt(), saved);

    // Yes at close with a failing save: the screen stays open with the entries.
    answers().asked.clear();
    // The list of prompts was emptied just above, so the failure message found below must come
    // from the save at close and not from the button press before it.
    answers().queue(tv::PromptButton::Yes);
    f.close();
    settle();
    EXPECT_TRUE(wasAsked(QStringLiteral("Saving form 48 failed.")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(box("ENGLISH_LEARNERS")->value(), 40.0);

    // Drops the refused entries first, so the delete starts from a clean form showing 142 and
    // raises no question about unsaved changes.
    click(f.cmdCancel);
    answers().asked.clear();
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("Deleting form 48 failed.")));
    EXPECT_EQ(count("EDS_CS", "1 = 1"), 1);
    // The note belongs to the record, so a refused delete must leave it in place too. Losing it
    // here would mean the delete had been carried out by halves.
    EXPECT_EQ(count("VELK_FORM_NOTES", "FORM_NAME = 'EDS_CS'"), 1);
    EXPECT_EQ(box("PUPIL_FREE_MEAL")->value(), 142.0);
}

TEST_F(EdsCsScreen, DeleteEmptiesTheStatusRowAndTheSchoolsNotesThenPrintHasNothing)
{
    tvtest::CapturedReports captured;
    addNote();
    // Leaves the count row but removes its status row. Print then answers that there are no
    // records, although the boxes hold figures, so it goes by the status row.
    db.connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 48");
    frmEDS_CS& f = open();
    key(Qt::Key_P);
    EXPECT_TRUE(wasAsked(QStringLiteral("No records to print")));  // the sample row never saved here
    typeBoth(QStringLiteral("150"), QStringLiteral("40"));
    answers().asked.clear();
    key(Qt::Key_P);
    EXPECT_TRUE(wasAsked(QStringLiteral("Current record not saved and cannot be printed")));
    // The save writes the missing status row again. The same Print key then produces one report
    // and no prompt.
    click(f.cmdRecalculate);
    answers().asked.clear();
    key(Qt::Key_P);
    EXPECT_TRUE(answers().asked.isEmpty());
    ASSERT_EQ(captured.runs.size(), 1u);
    EXPECT_EQ(captured.runs.front().model.reportName, QStringLiteral("rptEDS_CS"));

    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_EQ(count("EDS_CS", "1 = 1"), 0);
    EXPECT_EQ(box("PUPIL_FREE_MEAL")->value(), 0.0);
    // The status row outlives the delete: one row remains with its count, certificate and dates
    // null, and its correction mark reads "No".
    EXPECT_EQ(count("LEA_FORMS_STATUS", "FORM_NO = 48"), 1);
    for (const char* column : {"NUM_RECORD", "NUM_ERROR", "CERTIFICATE_NUMBER", "LAST_MODIFIED_DATE",
                               "LAST_EDIT_CHECK_DATE"})
        EXPECT_TRUE(status(QLatin1String(column)).isNull()) << column;
    EXPECT_EQ(status("PY_FORMS_CORRECTED").toString(), QStringLiteral("No"));
    EXPECT_EQ(count("VELK_FORM_NOTES", "FORM_NAME = 'EDS_CS'"), 0);
    answers().asked.clear();
    key(Qt::Key_P);
    EXPECT_TRUE(wasAsked(QStringLiteral("No records to print")));
    // Still the single run from before the delete, so the refused print produced no second report.
    EXPECT_EQ(captured.runs.size(), 1u);
    answers().asked.clear();
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("No record(s) to delete")));
}

TEST_F(EdsCsScreen, HelpOpensTopic75AndTheGridOpensTheScreen)
{
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());
    open();
    key(Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(help.opened, tvtest::HelpCapture::topics({75}));

    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("EDS_CS")));
    bool shown = false;
    // Runs in place of a user while the dialog is open, notes whether it is the expected form, and
    // returns Rejected so that the call opening it can come back. It writes to shown by reference,
    // so shown must live until openEntryScreen returns.
    answers().queueDialog([&shown](QDialog& dialog) {
        shown = qobject_cast<frmEDS_CS*>(&dialog) != nullptr;
        return int(QDialog::Rejected);
    });
    clsGlobalParam context = charterContext();
    EXPECT_TRUE(tv::openEntryScreen(QStringLiteral("EDS_CS"), context));
    EXPECT_TRUE(shown);
}

TEST_F(EdsCsScreen, ThePrintedFormMatchesItsGoldenPage)
{
    // A golden page can match only if nothing on it moves with the day of the run, so the report's
    // clock is held still.
    tvtest::FixedReportClock clock;
    // The certificate is stored as a number and printed as eight hexadecimal digits. The value
    // 0x0BADF00D is chosen with a leading zero, so the expected "0BADF00D" also checks the
    // padding.
    db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NO, NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE) "
                            "VALUES (2003, 2, 57, 72630, ?, 48, 1, ?, '2004-01-15T10:00:00')",
                            {kSchool, 0x0BADF00D});
    db.connection().execute("UPDATE EDS_CS SET PUPIL_FREE_MEAL = 1234, ENGLISH_LEARNERS = -5");
    const std::unique_ptr<tv::report::Report> report = GetReport(QStringLiteral("EDS_CS"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->name(), QStringLiteral("rptEDS_CS"));

    tvtest::CapturedReports captured;
    ModeText.clear();
    const clsGlobalParam g = charterContext();
    gGlobalParam = g;
    mPrintForm(g, QStringLiteral("EDS_CS"), false);
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel& m = captured.runs.front().model;
    // These texts are looked up one by one before the golden comparison, so a wrong figure or
    // heading is reported by name. The -5 stored above must print as (5), as it does on screen.
    for (const char* text : {"A-1", "A-2", "1,234", "(5)",
                             "District: Cedarbrook Joint Unified : Bright Meadow Charter", "Certificate Number: 0BADF00D"})
        EXPECT_TRUE(m.hasText(1, QLatin1String(text))) << text;
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/charter/golden"), QStringLiteral("rptEDS_CS"));
}

} // namespace
