/*
 * Prints, previews and exports a small generated report, then checks the result from outside: the
 * PDF is read back with the command-line tools pdfinfo, pdftotext and pdffonts, which must be on
 * the path. The same fixture report is used throughout, so the expected page counts recur: 120
 * rows make 3 portrait or 4 landscape pages, and 10 rows make 1. Scope objects set up a printer,
 * the lack of one, or scripted dialog answers, and they have to exist before the print call they
 * influence. Handlers queued on the prompts run while the dialog is open, so they write what they
 * see into local variables that are checked after the call returns.
 */
#include "PrintingTestSupport.h"

#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "printing/ReportModel.h"
#include "printing/ReportRenderer.h"
#include "support/UserSteps.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QFileDialog>
#include <QPaintEngine>
#include <QPainter>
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

// Builds a one-column recordset holding 1 to count in ascending order, so the last value also
// tells how many rows there are. A count of 0 gives a recordset with the column but no rows.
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

// Orientation 1 is portrait and 2 is landscape. The page counts in the tests depend on the section
// heights and the default row count here, so changing either means working out 3, 4 and 1 again.
// The caller owns the report.
std::unique_ptr<Report> numbersReport(int orientation, int rows = 120)
{
    auto r = std::make_unique<Report>("rptNumbers");
    r->setOrientation(orientation);
    r->addSection(SectionKind::PageHeader, "Section1", 400)
        .addLabel("lblFormName", {0, 0, 8000, 300}, "Numbers Report 0A1B2C3D");
    // The format gives two decimals, so row 1 prints as 1.00 and row 120 as 120.00; the tests
    // search the extracted text for these strings.
    r->addSection(SectionKind::Detail, "Section3", 300).addField("txtN", {0, 0, 3000, 250}, "N", "#,##0.00");
    // The footer proves that both page fields are filled in: on the second of three pages it reads
    // "Page 2 of 3", which needs the total to be known before that page is drawn.
    r->addSection(SectionKind::PageFooter, "Sec45", 300).addLabel("Label1", {0, 0, 8000, 250}, "Page %p of %P");
    r->setDataSource(numbers(rows));
    return r;
}

// Runs a tool to its end and returns its standard output. A tool that cannot start or takes longer
// than 30 seconds gives an empty string, so a check that looks for text then fails instead of
// hanging. The exit code and the error output are not looked at.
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
    // Limiting pdfinfo to one page with -f and -l makes it print a size line carrying that page's
    // number, which the pattern below relies on. In a run of mixed orientations each page can thus
    // be asked about separately.
    const QString info = run("pdfinfo", {"-f", QString::number(page), "-l", QString::number(page), path});
    const QRegularExpression re(QStringLiteral("Page\\s+%1 size:\\s+([0-9.]+) x ([0-9.]+)").arg(page));
    const auto m = re.match(info);
    // A fatal assertion cannot be used in a function that returns a value, so execution goes on
    // after a mismatch. Both captures are then empty, convert to 0, and the function returns false
    // with the failure already recorded.
    EXPECT_TRUE(m.hasMatch()) << info.toStdString();
    return m.captured(1).toDouble() > m.captured(2).toDouble();
}

} // namespace

TEST(ReportOutput, PdfOpensAndItsTextIsExtractable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("numbers.pdf");
    auto report = numbersReport(1);
    // The later checks all read this file, so the test stops here if the export fails and shows
    // the report's own error.
    ASSERT_TRUE(report->ExportPdf(path)) << report->lastError().toStdString();

    const QString text = run("pdftotext", {"-layout", path, "-"});
    EXPECT_TRUE(text.contains("Numbers Report 0A1B2C3D")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("Page 2 of 3"));
    EXPECT_TRUE(text.contains("1.00"));
    // 120.00 is the last row, so finding it shows that the detail rows run through to the final
    // page and are not cut off after the first.
    EXPECT_TRUE(text.contains("120.00"));
    EXPECT_FALSE(pdfIsLandscape(path));
    EXPECT_EQ(run("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+3")), true);
}

TEST(ReportOutput, LandscapeJobDoesNotTurnTheNextJob)
{
    {
        // PDF files: each job has its own writer.
        QTemporaryDir dir;
        // The landscape job has to come first: only then could its orientation carry over into the
        // portrait job that follows.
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
        // Checked between the two jobs, because the portrait job after it could otherwise hide a
        // printer left in landscape.
        EXPECT_EQ(printer.printer.pageLayout().orientation(), QPageLayout::Portrait);
        auto portrait = numbersReport(1);
        ASSERT_TRUE(portrait->PrintReport());
        // Output files are numbered from 1 in the order of the jobs, so file 1 is the landscape
        // report and file 2 the portrait one.
        EXPECT_TRUE(pdfIsLandscape(printer.file(1)));
        EXPECT_FALSE(pdfIsLandscape(printer.file(2)));
        EXPECT_TRUE(run("pdftotext", {printer.file(1), "-"}).contains("Page 1 of 4"));
    }
}

TEST(ReportOutput, PrintWithoutPrinterOffersThePreviewToSaveAsPdf)
{
    tvtest::NoPrinterScope noPrinter;
    tvtest::PromptScope prompts;
    QTemporaryDir dir;
    const QString path = dir.filePath("printed.pdf");
    // Both start values are ones the checks reject. If the dialog handler never runs, -1 pages and
    // an offered print action make the test fail instead of passing unnoticed.
    int previewPages = -1;
    bool printOffered = true;
    prompts->queueDialog([&](QDialog& dialog) {
        auto* widget = dialog.findChild<QPrintPreviewWidget*>();
        if (!widget)
            return int(QDialog::Rejected);
        // The preview widget asks for its pages when it is updated, so this call comes before the
        // page count is read.
        widget->updatePreview();
        previewPages = widget->pageCount();
        auto* print = dialog.findChild<QAction*>("actionPrint");
        // A missing print action and a hidden one both count as not offered.
        printOffered = print && print->isVisible();
        if (auto* save = dialog.findChild<QAction*>("actionSavePdf"))
            save->trigger();
        return int(QDialog::Rejected);
    });
    // Queued second because the save action triggered inside the preview handler opens the file
    // dialog while the preview is still up. The expected order of dialogs below is therefore
    // preview first, then save.
    tvtest::answerFileDialog(prompts.prompts(), path);
    auto report = numbersReport(1);
    // The preview itself is closed with Rejected, yet the print still counts as successful.
    EXPECT_TRUE(report->PrintReport()) << report->lastError().toStdString();
    EXPECT_EQ(prompts->dialogsShown, (QStringList{ReportOutput::previewObjectName(), "SavePdfDialog"}));
    EXPECT_TRUE(prompts->asked.isEmpty());
    EXPECT_EQ(previewPages, 3);
    EXPECT_FALSE(printOffered);  // nothing to print on: the pages are saved instead
    EXPECT_TRUE(run("pdftotext", {path, "-"}).contains("Page 3 of 3"));
}

TEST(ReportOutput, ThePrinterMessageNamesThisPlatformsPrinterSettings)
{
    // The first line ends in a carriage return and line feed, and the comparison includes both.
    EXPECT_TRUE(noPrinterMessage().startsWith("Cannot print due to a problem with the current printer setup.\r\n"));
    EXPECT_FALSE(noPrinterMessage().contains("Windows"));
    EXPECT_TRUE(noPrinterMessage().contains("*Check the printer by printing a test page from the system's printer settings."));
}

TEST(ReportOutput, PreviewWorksWithoutPrinterAndOffersNoPrint)
{
    tvtest::NoPrinterScope noPrinter;
    tvtest::PromptScope prompts;
    auto report = numbersReport(2);
    report->setCaption("Numbers \\ FY 2003-04");
    report->setWindowSize({740, 520});
    int previewPages = -1;
    // Portrait is the opposite of what is expected, so an orientation that was never read cannot
    // pass as landscape.
    QPageLayout::Orientation previewOrientation = QPageLayout::Portrait;
    bool printOffered = true;
    prompts->queueDialog([&](QDialog& dialog) {
        auto* widget = dialog.findChild<QPrintPreviewWidget*>();
        if (!widget)
            return int(QDialog::Rejected);
        widget->updatePreview();
        previewPages = widget->pageCount();
        previewOrientation = widget->orientation();
        auto* print = dialog.findChild<QAction*>("actionPrint");
        printOffered = print && print->isVisible();
        return int(QDialog::Rejected);
    });
    report->Show();
    // Dialogs are logged by object name, so the caption set above does not affect this comparison.
    ASSERT_EQ(prompts->dialogsShown, QStringList{ReportOutput::previewObjectName()});
    EXPECT_EQ(previewPages, 4);  // landscape holds fewer rows a page than portrait (3 pages)
    EXPECT_EQ(previewOrientation, QPageLayout::Landscape);
    EXPECT_FALSE(printOffered);
    EXPECT_TRUE(prompts->asked.isEmpty());
}

TEST(ReportOutput, PreviewSavesAsPdf)
{
    // Covers saving from a preview opened by Show, whereas the print test above reaches the same
    // save action through PrintReport.
    tvtest::NoPrinterScope noPrinter;
    tvtest::PromptScope prompts;
    QTemporaryDir dir;
    const QString path = dir.filePath("saved.pdf");
    prompts->queueDialog([&](QDialog& dialog) {
        if (auto* save = dialog.findChild<QAction*>("actionSavePdf"))
            save->trigger();
        return int(QDialog::Rejected);
    });
    tvtest::answerFileDialog(prompts.prompts(), path);
    numbersReport(1)->Show();
    EXPECT_EQ(prompts->dialogsShown, (QStringList{ReportOutput::previewObjectName(), "SavePdfDialog"}));
    EXPECT_TRUE(run("pdftotext", {path, "-"}).contains("Numbers Report 0A1B2C3D"));
}

namespace {

// The fonts a PDF embeds, one line each ("name type encoding emb ..." after two heading lines).
QStringList pdfFonts(const QString& path)
{
    // Dropping empty parts removes the piece after the final line break, so each remaining entry
    // is a real line. With no output, or headings alone, the result is an empty list.
    QStringList lines = run("pdffonts", {path}).split('\n', Qt::SkipEmptyParts);
    return lines.mid(2);
}


} // namespace

// A run of several reports is one job: one spool job on the printer, each report on pages of its
// own orientation, fonts embedded once; the printer gets its own layout back at the end.
TEST(ReportOutput, APrintRunIsOneJob)
{
    tvtest::PdfPrinterScope printer;
    {
        PrintRun run("Run of three");
        // Reports are not given the run explicitly: PrintReport finds it through current(), so the
        // run must be registered as soon as it is constructed.
        ASSERT_EQ(PrintRun::current(), &run);
        for (int orientation : {1, 2, 1}) {
            // Each report is destroyed at the end of its loop pass, long before the run is
            // finished, so the run cannot depend on the report objects staying alive.
            auto r = numbersReport(orientation);
            ASSERT_TRUE(r->PrintReport()) << r->lastError().toStdString();
        }
        {
            // A run opened inside another joins it.
            PrintRun inner("Inner");
            // The inner run does not replace the outer one as current. Finishing it succeeds but
            // sends nothing, as the job count of 0 below shows.
            EXPECT_EQ(PrintRun::current(), &run);
            ASSERT_TRUE(numbersReport(1, 10)->PrintReport());
            EXPECT_TRUE(inner.finish().ok);
        }
        // The run holds its pages until it ends, so that a step tried again can take its back.
        EXPECT_EQ(printer.jobs, 0);
        // Finishing sends the held pages and unregisters the run, while its page count can still
        // be read afterwards.
        EXPECT_TRUE(run.finish().ok);
        EXPECT_EQ(PrintRun::current(), nullptr);
        // Three portrait pages, four landscape, three portrait and one from the inner run of 10
        // rows make 11.
        EXPECT_EQ(run.pageCount(), 3 + 4 + 3 + 1);
    }
    EXPECT_EQ(printer.jobs, 1);
    EXPECT_EQ(tvtest::pdfPageCount(printer.file(1)), 11);
    EXPECT_FALSE(pdfIsLandscape(printer.file(1), 1));
    // Pages 1 to 3 belong to the first report, 4 to 7 to the landscape one, and page 8 opens the
    // next portrait one. Pages 1, 4 and 8 are thus the first pages on either side of each change
    // of orientation.
    EXPECT_TRUE(pdfIsLandscape(printer.file(1), 4));
    EXPECT_FALSE(pdfIsLandscape(printer.file(1), 8));
    const QStringList fonts = pdfFonts(printer.file(1));
    // Without this stop an empty font list would satisfy the comparison of 0 with 0 below.
    ASSERT_FALSE(fonts.isEmpty());
    QStringList names;
    for (const QString& line : fonts)
        names << line.section(' ', 0, 0);
    // A font name listed twice shrinks the list here, so the sizes stay equal only when no name
    // repeats.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), fonts.size()) << run("pdffonts", {printer.file(1)}).toStdString();
    EXPECT_EQ(printer.printer.pageLayout().orientation(), QPageLayout::Portrait);
}

// A step tried again goes back to the run's mark: the reports it printed before are taken back, and
// only what the run holds when it ends goes out, once.
TEST(ReportOutput, ARunGoesBackToItsMark)
{
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    PrintRun run("Run with a retry");
    ASSERT_TRUE(numbersReport(1)->PrintReport());
    // Taken after the first report, so rewinding keeps that report's 3 pages and drops the 4 + 1
    // pages added later.
    const qsizetype mark = run.mark();
    ASSERT_TRUE(numbersReport(2)->PrintReport());
    ASSERT_TRUE(numbersReport(1, 10)->PrintReport());
    EXPECT_EQ(run.pageCount(), 3 + 4 + 1);
    run.rewind(mark);
    EXPECT_EQ(run.pageCount(), 3);
    // Printing again after the rewind shows that the run still accepts reports; the total becomes
    // 3 + 4 = 7.
    ASSERT_TRUE(numbersReport(2)->PrintReport());
    EXPECT_TRUE(captured.runs.empty()) << "nothing goes out before the run ends";
    const OutputResult finished = run.finish();
    EXPECT_TRUE(finished.ok);
    EXPECT_EQ(finished.pages, 3 + 4);
    // Two reports are left at the end, the kept one and the repeated one, though four were
    // printed. They still go out as a single job.
    EXPECT_EQ(captured.runs.size(), 2u);
    EXPECT_EQ(printer.jobs, 1);
    EXPECT_EQ(tvtest::pdfPageCount(printer.file(1)), 3 + 4);
    // Page 4 is the first page of the repeated landscape report, directly after the three kept
    // portrait pages.
    EXPECT_TRUE(pdfIsLandscape(printer.file(1), 4));
}

// Without a printer a batch asks for one PDF file when its first page comes and writes the whole
// run into it; a run that prints nothing asks nothing; a cancelled choice prints nothing, says
// nothing per report and ends as not completed.
TEST(ReportOutput, ABatchWithoutPrinterWritesOnePdfTheUserChose)
{
    tvtest::NoPrinterScope noPrinter;
    tvtest::PromptScope prompts;
    QTemporaryDir dir;
    // Settings go to a file in the temporary folder, so a folder remembered by the dialog does not
    // reach other tests. The store is pointed away from it at the end, before the folder is
    // removed.
    tv::SettingsStore::useFile(dir.filePath("settings.ini"));
    const QString path = dir.filePath("run.pdf");
    tvtest::answerFileDialog(prompts.prompts(), path);
    {
        const std::unique_ptr<PrintRun> run = PrintRun::open("Blank Reports");
        ASSERT_TRUE(run);
        EXPECT_TRUE(prompts->dialogsShown.isEmpty()) << "nothing has printed yet";
        for (int orientation : {1, 2})
            EXPECT_TRUE(numbersReport(orientation)->PrintReport());
        // The path is known once the first report has printed; the second report uses it without a
        // further dialog, as the single logged dialog shows.
        EXPECT_EQ(run->pdfPath(), path);
        EXPECT_TRUE(run->finish().ok);
    }
    EXPECT_EQ(prompts->dialogsShown, QStringList{"SavePdfDialog"});
    EXPECT_TRUE(prompts->asked.isEmpty());
    // Three portrait pages followed by four landscape ones, so page 4 is the first landscape page.
    EXPECT_EQ(tvtest::pdfPageCount(path), 7);
    EXPECT_TRUE(pdfIsLandscape(path, 4));

    // The log keeps growing over the test, so it is emptied to make the next check cover the
    // following run alone.
    prompts->dialogsShown.clear();
    {
        // Every report of the run found no rows: nothing went to it.
        const std::unique_ptr<PrintRun> run = PrintRun::open("Blank Reports");
        EXPECT_TRUE(run->finish().ok);
    }
    EXPECT_TRUE(prompts->dialogsShown.isEmpty());

    // One rejection is queued for two reports: the run has to remember the cancelled choice and
    // fail the second report without asking again.
    prompts->queueDialog([](QDialog&) { return int(QDialog::Rejected); });
    {
        const std::unique_ptr<PrintRun> run = PrintRun::open("Blank Reports");
        EXPECT_FALSE(numbersReport(1)->PrintReport());
        EXPECT_FALSE(numbersReport(2)->PrintReport());
        const OutputResult finished = run->finish();
        EXPECT_FALSE(finished.ok);
        // The separate flag lets a caller tell a user's cancel from an output error, since ok is
        // false here too.
        EXPECT_TRUE(finished.cancelled);
    }
    EXPECT_EQ(prompts->dialogsShown, QStringList{"SavePdfDialog"}) << "asked once";
    EXPECT_TRUE(prompts->asked.isEmpty()) << "no message per report";
    EXPECT_EQ(PrintRun::current(), nullptr);
    tv::SettingsStore::useFile(QString());
}

// The PDF dialog starts in the user's documents folder, then in the folder last chosen.
TEST(ReportOutput, ThePdfDialogStartsInTheDocumentsFolderThenInTheLastOneChosen)
{
    QTemporaryDir dir;
    tv::SettingsStore::useFile(dir.filePath("settings.ini"));
    // The user's folders as the desktop names them, here inside the test's folder.
    const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
    QDir(dir.path()).mkpath("config");
    QDir(dir.path()).mkpath("My Documents");
    QDir(dir.path()).mkpath("reports");
    {
        // The inner block closes the file, and so flushes it, before anything looks up the
        // documents folder. The folder name contains a space, which the quotes around the value
        // allow for.
        QFile dirs(dir.filePath("config/user-dirs.dirs"));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"%1\"\n").arg(dir.filePath("My Documents")).toUtf8());
    }
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
    tvtest::PromptScope prompts;
    QStringList startedIn;
    auto choose = [&](const QString& file) {
        // The file name is captured by value because the handler runs later, inside askPdfPath,
        // when the string passed to choose no longer exists. The list is captured by reference so
        // that entries from both dialogs collect in it.
        prompts->queueDialog([&startedIn, file](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            if (!files)
                return int(QDialog::Rejected);
            // With Qt's own dialog the directory can be read and a file selected from code.
            files->setOption(QFileDialog::DontUseNativeDialog);
            startedIn << QDir(files->directory()).absolutePath();
            if (file.isEmpty())
                return int(QDialog::Rejected);
            // The file does not exist yet; its folder was created above, and that folder is what
            // the next dialog should start in.
            files->selectFile(file);
            return int(QDialog::Accepted);
        });
    };
    choose(dir.filePath("reports/first.pdf"));
    EXPECT_EQ(ReportOutput::askPdfPath("Numbers"), dir.filePath("reports/first.pdf"));
    choose(QString());
    // A cancelled dialog returns an empty path and leaves the remembered folder as it was, which
    // the settings check below confirms.
    EXPECT_TRUE(ReportOutput::askPdfPath("Numbers").isEmpty());
    EXPECT_EQ(startedIn, (QStringList{dir.filePath("My Documents"), dir.filePath("reports")}));
    EXPECT_EQ(tv::SettingsStore::get(ReportOutput::pdfFolderSetting()), dir.filePath("reports"));

    // A null value means the variable was not set at all, which differs from set but empty, so it
    // is removed instead of being set to an empty string.
    if (previousConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previousConfig);
    tv::SettingsStore::useFile(QString());
}

// A preview opens readable: most of the screen, the page as wide as the window. The fault: it
// opened at 740 x 520 with the whole page shrunk into it.
TEST(ReportOutput, APreviewOpensAtMostOfTheScreenWithThePageFittedToTheWidth)
{
    tvtest::PromptScope prompts;
    // A default QSize is -1 by -1, so both size checks fail if the handler never runs; the zoom
    // mode likewise starts at a value the test rejects.
    QSize size;
    QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
    prompts->queueDialog([&](QDialog& dialog) {
        size = dialog.size();
        if (auto* pages = dialog.findChild<QPrintPreviewWidget*>())
            zoom = pages->zoomMode();
        return int(QDialog::Rejected);
    });
    numbersReport(1)->Show();
    const QSize screen = QApplication::primaryScreen()->availableGeometry().size();
    // Measured against the area left free by panels and docks. Multiplying before dividing keeps
    // the integer result exact to the pixel: a width of 1366 requires at least 1092.
    EXPECT_GE(size.width(), screen.width() * 8 / 10);
    EXPECT_GE(size.height(), screen.height() * 8 / 10);
    EXPECT_EQ(zoom, QPrintPreviewWidget::FitToWidth);
}

// A print from a screen without a printer: the run's reports come out in one preview.
TEST(ReportOutput, AScreenRunWithoutPrinterPreviewsAllItsReportsAtOnce)
{
    tvtest::NoPrinterScope noPrinter;
    tvtest::PromptScope prompts;
    int previewPages = -1;
    prompts->queueDialog([&](QDialog& dialog) {
        auto* widget = dialog.findChild<QPrintPreviewWidget*>();
        if (!widget)
            return int(QDialog::Rejected);
        widget->updatePreview();
        previewPages = widget->pageCount();
        return int(QDialog::Rejected);
    });
    {
        // A run built directly shows its preview at the end, unlike one from PrintRun::open, which
        // asks for a PDF file at the first page. No finish is called here, so leaving the block is
        // what brings up the preview.
        PrintRun run("Block grant");
        EXPECT_TRUE(numbersReport(1)->PrintReport());
        EXPECT_TRUE(numbersReport(1, 10)->PrintReport());
        EXPECT_TRUE(prompts->dialogsShown.isEmpty());
    }
    EXPECT_EQ(prompts->dialogsShown, QStringList{ReportOutput::previewObjectName()});
    // Three pages of the first report plus one of the 10-row report, all in the same preview.
    EXPECT_EQ(previewPages, 4);
}

namespace {

// A paint device that counts what its painter hands the engine.
class CountingEngine : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating operations itself, so text reaches
    // drawTextItem as text.
    CountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // QPainter passes the changes gathered since the last update as flags. One call adds at most 1
    // to each counter, however many clip flags it carries.
    void updateState(const QPaintEngineState& state) override
    {
        const QPaintEngine::DirtyFlags flags = state.state();
        fonts += (flags & QPaintEngine::DirtyFont) ? 1 : 0;
        pens += (flags & QPaintEngine::DirtyPen) ? 1 : 0;
        clips += (flags & (QPaintEngine::DirtyClipRegion | QPaintEngine::DirtyClipPath | QPaintEngine::DirtyClipEnabled)) ? 1 : 0;
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override { ++texts; }
    Type type() const override { return QPaintEngine::User; }
    int fonts = 0, pens = 0, clips = 0, texts = 0;
};

// Stands in for a letter page: 8500 by 11000 dots at 1000 dots per inch is 8.5 by 11 inches.
// Metrics not listed report 0.
class CountingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 8500;
        case PdmHeight: return 11000;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 1000;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        // Qt expects this ratio multiplied by its fixed scale factor, so returning the plain
        // factor means a ratio of 1.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }
    // Mutable because paintEngine is const but has to hand out a pointer through which the engine
    // is changed.
    mutable CountingEngine engine;
};

} // namespace

// A page of many items in few styles hands the job its font, pen and clip only when they change.
TEST(ReportOutput, RendererSetsStateOnlyWhenItChanges)
{
    // Forty rows still fit on one portrait page, so painting page 0 covers the whole report.
    const PageModel model = numbersReport(1, 40)->layout();
    ASSERT_EQ(model.pageCount(), 1);
    int items = 0;
    for (const DrawnItem& it : model.pages[0].items)
        items += it.kind == DrawnItem::Kind::Text ? 1 : 0;
    ASSERT_GE(items, 40);
    CountingDevice device;
    {
        // The block ends the painter before the counters are read and while the device still
        // exists.
        QPainter painter(&device);
        ReportRenderer::paintPage(painter, model, 0);
    }
    // One text call per text item shows that none was skipped, so the low counts below cannot come
    // from drawing less. Setting the font for each item would give at least 40 changes against the
    // 3 allowed.
    EXPECT_EQ(device.engine.texts, items);
    EXPECT_LE(device.engine.fonts, 3) << "of " << items << " items";
    EXPECT_LE(device.engine.pens, 3);
    EXPECT_LE(device.engine.clips, 2);
}
