#pragma once

#include "printing/ReportEngine.h"

#include <QImage>
#include <QPageLayout>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace tv::report {

class Report;

// Paints a page model. Model units stay twips up to here: the painter is scaled so that one
// unit is one twip with the origin at the paper's top-left corner.
class ReportRenderer {
public:
    // The job's page layout: the model's paper and orientation, no device margins (the model
    // carries its own).
    static QPageLayout pageLayout(const PageModel& model);
    // Paints one page (0-based) on a painter already scaled to twips.
    static void paintPage(QPainter& painter, const PageModel& model, int pageIndex);
    // Paints every page on a paged device that the painter is active on, a new page between.
    static void paintAll(QPainter& painter, QPagedPaintDevice& device, const PageModel& model);
    // One page (1-based) as an image, for looking at a layout.
    static QImage renderPage(const PageModel& model, int pageNumber, int dpi = 60);
};

struct OutputResult {
    bool ok = true;
    bool noPrinter = false;
    bool cancelled = false;  // the user chose no PDF file: nothing is written, and nothing more is said
    QString error;
    int pages = -1;  // a run's finish: the pages that went out; -1 where no run counted them
};

// The three outputs of a report run. No dialogs of their own but the preview window; a
// failure comes back as a result for the report's error event.
class ReportOutput {
public:
    // Every page on the default printer without a print dialog. The orientation is set for
    // this job only: the printer's own layout is put back afterwards.
    static OutputResult printDirect(const PageModel& model);
    static OutputResult writePdf(const PageModel& model, const QString& path);
    // The modal preview (through the prompt service), with print and save-as-PDF commands.
    // `owner` receives the error event of a print from the preview; may be null.
    static int showPreview(const PageModel& model, Report* owner);
    // The same over the pages of several models in turn, titled `title`.
    static int showPreview(const std::vector<PageModel>& models, const QString& title, Report* owner);
    // Asks (through the prompt service) for the name of a PDF file to write; empty when cancelled.
    // The dialog starts in the folder last chosen, at first in the user's documents folder.
    static QString askPdfPath(const QString& title);
    // The settings key of the folder last chosen.
    static QString pdfFolderSetting();

    // The printers the runs use: by default the program's printer (tv::programPrinter), where
    // the printer set-up dialog's choice lives; tests install their own.
    struct PrinterHooks {
        std::function<bool()> available;         // is any printer installed
        std::function<QPrinter*()> defaultPrinter;  // the printer a direct print goes to
    };
    static void setPrinterHooks(PrinterHooks hooks);
    static void resetPrinterHooks();
    static bool printerAvailable();
    static QPrinter* defaultPrinter();

    // Object name of the preview dialog, for tests.
    static QString previewObjectName();

    // Told of every page model that goes out, before it is printed, previewed or written;
    // tests read what a run produced through it.
    enum class Kind { Print, Preview, Pdf };
    static void setObserver(std::function<void(const PageModel&, Kind)> observer);
};

// One print run is one print job: every report printed directly while a run is open goes into
// it, one spool job on the printer with the fonts embedded once. Without a printer, the run's
// pages go into one PDF file that the user chose (a batch) or into one preview, from which they
// can be saved as PDF (a print from a screen). A run opened while another is open joins it.
class PrintRun {
public:
    // A batch run. Without a printer it asks for the PDF file when its first page comes, so a run
    // that prints nothing asks nothing; when the user cancels that choice, the run's reports
    // are not printed (their adds answer `cancelled`) and its finish says so.
    static std::unique_ptr<PrintRun> open(const QString& title);
    // A run whose pages go to the printer, or without one to a preview.
    explicit PrintRun(const QString& title);
    // A run written to the PDF file `pdfPath` whether a printer is installed or not.
    PrintRun(const QString& title, const QString& pdfPath);
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    // The open run that direct prints go to, or null.
    static PrintRun* current();

    // Adds a report's pages to the job. They go out when the run finishes, so that a step tried
    // again can take back what it added before.
    OutputResult add(const PageModel& model);
    // Where the run stands (the reports it holds), and the way back to it: the reports added
    // since the mark are not printed.
    qsizetype mark() const;
    void rewind(qsizetype mark);
    // Ends the job: prints the pages, writes the file or shows the preview. Done once; the
    // destructor finishes a run that was not, unless an exception is leaving it: then nothing
    // it holds goes out. Its result says how many pages went out.
    OutputResult finish();

    // The pages the run holds, and once finished the pages that went out.
    int pageCount() const { return m_pages; }
    QString pdfPath() const { return m_pdfPath; }

private:
    PrintRun(const QString& title, const QString& pdfPath, bool preview);

    QString m_title;
    QString m_pdfPath;
    bool m_preview = false;
    bool m_askPdf = false;     // without a printer: ask for the file at the first page
    bool m_cancelled = false;  // the user chose no file
    bool m_joined = false;  // opened inside another run: adds go to that one
    bool m_finished = false;
    int m_pages = 0;
    std::vector<PageModel> m_models;
    PrintRun* m_outer = nullptr;
    int m_uncaught = std::uncaught_exceptions();
};

} // namespace tv::report
