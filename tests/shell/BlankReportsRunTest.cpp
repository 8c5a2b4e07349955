#include "GridsTestSupport.h"

#include "../printing/PrintingTestSupport.h"
#include "core/Utilities.h"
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
        if (!main)
            return nullptr;
        choose("mnuLEA_SD_Attendance");
        markDistricts(districts);
        press(grids().leaGrid(), 0, -1);
        for (const char* form : forms)
            press(grids().formsGrid(), formRow(QLatin1String(form)), 0);
        return main;
    }
    QString entryRows() { return stored("SELECT count(*) || ':' || total(ELEM_REGSCHL_KINDER) FROM ATT_SD"); }

};

TEST_F(BlankReportsRunTest, TwoDistrictsAndForm21PrintTwiceInOneJobAndTheLogListsWhatWasSelected)
{
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    frmMain* main = mark({72610, 72640}, {"ATT_SD"});
    ASSERT_NE(main, nullptr);
    const QString before = entryRows();

    tv::mnuNew_BlankReports_Click(*main);

    EXPECT_EQ(printer.jobs, 1);
    ASSERT_EQ(captured.runs.size(), 2u);
    EXPECT_TRUE(captured.runs[0].model.hasText(1, "District: Larkspur Hollow Elementary"));
    EXPECT_TRUE(captured.runs[1].model.hasText(1, "District: Millrace Valley Unified"));
    ASSERT_EQ(m_logs.size(), 1);
    const QString log = m_logs[0];
    EXPECT_TRUE(log.startsWith("Blank Reports Printing.. Date & Time: "));
    EXPECT_TRUE(log.endsWith("\r\n\r\nSelected LEA(s) \r\n\r\n\t72610\r\n\t72640\r\n\r\n"
                             "Selected Program(s)\r\n\r\n\tAttendance School District\r\n\r\n"
                             "Print Operation Completed."))
        << log.toStdString();
    EXPECT_EQ(entryRows(), before);
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(main->menus().isChecked("mnuNew_BlankReports"));
    EXPECT_EQ(grids().selection().mintBlankWithoutLEA, 0);
}

TEST_F(BlankReportsRunTest, WithOnlyFormsMarkedEachPrintsOnceWithABareHeader)
{
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    frmMain* main = mark({}, {"ATT_SD", "GATE"});
    ASSERT_NE(main, nullptr);

    tv::mnuNew_BlankReports_Click(*main);

    // Form 21 prints with the bare header, and so does the GATE form.
    ASSERT_EQ(captured.runs.size(), 2u);
    EXPECT_EQ(captured.runs[1].model.reportName, QStringLiteral("rptGATE"));
    const tv::report::PageModel& model = captured.runs[0].model;
    EXPECT_TRUE(model.hasText(1, "District: "));
    EXPECT_TRUE(model.hasText(1, "Fiscal Year:" + QString(8, QChar(0xA0))));
    ASSERT_EQ(m_logs.size(), 1);
    EXPECT_FALSE(m_logs[0].contains("Selected LEA(s)"));
    EXPECT_TRUE(m_logs[0].contains("Selected Program(s)\r\n\r\n\tAttendance School District\r\n\tGifted and Talented Education\r\n"));
    EXPECT_FALSE(m_logs[0].contains("no printed layout")) << m_logs[0].toStdString();
}

TEST_F(BlankReportsRunTest, NoPrinterWritesTheRunToOnePdfAndNoFormStopsBeforeAnythingPrints)
{
    {
        tvtest::NoPrinterScope none;
        tvtest::CapturedReports captured;
        QTemporaryDir dir;
        const QString path = dir.filePath("blanks.pdf");
        tvtest::answerFileDialog(prompts(), path);
        frmMain* main = mark({72610, 72640}, {"ATT_SD"});
        ASSERT_NE(main, nullptr);
        tv::mnuNew_BlankReports_Click(*main);
        EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();
        EXPECT_EQ(prompts().dialogsShown, QStringList{"SavePdfDialog"});
        ASSERT_EQ(captured.runs.size(), 2u);
        const int pages = captured.runs[0].model.pageCount() + captured.runs[1].model.pageCount();
        QProcess info;
        info.start("pdfinfo", {path});
        ASSERT_TRUE(info.waitForFinished(30000));
        const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(pages))))
            << infoText.toStdString();
        ASSERT_EQ(m_logs.size(), 1);
        EXPECT_TRUE(m_logs[0].endsWith("Print Operation Completed."));
        EXPECT_FALSE(main->menus().isChecked("mnuNew_BlankReports"));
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

} // namespace
