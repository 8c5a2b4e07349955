/*
 * Runs the summary print from the main menu with different forms marked and checks what it reports
 * and prints. Forms are marked either by SQL before the logon or by pressing them in the forms
 * grid, and the tax form also needs its dialog queued before the menu choice. The fixture collects
 * the log of each run, while the printer and report scopes count the jobs and keep the report
 * models. A run that is cancelled or refused must leave no log.
 */
#include "GridsTestSupport.h"

#include "../printing/PrintingTestSupport.h"
#include "core/Utilities.h"
#include "printing/frmTaxSummary.h"
#include "printing/mPrintForm.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

// Appends the logs to a list and does not keep just the latest, so a test can tell a run without a
// log from a run with one.
class SummaryPrintRunTest : public shelltest::GridsTest {
protected:
    void SetUp() override
    {
        GridsTest::SetUp();
        // The handler holds this, so TearDown has to put the previous one back before the fixture
        // is destroyed.
        m_previousStatus = tv::setTransferStatusHandler([this](const QString& log) { m_logs << log; });
        m_db->connection().execute(
            "INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REGSCHL_KINDER) "
            "VALUES (2003, 2, 57, 72610, 0, 120.5), (2003, 2, 57, 72630, 0, 80.25), (2003, 1, 57, 72630, 0, 70)");
    }
    void TearDown() override
    {
        tv::setTransferStatusHandler(m_previousStatus);
        // The choice made for the tax summary would otherwise still be set when the next test
        // starts.
        intTaxPrintChoice = 0;
        GridsTest::TearDown();
    }
    QStringList m_logs;
    tv::TransferStatusHandler m_previousStatus;
};

TEST_F(SummaryPrintRunTest, TheMenuPrintsTheMarkedSummaryAndNamesTheOtherFormsNotApplicable)
{
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    // Two forms are marked but only one has a summary to print: the log must report one as printed
    // and still name the other as not applicable.
    m_db->connection().execute("UPDATE ZAV_VELK_FORMS SET SELECTED = 'Yes' WHERE FORM_NO IN (21, 28)");
    frmMain* main = logOn("Jordan Okafor");
    ASSERT_NE(main, nullptr);
    // The position is noted before the run, which must leave the LEA grid on the same row and the
    // main window enabled.
    const int position = grids().leaPosition();

    choose("mnuNew_SummaryPrint");

    ASSERT_EQ(m_logs.size(), 1) << askedTexts().join('|').toStdString();
    const QString log = m_logs[0];
    EXPECT_TRUE(log.startsWith("Summary Reports Printing.. Date & Time: "));
    // The tabs line up the columns of the log and are part of the compared text, so a change in
    // their number fails here.
    EXPECT_TRUE(log.contains("\r\n\r\n\tAttendance School District\t\t\t\t - Report Printed\r\n\r\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("\tGifted and Talented Education\t\t\t - Not Applicable\r\n\r\n"));
    EXPECT_TRUE(log.endsWith("\r\n\r\n\r\n\r\n Print Operation Completed."));
    // The district's own summary: five sections, its district in the header.
    EXPECT_EQ(captured.runs.size(), 5u);
    ASSERT_FALSE(captured.runs.empty());
    EXPECT_FALSE(captured.runs[0].model.hasText(1, "Larkspur Hollow Elementary"));
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(grids().leaPosition(), position);
}

TEST_F(SummaryPrintRunTest, ACancelledTaxDialogHidesTheLogOfItsOwnRunOnly)
{
    tvtest::PdfPrinterScope printer;
    ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
    choose("mnuTAX_SD");
    press(grids().leaGrid(), 0, -1);
    ASSERT_GE(formRow("Tax"), 0) << listedForms().join('|').toStdString();
    // Pressing column 0 marks the form for the run. The -1 used on the LEA grid chooses the row
    // instead.
    press(grids().formsGrid(), formRow("Tax"), 0);

    // Closing the tax dialog cancels the run, which must show no log and must enable the main
    // window again.
    prompts().queueDialog([](QDialog& d) {
        static_cast<frmTaxSummary&>(d).cmdClose->click();
        return d.result();
    });
    choose("mnuNew_SummaryPrint");
    EXPECT_TRUE(m_logs.isEmpty()) << "the cancelled run shows no log";
    EXPECT_TRUE(frmMain::instance()->isEnabled());

    // The next run, in the period of the sample's tax rows, answers the dialog and shows its log.
    choose("mnuPeriod_P2");
    prompts().queueDialog([](QDialog& d) {
        auto& dialog = static_cast<frmTaxSummary&>(d);
        dialog.optDistrict->setChecked(true);
        dialog.cmdView->click();
        return d.result();
    });
    // Taking the difference counts the jobs of this run alone, whatever the cancelled one did.
    const int jobs = printer.jobs;
    // The tax form is not pressed again: the mark set before the cancelled run still holds after
    // the change of period.
    choose("mnuNew_SummaryPrint");
    ASSERT_EQ(m_logs.size(), 1);
    EXPECT_TRUE(m_logs[0].contains("\tProperty Taxes\t\t\t\t - Report Printed\r\n")) << m_logs[0].toStdString();
    EXPECT_EQ(printer.jobs - jobs, 1) << "both reports of the summary go out as one job";
}

// The sample county office marks the property taxes and the miscellaneous funds: the tax dialog is
// answered, both summaries print, and the log names both forms.
TEST_F(SummaryPrintRunTest, TheTaxAndMiscellaneousFundsSummariesInOneRun)
{
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
    choose("mnuPeriod_P2");
    choose("mnuTAX_SD");
    press(grids().leaGrid(), 0, -1);
    // Both forms are marked for a single run, but only one dialog is queued, as the miscellaneous
    // funds ask nothing. The log lines are searched for separately, so their order is left open.
    for (const char* form : {"Tax", "TaxMisc"}) {
        ASSERT_GE(formRow(form), 0) << form << " in " << listedForms().join('|').toStdString();
        press(grids().formsGrid(), formRow(form), 0);
    }
    prompts().queueDialog([](QDialog& d) {
        auto& dialog = static_cast<frmTaxSummary&>(d);
        dialog.optDistrict->setChecked(true);
        dialog.cmdView->click();
        return d.result();
    });
    choose("mnuNew_SummaryPrint");
    ASSERT_EQ(m_logs.size(), 1);
    EXPECT_TRUE(m_logs[0].contains("\tMiscellaneous Funds\t\t - Report Printed\r\n")) << m_logs[0].toStdString();
    EXPECT_TRUE(m_logs[0].contains("\tProperty Taxes\t\t\t\t - Report Printed\r\n")) << m_logs[0].toStdString();
    // The property taxes give two reports and the miscellaneous funds one, hence three.
    EXPECT_EQ(captured.runs.size(), 3u);
}

// The fault: with form 45 marked the run logged "Attendance Charter School - Block Grant - Not
// Applicable" over the school's stored rows: the list of forms with a summary named 43, which the
// catalogue gives to a class-size penalty form.
TEST_F(SummaryPrintRunTest, TheMarkedBlockGrantPrintsItsSummary)
{
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    ASSERT_NE(logOn("Jordan Okafor"), nullptr);
    choose("mnuPeriod_P2");  // the period of the school's stored rows
    choose("mnuLEA_Charter_Attendance");
    // A school is found by its district and its own id together. The row is checked before use,
    // since a negative one means that it is not in the list.
    const int school = leaRowOf(72630, 5730011);
    ASSERT_GE(school, 0);
    press(grids().leaGrid(), school, -1);
    ASSERT_GE(formRow("ATT_CS_BG_U"), 0) << listedForms().join(',').toStdString();
    press(grids().formsGrid(), formRow("ATT_CS_BG_U"), 0);

    choose("mnuNew_SummaryPrint");

    ASSERT_EQ(m_logs.size(), 1) << askedTexts().join('|').toStdString();
    EXPECT_TRUE(m_logs[0].contains("\tAttendance Charter School - Block Grant\t\t\t - Report Printed\r\n\r\n"))
        << m_logs[0].toStdString();
    EXPECT_FALSE(m_logs[0].contains("Not Applicable")) << m_logs[0].toStdString();
    EXPECT_TRUE(m_logs[0].endsWith(" Print Operation Completed.")) << m_logs[0].toStdString();
    // This has to stop the test when nothing was captured, because the next check reads the first
    // run.
    ASSERT_FALSE(captured.runs.empty());
    EXPECT_TRUE(captured.runs[0].model.reportName.startsWith("rptATT_CS_BG_USUMMARY"))
        << captured.runs[0].model.reportName.toStdString();
    // The figure may stand in any of the captured reports, so all of them are searched. It is
    // printed with two decimals, so "12.5" would not do.
    bool figure = false;
    for (const auto& run : captured.runs)
        figure = figure || run.model.hasText(1, "12.50");
    EXPECT_TRUE(figure) << "the school's stored kindergarten figure";
    EXPECT_EQ(printer.jobs, 1);
}

TEST_F(SummaryPrintRunTest, NoMarkedFormIsRefused)
{
    tvtest::PdfPrinterScope printer;
    ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
    // Nothing has been marked, so the menu choice must end in exactly one message, with no log and
    // no print job.
    choose("mnuNew_SummaryPrint");
    // No LEA chosen since the logon: its Entry Screens list is greyed.
    EXPECT_EQ(askedTexts(), QStringList{shelltest::kChooseLeaThenSelectPrograms});
    EXPECT_TRUE(m_logs.isEmpty());
    EXPECT_EQ(printer.jobs, 0);
}

} // namespace
