/*
 * Drives the Delete and Print commands of the screen and the report behind them, and judges them
 * by the rows left in the database, the questions asked and the text of the captured report. The
 * fixture adds note rows and triggers the print action, while opening, clicking and replying come
 * from the shared screen test. A reply has to be queued before the click that raises its question.
 * Where earlier steps may already have asked something, the asked list is cleared first, because
 * the size checks count all entries in it. The last three tests open no screen and call the
 * printing routines and the report directly.
 */
#include "AttCsRlTestSupport.h"

#include "core/AppInfo.h"
#include "core/modCOE.h"
#include "printing/BlankReports.h"
#include "printing/PrintingTestSupport.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/charter/rptATT_CS_RL.h"

#include <QAction>
#include <QPushButton>

using attcsrl::kMask;
using attcsrl::settle;
using tv::report::PageModel;

namespace {

class AttCsRlDeletePrint : public attcsrl::ScreenTest {
public:
    // County, district and school are fixed to the school whose rows the tests here change, so a
    // note differs only by form and period. The form name goes into the statement between plain
    // quotes and must not contain one itself.
    void addNote(const char* form, int period)
    {
        exec(QStringLiteral("INSERT INTO VELK_FORM_NOTES (Fiscal_Year, Period_ID, County_ID, School_District_ID, "
                            "SCHOOL_ID, FOrm_Name, FORM_NOTE) VALUES (2003, %1, 57, 72610, 5730029, '%2', 'A note')")
                 .arg(period)
                 .arg(QLatin1String(form)));
    }
    // The filter has no period, so the count covers the notes of all periods for that form. A
    // result of 0 after a delete therefore also says that none is left under another period.
    int notes(const char* form)
    {
        return db.connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE SCHOOL_ID = 5730029 AND FOrm_Name = '%1'")
                        .arg(QLatin1String(form)))
            .toInt();
    }
    // Goes through the menu action, so the screen's own handler decides whether there is anything
    // to print and which row it takes.
    void print()
    {
        form().menuItem(QStringLiteral("mnuFile_Print"))->trigger();
        settle();
    }
};

// Covers two ways for a delete to end with nothing removed: no stored row, where a message takes
// the place of the question, and a stored row whose question is answered No.
TEST_F(AttCsRlDeletePrint, DeleteWithoutARowOrAnsweredNoChangesNothing)
{
    exec(QStringLiteral("DELETE FROM ATT_CS_RL WHERE SCHOOL_ID = 5730029 AND PERIOD_ID = 2"));
    frmATT_CS_RL& f = open(2);
    // The 12 is an unsaved entry. It has to outlast the refused delete together with bChanged, or
    // the user would lose typing to a command that did nothing.
    type(page1(), QStringLiteral("ELEM_REGSCHL_KINDER"), QStringLiteral("12"));
    click(f.cmdDelete);
    ASSERT_EQ(answers().asked.size(), 1);
    EXPECT_EQ(answers().asked.first().text, QStringLiteral("No record(s) to delete"));
    EXPECT_EQ(page1().value("ELEM_REGSCHL_KINDER"), 12);
    EXPECT_TRUE(f.bChanged);

    // With a row, No to the question keeps it and everything around it.
    renew();
    // The note goes in after renew(), which has brought back the row deleted above. With row,
    // status count and note all present, the checks below can tell whether the No kept each of
    // them.
    addNote("ATT_CS_RL", 2);
    frmATT_CS_RL& g = open(2);
    answers().asked.clear();
    answers().queue(tv::PromptButton::No);
    click(g.cmdDelete);
    ASSERT_EQ(answers().asked.size(), 1);
    EXPECT_EQ(answers().asked.first().text, QStringLiteral("Do you really want to delete?"));
    EXPECT_EQ(answers().asked.first().title, QStringLiteral("Delete?"));
    EXPECT_EQ(row(2).recordCount(), 1);
    EXPECT_EQ(status(2).value("NUM_RECORD").toInt(), 1);
    EXPECT_EQ(notes("ATT_CS_RL"), 1);
    // 22.5 is the figure stored in the sample's row. The 12 typed further up belonged to the first
    // screen and was never saved.
    EXPECT_EQ(page1().value("ELEM_REGSCHL_KINDER"), 22.5);
}

TEST_F(AttCsRlDeletePrint, DeleteRemovesTheRowItsStatusAndItsNotesAndResetsTheAnswers)
{
    // Both periods are run because the reset screen differs between them: the cease answer comes
    // back as No in period 2 and as Yes in period 3.
    for (const int period : {2, 3}) {
        SCOPED_TRACE(period);
        renew();
        addNote("ATT_CS_RL", period);
        // A second note for the same school and period but under another form name. Of the two
        // notes this one has to survive, which shows that the delete filters by form.
        addNote("ATT_CS_BG_U", period);
        frmATT_CS_RL& f = open(period);
        // Answers the first-year question Yes, so that the No expected after the delete can only
        // come from the reset.
        click(page1().Opt1);
        answers().asked.clear();
        answers().queue(tv::PromptButton::Yes);
        click(f.cmdDelete);
        EXPECT_EQ(row(period).recordCount(), 0);
        const tv::Recordset s = status(period);
        // The status row is emptied, not removed: one row must remain, with its counts, dates and
        // certificate number null. The two PY_ columns checked afterwards get 0 and "No" instead
        // of null.
        ASSERT_EQ(s.recordCount(), 1);
        for (const char* column : {"CERTIFICATE_NUMBER", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE",
                                   "LAST_EXPORT_DATE", "LAST_MODIFIED_DATE", "LAST_IMPORT_DATE"})
            EXPECT_TRUE(s.value(column).isNull()) << column;
        EXPECT_EQ(s.value("PY_REASON_CODE").toInt(), 0);
        EXPECT_EQ(s.value("PY_FORMS_CORRECTED").toString(), QStringLiteral("No"));
        EXPECT_EQ(notes("ATT_CS_RL"), 0);
        EXPECT_EQ(notes("ATT_CS_BG_U"), 1);
        // The screen is a new one: first year No with an empty date, the cease answer by the period.
        EXPECT_TRUE(page1().OptionNo());
        EXPECT_EQ(page1().Dater(), kMask);
        EXPECT_EQ(page1().OptionDayYes(), period == 3);
        EXPECT_EQ(gbOptionDayYes, period == 3);
        EXPECT_EQ(tracks().value(AttCsRlTrackPage::singleTrackDays()), 0);
        EXPECT_FALSE(f.bChanged);
        EXPECT_FALSE(gbTrackChangeRefused);
        EXPECT_TRUE(f.isVisible());
        answers().asked.clear();
        // The window stays open without a stored row, so printing from it has to end in the
        // message and not in an empty report.
        print();
        ASSERT_EQ(answers().asked.size(), 1);
        EXPECT_EQ(answers().asked.first().text, QStringLiteral("No records to print"));
    }
}

// A delete touches the row, its status and its notes, and has to be all or nothing. The trigger
// makes the notes part fail, and the other two must then be found as they were.
TEST_F(AttCsRlDeletePrint, ARefusedNotesDeleteLeavesRowStatusAndNotes)
{
    addNote("ATT_CS_RL", 2);
    // In SQLite, RAISE(ABORT) undoes just the statement that fired the trigger and leaves earlier
    // statements of the transaction in force. The row and status are therefore intact only if the
    // delete's other work is rolled back or had not begun.
    exec(QStringLiteral("CREATE TRIGGER keep_notes BEFORE DELETE ON VELK_FORM_NOTES "
                        "BEGIN SELECT RAISE(ABORT, 'notes are kept for the audit'); END"));
    const tv::Recordset before = status(2);
    frmATT_CS_RL& f = open(2);
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("notes are kept for the audit")));
    EXPECT_EQ(row(2).recordCount(), 1);
    EXPECT_EQ(notes("ATT_CS_RL"), 1);
    for (const char* column : {"NUM_RECORD", "NUM_ERROR", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER"})
        EXPECT_EQ(status(2).value(column), before.value(column)) << column;
    EXPECT_EQ(page1().value("ELEM_REGSCHL_KINDER"), 22.5);
}

// Printing reads the stored row and not the page. Without a row it refuses, and with unsaved
// typing on the page it prints the saved figures.
TEST_F(AttCsRlDeletePrint, PrintNeedsASavedFormAndPrintsTheStoredRow)
{
    tvtest::CapturedReports captured;
    // P-1 with form 41 never saved: the sample's P-1 row and its status row go.
    exec(QStringLiteral("DELETE FROM ATT_CS_RL WHERE SCHOOL_ID = 5730029 AND PERIOD_ID = 1"));
    // The status row goes along with the form's row, so the period looks as if the form had never
    // been saved.
    exec(QStringLiteral("DELETE FROM LEA_FORMS_STATUS WHERE SCHOOL_ID = 5730029 AND PERIOD_ID = 1 AND FORM_NO = 41"));
    open(1);
    print();
    ASSERT_EQ(answers().asked.size(), 1);
    EXPECT_EQ(answers().asked.first().text, QStringLiteral("No records to print"));
    EXPECT_TRUE(captured.runs.empty());

    frmATT_CS_RL& f = open(2);
    type(page1(), QStringLiteral("ELEM_REGSCHL_KINDER"), QStringLiteral("777"));
    ASSERT_TRUE(f.bChanged);
    answers().asked.clear();
    print();
    EXPECT_TRUE(answers().asked.isEmpty()) << answers().asked.value(0).text.toStdString();
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel& m = captured.runs.front().model;
    // The report writes two decimals, so the stored 22.5 appears as 22.50. Had the page been
    // printed, the text would be 777.00.
    EXPECT_TRUE(m.hasText(1, QStringLiteral("22.50")));
    EXPECT_FALSE(m.hasText(1, QStringLiteral("777.00")));
    // Printing neither saves nor drops the typed 777: the screen still counts as changed.
    EXPECT_TRUE(f.bChanged);
}

TEST_F(AttCsRlDeletePrint, ThePrintedFormMatchesItsGoldenPages)
{
    // Stays in scope for the whole test, so both golden comparisons run under the same fixed
    // report time.
    tvtest::FixedReportClock clock;
    struct Case {
        int period;
        const char* golden;
        QStringList shown;
        QStringList absent;
    };
    // P-2: a single-track row with a negative and hours in the thousands.
    // P-2: ceased, single track with 180 days.
    exec(QStringLiteral("UPDATE ATT_CS_RL SET AdaClassEK = -12.5, ELEM_SUMMERSCHL_GRADEK12_CORE = 1234, "
                        "ELEM_SUMMERSCHL_INT_K4 = 15, Dater = '2003-08-25T00:00:00', OptionDay = 1, "
                        "NumberOfSchDayST = 180") +
         QLatin1String(attcsrl::kRowKey) + QStringLiteral(" AND PERIOD_ID = 2"));
    // Annual: days and ADA on every track.
    QStringList tracks;
    const QString letters = QStringLiteral("ABCDE");
    // Gives each track its own figures, so that mixed-up columns would show. For t = 0 the text is
    // ANumberOfSchDayMT = 170, AKADA = 1.25, and for t = 4 it is ENumberOfSchDayMT = 174, EKADA =
    // 5.25. The expected texts of the annual case are these ends.
    for (int t = 0; t < 5; ++t)
        tracks << QStringLiteral("%1NumberOfSchDayMT = %2, %1KADA = %3").arg(letters.at(t)).arg(170 + t).arg(t + 1.25);
    exec(QStringLiteral("UPDATE ATT_CS_RL SET ") + tracks.join(QStringLiteral(", ")) + QLatin1String(attcsrl::kRowKey) +
         QStringLiteral(" AND PERIOD_ID = 3"));
    // The texts are the printed forms of the stored values: -12.5 becomes (12.50), 1234 becomes
    // 1,234 and the ISO date becomes 08/25/2003. The cease question must appear for period 2 and
    // be absent for the annual one.
    const Case cases[] = {
        {2, "rptATT_CS_RL_p2_single_track",
         {"Did the charter school cease operation during the current fiscal year?", "Yes", "(12.50)", "1,234",
          "08/25/2003", "180"},
         {}},
        {3, "rptATT_CS_RL_annual_multi_track", {"TRACK A", "TRACK E", "170", "174", "1.25", "5.25"},
         {"Did the charter school cease operation during the current fiscal year?"}},
    };
    const std::unique_ptr<tv::report::Report> report = GetReport(QStringLiteral("ATT_CS_RL"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->name(), QStringLiteral("rptATT_CS_RL"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        tvtest::CapturedReports captured;
        ModeText.clear();
        const clsGlobalParam g = attcsrl::riverstone(c.period);
        // The global period is another's: the report follows the print's own.
        gGlobalParam = attcsrl::riverstone(c.period == 3 ? 2 : 3);
        mPrintForm(g, QStringLiteral("ATT_CS_RL"), false);
        ASSERT_EQ(captured.runs.size(), 1u);
        const PageModel& m = captured.runs.front().model;
        // The cases do not say on which page a text stands, so pages 1 to 3 are tried. A text on a
        // later page would not be found, and the absent check would then pass for it, so the limit
        // has to grow with the report.
        const auto anywhere = [&m](const QString& text) {
            for (int page = 1; page <= 3; ++page)
                if (m.hasText(page, text))
                    return true;
            return false;
        };
        for (const QString& text : c.shown)
            EXPECT_TRUE(anywhere(text)) << text.toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(anywhere(text)) << text.toStdString();
        tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/charter/golden"), QLatin1String(c.golden));
    }
}

TEST_F(AttCsRlDeletePrint, AnUnreachablePrinterMakesTheReportSaySoOnce)
{
    tvtest::UnreachablePrinterScope unreachable;
    rptATT_CS_RL report;
    // The failure has to be told in two ways, by the false result and by a single message; a
    // second message would break the size check.
    EXPECT_FALSE(report.PrintReport());
    EXPECT_EQ(answers().asked.size(), 1);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Cannot print due to a problem with the current printer setup.")));
}

} // namespace

namespace {

TEST_F(AttCsRlDeletePrint, TheBlankFormPrintsOnTheSameReportWithoutFigures)
{
    tvtest::PdfPrinterScope printer;
    const clsGlobalParam copy = attcsrl::riverstone(2);
    tv::printing::BlankTurn turn;
    turn.formName = QStringLiteral("ATT_CS_RL");
    turn.formTitle = QStringLiteral("Attendance Charter School - Revenue Limit");
    turn.lea = {57, 72610, 5730029, QVariant(), QStringLiteral("ELEMENTARY")};
    turn.copy = &copy;
    // Counted over the whole table, so a row left behind under any school or period by the blank
    // print would show.
    const int rowsBefore = db.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM ATT_CS_RL")).toInt();
    std::unique_ptr<tv::report::Report> report;
    ASSERT_EQ(tv::printing::printBlankForm(turn, &report), tv::printing::BlankOutcome::Printed);
    EXPECT_EQ(report->name(), QStringLiteral("rptATT_CS_RL"));
    const PageModel m = report->layout();
    // The line label A-1 shows that the form's own text was laid out. The sample's 22.50 for the
    // same school and period must not be there, since a blank form carries no figures.
    EXPECT_TRUE(m.hasText(1, QStringLiteral("A-1")));
    EXPECT_FALSE(m.hasText(1, QStringLiteral("22.50")));
    EXPECT_EQ(db.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM ATT_CS_RL")).toInt(), rowsBefore);
    EXPECT_EQ(printer.jobs, 1);
}

} // namespace
