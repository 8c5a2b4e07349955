/*
 * Runs the blank-reports command on LEAs and forms marked in the grids and checks the reports it
 * drew, the printer jobs, the messages and the run's log. Each test first sets up a printer scope
 * and the report capture, then logs on, marks its rows and calls the command. The reports are read
 * from captured.runs and the log from m_logs, which keeps earlier runs' logs until a test clears
 * it. One test also swaps a registered print routine to see how a failure is logged.
 */
#include "GridsTestSupport.h"

#include "../printing/PrintingTestSupport.h"
#include "core/Utilities.h"
#include "printing/PrintRoutines.h"
#include "printing/ReportEngine.h"
#include "printing/RunTally.h"
#include "printing/SingleFormPrints.h"
#include "printing/mPrintForm.h"
#include "shell/BlankReportsRun.h"
#include "shell/LeaGridModel.h"
#include "shell/Selection.h"
#include "support/UserSteps.h"

#include <QFileDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

class BlankReportsRunTest : public shelltest::RunLogTest {
protected:

    // The county office lists the districts and marks the given ones and forms.
    frmMain* mark(std::initializer_list<int> districts, std::initializer_list<const char*> forms)
    {
        frmMain* main = logOn("Avery Lindqvist");
        // An ASSERT cannot be used in a function that returns a value, so a failed logon goes back
        // as null and the calling test asserts on it.
        if (!main)
            return nullptr;
        choose("mnuLEA_SD_Attendance");
        markDistricts(districts);
        // Row 0 is pressed even when no district is marked, and before the forms are looked up and
        // marked in column 0 of their grid.
        press(grids().leaGrid(), 0, -1);
        for (const char* form : forms)
            press(grids().formsGrid(), formRow(QLatin1String(form)), 0);
        return main;
    }
    // Count and sum in one string, such as "2:31.0", so a row added or a kindergarten figure
    // changed shows as another string. total() gives 0.0 for an empty table, where sum() would
    // give null and turn the whole string null.
    QString entryRows() { return stored("SELECT count(*) || ':' || total(ELEM_REGSCHL_KINDER) FROM ATT_SD"); }

    // The county office, with the program's own print routines, lists the LEAs of `menu`.
    frmMain* list(const char* menu)
    {
        // The routines are registered before the run needs them; forms 55 and InfantFunding are
        // printed through them here.
        tv::printing::registerSingleFormPrints();
        frmMain* main = logOn("Avery Lindqvist");
        if (main)
            choose(menu);
        return main;
    }
    // The run's one log names nothing as not printed and ends "Completed.".
    void expectCompleted()
    {
        // A failed ASSERT leaves only this helper. Callers therefore wrap it in
        // ASSERT_NO_FATAL_FAILURE, which ends the test as well.
        ASSERT_EQ(m_logs.size(), 1);
        EXPECT_FALSE(m_logs[0].contains("Not Printed")) << m_logs[0].toStdString();
        EXPECT_TRUE(m_logs[0].endsWith("\r\nPrint Operation Completed.")) << m_logs[0].toStdString();
    }

};

TEST_F(BlankReportsRunTest, TwoDistrictsAndForm21PrintTwiceInOneJobAndTheLogListsWhatWasSelected)
{
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    frmMain* main = mark({72610, 72640}, {"ATT_SD"});
    ASSERT_NE(main, nullptr);
    // Taken before the run and compared after it: printing blank forms must leave the district's
    // entry rows as they were.
    const QString before = entryRows();

    tv::mnuNew_BlankReports_Click(*main);

    // Two LEAs with one form give two reports, but both go to the printer as a single job.
    EXPECT_EQ(printer.jobs, 1);
    ASSERT_EQ(captured.runs.size(), 2u);
    EXPECT_TRUE(captured.runs[0].model.hasText(1, "District: Larkspur Hollow Elementary"));
    EXPECT_TRUE(captured.runs[1].model.hasText(1, "District: Millrace Valley Unified"));
    ASSERT_EQ(m_logs.size(), 1);
    const QString log = m_logs[0];
    EXPECT_TRUE(log.startsWith("Blank Reports Printing.. Date & Time: "));
    // The date and time after the heading differ at each run, so the log is compared by its start
    // and by everything from the LEA list to its end.
    EXPECT_TRUE(log.endsWith("\r\n\r\nSelected LEA(s) \r\n\r\n\t72610\r\n\t72640\r\n\r\n"
                             "Selected Program(s)\r\n\r\n\tAttendance School District\r\n\r\n"
                             "Print Operation Completed."))
        << log.toStdString();
    EXPECT_EQ(entryRows(), before);
    // After the run the program must be ready for the next one: main window enabled, menu item
    // unchecked and the flag for a run without LEAs back at 0.
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(main->menus().isChecked("mnuNew_BlankReports"));
    EXPECT_EQ(grids().selection().mintBlankWithoutLEA, 0);
}

TEST_F(BlankReportsRunTest, WithOnlyFormsMarkedEachPrintsOnceWithABareHeader)
{
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    // No district is marked, so each of the two forms comes once, not once per LEA, although a row
    // of the LEA grid is highlighted.
    frmMain* main = mark({}, {"ATT_SD", "GATE"});
    ASSERT_NE(main, nullptr);

    tv::mnuNew_BlankReports_Click(*main);

    // Form 21 prints with the bare header, and so does the GATE form.
    ASSERT_EQ(captured.runs.size(), 2u);
    EXPECT_EQ(captured.runs[1].model.reportName, QStringLiteral("rptGATE"));
    const tv::report::PageModel& model = captured.runs[0].model;
    EXPECT_TRUE(model.hasText(1, "District: "));
    // With no LEA the fiscal year is left as eight no-break spaces, so an ordinary space in the
    // expected text would not match.
    EXPECT_TRUE(model.hasText(1, "Fiscal Year:" + QString(8, QChar(0xA0))));
    ASSERT_EQ(m_logs.size(), 1);
    EXPECT_FALSE(m_logs[0].contains("Selected LEA(s)"));
    EXPECT_TRUE(m_logs[0].contains("Selected Program(s)\r\n\r\n\tAttendance School District\r\n\tGifted and Talented Education\r\n"));
    EXPECT_FALSE(m_logs[0].contains("no printed layout")) << m_logs[0].toStdString();
}

TEST_F(BlankReportsRunTest, NoPrinterWritesTheRunToOnePdfAndNoFormStopsBeforeAnythingPrints)
{
    {
        // The block ends this scope before the second half sets up a printer of its own.
        tvtest::NoPrinterScope none;
        tvtest::CapturedReports captured;
        QTemporaryDir dir;
        const QString path = dir.filePath("blanks.pdf");
        // The answer to the file dialog is queued before the run, which asks for the path while it
        // works.
        tvtest::answerFileDialog(prompts(), path);
        frmMain* main = mark({72610, 72640}, {"ATT_SD"});
        ASSERT_NE(main, nullptr);
        tv::mnuNew_BlankReports_Click(*main);
        EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();
        EXPECT_EQ(prompts().dialogsShown, QStringList{"SavePdfDialog"});
        ASSERT_EQ(captured.runs.size(), 2u);
        // Both reports must be in the one file: with 2 pages each, pdfinfo has to say 4, while a
        // file overwritten by the second report would say 2.
        const int pages = captured.runs[0].model.pageCount() + captured.runs[1].model.pageCount();
        QProcess info;
        info.start("pdfinfo", {path});
        ASSERT_TRUE(info.waitForFinished(30000));
        const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
        // The \b after the number keeps an expected 4 from matching 40 or 41.
        EXPECT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(pages))))
            << infoText.toStdString();
        ASSERT_EQ(m_logs.size(), 1);
        EXPECT_TRUE(m_logs[0].endsWith("Print Operation Completed."));
        EXPECT_FALSE(main->menus().isChecked("mnuNew_BlankReports"));
        // Cleared so that the empty log list at the end speaks for the second run alone.
        m_logs.clear();
    }
    prompts().asked.clear();
    tvtest::PdfPrinterScope printer;
    frmMain* main = frmMain::instance();
    grids().cmdSelection_Click(1);  // no form marked
    tv::mnuNew_BlankReports_Click(*main);
    EXPECT_EQ(askedTexts(), QStringList{shelltest::kSelectPrograms});
    EXPECT_EQ(printer.jobs, 0);
    EXPECT_TRUE(m_logs.isEmpty());
}

// The fault: form 55 answered "Attendance COE Charter School - Revenue Limit: no printed layout in
// this program" and the run ended Not Completed, though the form prints from its screen.
TEST_F(BlankReportsRunTest, Form55PrintsBlankOnTheLayoutItsScreenPrints)
{
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    frmMain* main = list("mnuLEA_Charter_Attendance");
    ASSERT_NE(main, nullptr);
    const int row = leaRowOf(10577, 5730037);
    ASSERT_GE(row, 0);
    // The press in the SELECTED column marks the school for the run; the next one, with column -1,
    // highlights its row before the forms are looked up.
    press(grids().leaGrid(), row, grids().leaModel().column("SELECTED"));
    press(grids().leaGrid(), row, -1);
    ASSERT_GE(formRow("SciCs"), 0) << listedForms().join(',').toStdString();
    press(grids().formsGrid(), formRow("SciCs"), 0);

    tv::mnuNew_BlankReports_Click(*main);

    ASSERT_NO_FATAL_FAILURE(expectCompleted());
    ASSERT_EQ(captured.runs.size(), 1u);
    const tv::report::PageModel& form = captured.runs.front().model;
    EXPECT_EQ(form.reportName, QStringLiteral("rptSciCsTrack"));
    EXPECT_TRUE(form.hasText(1, "Attendance COE Charter School - Revenue Limit"));
    EXPECT_TRUE(form.hasText(1, "County School Tuition Fund"));
    EXPECT_EQ(form.item(1, "lblSchoolID")->text, "5730037");
    // No figure: the school's own rows are there only to give the form its track blocks, each
    // named by its track, so that no page comes twice.
    QStringList tracks;
    // The only control whose name may start with "txt" is txtMyTrack; any other would be a figure
    // on a blank form. A page printed twice would add its track again and break the comparison
    // with A and C.
    for (const auto& page : form.pages)
        for (const auto& item : page.items) {
            if (item.control == QLatin1String("txtMyTrack"))
                tracks << item.text;
            else
                EXPECT_FALSE(item.control.startsWith("txt", Qt::CaseInsensitive)) << item.control.toStdString();
        }
    EXPECT_EQ(tracks, QStringList({"Track A", "Track C"}));
}

// The fault: the allocation page asked for the transfer's captions: "The section Section3 has no
// control lblSELPACaption", no allocation page, and the log still ended "Print Operation Completed.".
TEST_F(BlankReportsRunTest, InfantFundingPrintsItsThreeBlankPagesAndTheLogNamesOneThatFailed)
{
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    frmMain* main = list("mnuSELPA");
    ASSERT_NE(main, nullptr);
    ASSERT_GE(grids().leaModel().rowCount(), 1);
    main->cmdSelection(2)->click();
    press(grids().leaGrid(), 0, -1);
    ASSERT_GE(formRow("InfantFunding"), 0) << listedForms().join(',').toStdString();
    press(grids().formsGrid(), formRow("InfantFunding"), 0);
    // Counted before the run, since three reports are expected for each listed LEA: 2 LEAs would
    // give 6 reports, 2 of them allocation pages.
    const int leas = grids().leaModel().rowCount();

    tv::mnuNew_BlankReports_Click(*main);

    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();
    ASSERT_NO_FATAL_FAILURE(expectCompleted());
    ASSERT_EQ(int(captured.runs.size()), 3 * leas);
    int allocations = 0;
    for (const auto& run : captured.runs) {
        if (run.model.reportName == QLatin1String("rptInfantFundingTransfer")) {
            // The empty form's own captions, each whole on its line.
            for (const char* caption : {"lblSelpaCaption", "lblDistrictCaption"}) {
                const tv::report::DrawnItem* it = run.model.item(1, caption);
                ASSERT_NE(it, nullptr) << caption;
                // The height the text needs at the control's width, wrapped if the control wraps,
                // must not exceed the control's own height, or a line would be cut.
                EXPECT_LE(tv::report::ReportEngine::textHeight(it->text, it->font, it->rect.width(), it->wordWrap),
                          it->rect.height())
                    << it->text.toStdString();
            }
            continue;
        }
        if (run.model.reportName != QLatin1String("rptInfantFundingAllocationData"))
            continue;
        ++allocations;
        EXPECT_TRUE(run.model.hasText(1, "SELPA Infant Funding Ages 0-2 Program Allocation Report"));
        EXPECT_TRUE(run.model.hasText(1, "Comparison of Units Allocated to Units Operated for all settings"));
        EXPECT_TRUE(run.model.pagesWithText("Sending / Receiving SELPA AU").isEmpty());
    }
    EXPECT_EQ(allocations, leas);

    // A routine that says it failed is named under "Not Printed", and the run is not completed.
    const tv::printing::PrintRoutine transfer = tv::printing::registerPrintRoutine(
        "PrintInfantFundingTransfer",
        [](const tv::printing::PrintRequest&) { tv::printing::logPrintFailed("\t - ", "jammed", QString()); });
    m_logs.clear();
    tv::mnuNew_BlankReports_Click(*main);
    tv::printing::registerPrintRoutine("PrintInfantFundingTransfer", transfer);
    ASSERT_EQ(m_logs.size(), 1);
    const QString log = m_logs[0];
    // The routine fails once per LEA, and the closing line counts those failures. The allocation
    // pages must not be named, since one failed routine does not stop the others.
    EXPECT_EQ(log.count("Infant Funding Transfer - Print Failed: jammed\r\n"), leas) << log.toStdString();
    EXPECT_FALSE(log.contains("Infant Funding Allocation -")) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QStringLiteral("Print Operation Not Completed: %1 report(s) could not be printed.").arg(leas)))
        << log.toStdString();
}

} // namespace
