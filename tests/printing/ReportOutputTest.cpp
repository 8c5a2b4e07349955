#include "PrintingTestSupport.h"

#include "core/PromptService.h"
#include "printing/ReportModel.h"
#include "printing/ReportRenderer.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace tv::report;

namespace {

tv::Recordset numbers(int count)
{
    tv::FieldInfo f;
    f.name = "N";
    f.type = tv::FieldType::Integer;
    tv::Recordset rs({f});
    for (int i = 1; i <= count; ++i)
        rs.appendStoredRow({qlonglong(i)});
    return rs;
}

std::unique_ptr<Report> numbersReport(int orientation, int rows = 120)
{
    auto r = std::make_unique<Report>("rptNumbers");
    r->setOrientation(orientation);
    r->addSection(SectionKind::PageHeader, "Section1", 400)
        .addLabel("lblFormName", {0, 0, 8000, 300}, "Numbers Report 0A1B2C3D");
    r->addSection(SectionKind::Detail, "Section3", 300).addField("txtN", {0, 0, 3000, 250}, "N", "#,##0.00");
    r->addSection(SectionKind::PageFooter, "Sec45", 300).addLabel("Label1", {0, 0, 8000, 250}, "Page %p of %P");
    r->setDataSource(numbers(rows));
    return r;
}

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "Page size: 612 x 792 pts (letter)" -> true when wider than tall.
bool pdfIsLandscape(const QString& path, int page = 1)
{
    const QString info = run("pdfinfo", {"-f", QString::number(page), "-l", QString::number(page), path});
    const QRegularExpression re(QStringLiteral("Page\\s+%1 size:\\s+([0-9.]+) x ([0-9.]+)").arg(page));
    const auto m = re.match(info);
    EXPECT_TRUE(m.hasMatch()) << info.toStdString();
    return m.captured(1).toDouble() > m.captured(2).toDouble();
}

} // namespace

TEST(ReportOutput, PdfOpensAndItsTextIsExtractable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("numbers.pdf");
    auto report = numbersReport(1);
    ASSERT_TRUE(report->ExportPdf(path)) << report->lastError().toStdString();

    const QString text = run("pdftotext", {"-layout", path, "-"});
    EXPECT_TRUE(text.contains("Numbers Report 0A1B2C3D")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("Page 2 of 3"));
    EXPECT_TRUE(text.contains("1.00"));
    EXPECT_TRUE(text.contains("120.00"));
    EXPECT_FALSE(pdfIsLandscape(path));
    EXPECT_EQ(run("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+3")), true);
}

TEST(ReportOutput, LandscapeJobDoesNotTurnTheNextJob)
{
    {
        // PDF files: each job has its own writer.
        QTemporaryDir dir;
        ASSERT_TRUE(numbersReport(2)->ExportPdf(dir.filePath("a.pdf")));
        ASSERT_TRUE(numbersReport(1)->ExportPdf(dir.filePath("b.pdf")));
        EXPECT_TRUE(pdfIsLandscape(dir.filePath("a.pdf")));
        EXPECT_FALSE(pdfIsLandscape(dir.filePath("b.pdf")));
    }
    {
        // Direct prints share the program's one printer: its orientation must come back.
        tvtest::PdfPrinterScope printer;
        auto landscape = numbersReport(2);
        ASSERT_TRUE(landscape->PrintReport()) << landscape->lastError().toStdString();
        EXPECT_EQ(printer.printer.pageLayout().orientation(), QPageLayout::Portrait);
        auto portrait = numbersReport(1);
        ASSERT_TRUE(portrait->PrintReport());
        EXPECT_TRUE(pdfIsLandscape(printer.file(1)));
        EXPECT_FALSE(pdfIsLandscape(printer.file(2)));
        EXPECT_TRUE(run("pdftotext", {printer.file(1), "-"}).contains("Page 1 of 4"));
    }
}

TEST(ReportOutput, PrintWithoutPrinterShowsOnlyTheReportsOwnMessage)
{
    tvtest::NoPrinterScope noPrinter;
    tvtest::PromptScope prompts;
    auto report = numbersReport(1);
    EXPECT_FALSE(report->PrintReport());
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].title, "Tallyvane");
    EXPECT_EQ(prompts->asked[0].text, noPrinterMessage());
    EXPECT_TRUE(noPrinterMessage().startsWith("Cannot print due to a problem with the current printer setup.\r\n"));
}

TEST(ReportOutput, PreviewWorksWithoutPrinterAndItsPrintGivesThePrinterMessage)
{
    tvtest::NoPrinterScope noPrinter;
    tvtest::PromptScope prompts;
    auto report = numbersReport(2);
    report->setCaption("Numbers \\ FY 2003-04");
    report->setWindowSize({740, 520});
    int previewPages = -1;
    QPageLayout::Orientation previewOrientation = QPageLayout::Portrait;
    QSize size;
    prompts->queueDialog([&](QDialog& dialog) {
        auto* widget = dialog.findChild<QPrintPreviewWidget*>();
        if (!widget)
            return int(QDialog::Rejected);
        widget->updatePreview();
        previewPages = widget->pageCount();
        previewOrientation = widget->orientation();
        size = dialog.size();
        if (auto* print = dialog.findChild<QAction*>("actionPrint"))
            print->trigger();
        return int(QDialog::Rejected);
    });
    report->Show();
    ASSERT_EQ(prompts->dialogsShown, QStringList{ReportOutput::previewObjectName()});
    EXPECT_EQ(previewPages, 4);  // landscape holds fewer rows a page than portrait (3 pages)
    EXPECT_EQ(previewOrientation, QPageLayout::Landscape);
    EXPECT_EQ(size, QSize(740, 520));
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].text, noPrinterMessage());
}

TEST(ReportOutput, PreviewSavesAsPdf)
{
    tvtest::NoPrinterScope noPrinter;
    tvtest::PromptScope prompts;
    QTemporaryDir dir;
    const QString path = dir.filePath("saved.pdf");
    prompts->queueDialog([&](QDialog& dialog) {
        if (auto* save = dialog.findChild<QAction*>("actionSavePdf"))
            save->trigger();
        return int(QDialog::Rejected);
    });
    prompts->queueDialog([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!files)
            return int(QDialog::Rejected);
        files->setOption(QFileDialog::DontUseNativeDialog);
        files->selectFile(path);
        return int(QDialog::Accepted);
    });
    numbersReport(1)->Show();
    EXPECT_EQ(prompts->dialogsShown, (QStringList{ReportOutput::previewObjectName(), "SavePdfDialog"}));
    EXPECT_TRUE(run("pdftotext", {path, "-"}).contains("Numbers Report 0A1B2C3D"));
}
