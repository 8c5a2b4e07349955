#include "printing/ReportRenderer.h"

#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "core/Utilities.h"
#include "printing/ReportModel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QLineEdit>
#include <QComboBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPrintPreviewWidget>
#include <QToolButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>

namespace tv::report {

// ---- painting ----

namespace {

bool sameFont(const FontSpec& a, const FontSpec& b)
{
    return a.pointSize == b.pointSize && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.fixedPitch == b.fixedPitch && a.family == b.family;
}

// The fonts of a job, made once: a report uses a handful, over thousands of items.
const QFont& fontFor(const FontSpec& spec)
{
    thread_local std::vector<std::pair<FontSpec, QFont>> made;
    for (const auto& [s, f] : made)
        if (sameFont(s, spec))
            return f;
    if (made.size() >= 64)
        made.clear();
    made.emplace_back(spec, ReportEngine::qfont(spec));
    return made.back().second;
}

// What the painter holds: an item sets only what differs from the item before it, so a page of
// many items in few styles does not repeat the same state into the job.
class PainterState {
public:
    explicit PainterState(QPainter& painter) : m_painter(painter) { m_painter.setBrush(Qt::NoBrush); }
    ~PainterState()
    {
        if (!m_clip.isNull())
            m_painter.setClipping(false);
    }

    void pen(const QPen& pen)
    {
        if (m_hasPen && pen == m_pen)
            return;
        m_painter.setPen(pen);
        m_pen = pen;
        m_hasPen = true;
    }
    void font(const FontSpec& spec)
    {
        if (m_hasFont && sameFont(spec, m_font))
            return;
        m_painter.setFont(fontFor(spec));
        m_font = spec;
        m_hasFont = true;
    }
    // A null rectangle: no clip.
    void clip(const QRect& rect)
    {
        if (rect == m_clip)
            return;
        if (rect.isNull())
            m_painter.setClipping(false);
        else
            m_painter.setClipRect(rect, Qt::ReplaceClip);
        m_clip = rect;
    }

private:
    QPainter& m_painter;
    QPen m_pen;
    bool m_hasPen = false;
    FontSpec m_font;
    bool m_hasFont = false;
    QRect m_clip;
};

// The back colour and border that a text box and a rectangle both have.
void paintBox(QPainter& painter, PainterState& state, const DrawnItem& it)
{
    if (it.backColor.isValid())
        painter.fillRect(it.rect, it.backColor);
    if (it.borderColor.isValid() && it.borderWidth > 0) {
        state.pen(QPen(it.borderColor, it.borderWidth));
        painter.drawRect(it.rect);
    }
}

} // namespace

QPageLayout ReportRenderer::pageLayout(const PageModel& model)
{
    return QPageLayout(model.page.size, model.page.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

void ReportRenderer::paintPage(QPainter& painter, const PageModel& model, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= model.pageCount())
        return;
    PainterState state(painter);
    for (const DrawnItem& it : model.pages[pageIndex].items) {
        state.clip(it.clip);
        switch (it.kind) {
        case DrawnItem::Kind::Text: {
            paintBox(painter, state, it);
            if (it.text.isEmpty())
                break;
            state.font(it.font);
            state.pen(QPen(it.foreColor));
            painter.drawText(it.rect, ReportEngine::textFlags(it.alignment, it.wordWrap), it.text);
            break;
        }
        case DrawnItem::Kind::Line:
            state.pen(QPen(it.borderColor.isValid() ? it.borderColor : QColor(Qt::black), std::max(1, it.borderWidth),
                           Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(it.rect.topLeft(), QPoint(it.rect.left() + it.rect.width(),
                                                       it.rect.top() + it.rect.height()));
            break;
        case DrawnItem::Kind::Rect:
            paintBox(painter, state, it);
            break;
        case DrawnItem::Kind::Image:
            if (!it.image.isNull())
                painter.drawImage(QRectF(it.rect), it.image);
            break;
        }
    }
}

namespace {
void scaleToTwips(QPainter& painter, const QPaintDevice& device)
{
    painter.scale(device.logicalDpiX() / double(kTwipsPerInch), device.logicalDpiY() / double(kTwipsPerInch));
}

// Paints a model's pages on a device whose painter already stands on a fresh page.
bool paintPages(QPainter& painter, QPagedPaintDevice& device, const PageModel& model)
{
    for (int i = 0; i < model.pageCount(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        painter.save();
        scaleToTwips(painter, device);
        ReportRenderer::paintPage(painter, model, i);
        painter.restore();
    }
    return true;
}
} // namespace

void ReportRenderer::paintAll(QPainter& painter, QPagedPaintDevice& device, const PageModel& model)
{
    paintPages(painter, device, model);
}

QImage ReportRenderer::renderPage(const PageModel& model, int pageNumber, int dpi)
{
    const QSize paper = model.page.paperTwips();
    QImage image(paper.width() * dpi / kTwipsPerInch, paper.height() * dpi / kTwipsPerInch, QImage::Format_RGB32);
    const int dotsPerMeter = int(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scaleToTwips(painter, image);
    paintPage(painter, model, pageNumber - 1);
    return image;
}

// ---- printers ----

namespace {
ReportOutput::PrinterHooks& hooks()
{
    static ReportOutput::PrinterHooks h;
    return h;
}

std::function<void(const PageModel&, ReportOutput::Kind)>& observer()
{
    static std::function<void(const PageModel&, ReportOutput::Kind)> o;
    return o;
}

void tell(const PageModel& model, ReportOutput::Kind kind)
{
    if (observer())
        observer()(model, kind);
}

OutputResult failure(const QString& text, bool noPrinter = false)
{
    OutputResult r;
    r.ok = false;
    r.noPrinter = noPrinter;
    r.error = text;
    return r;
}

QString titleOf(const PageModel& model)
{
    return model.caption.isEmpty() ? model.reportName : model.caption;
}

// One job on a printer or a PDF file: reports are added page after page, each with its own
// paper and orientation; fonts go into the job once. A printer gets its own layout back at the
// end, so one job's orientation never carries into the next.
class OutputJob {
public:
    // A job on the printer.
    OutputJob(QPrinter& printer, const QString& title) : m_printer(&printer), m_device(&printer), m_title(title) {}
    // A job written to a PDF file.
    OutputJob(const QString& pdfPath, const QString& title) : m_path(pdfPath), m_title(title) {}
    ~OutputJob() { end(); }

    OutputResult add(const PageModel& model)
    {
        if (model.pageCount() == 0)
            return {};
        const QPageLayout layout = ReportRenderer::pageLayout(model);
        if (!m_painter.isActive()) {
            if (m_started)
                return failure(QStringLiteral("The print job %1 has ended.").arg(m_title));
            m_started = true;
            if (m_printer) {
                m_previousLayout = m_printer->pageLayout();
                m_previousFullPage = m_printer->fullPage();
                m_previousName = m_printer->docName();
                m_restore = true;
                m_printer->setFullPage(true);
                m_printer->setPageLayout(layout);
                m_printer->setDocName(m_title);
            } else {
                m_writer = std::make_unique<QPdfWriter>(m_path);
                m_writer->setResolution(1200);
                m_writer->setPageLayout(layout);
                m_writer->setTitle(m_title);
                m_writer->setCreator(tv::programTitle());
                m_device = m_writer.get();
            }
            if (!m_painter.begin(m_device))
                return m_printer ? failure(QStringLiteral("The printer %1 could not start the report %2.")
                                               .arg(m_printer->printerName(), model.reportName))
                                 : failure(QStringLiteral("The file %1 could not be written.").arg(m_path));
        } else {
            if (!(m_device->pageLayout() == layout))
                m_device->setPageLayout(layout);
            if (!m_device->newPage())
                return failure(QStringLiteral("The report %1 could not be added to the print job.").arg(model.reportName));
        }
        if (!paintPages(m_painter, *m_device, model))
            return failure(QStringLiteral("The report %1 could not be added to the print job.").arg(model.reportName));
        return {};
    }

    OutputResult end()
    {
        OutputResult result;
        if (m_painter.isActive() && !m_painter.end())
            result = m_printer ? failure(QStringLiteral("The printer %1 could not finish the job %2.")
                                             .arg(m_printer->printerName(), m_title))
                               : failure(QStringLiteral("The file %1 could not be written.").arg(m_path));
        if (m_restore) {
            m_restore = false;
            m_printer->setFullPage(m_previousFullPage);
            m_printer->setPageLayout(m_previousLayout);
            m_printer->setDocName(m_previousName);
        }
        return result;
    }

private:
    QPrinter* m_printer = nullptr;
    QPagedPaintDevice* m_device = nullptr;
    std::unique_ptr<QPdfWriter> m_writer;
    QString m_path;
    QString m_title;
    QPainter m_painter;
    bool m_started = false;
    bool m_restore = false;
    QPageLayout m_previousLayout;
    bool m_previousFullPage = false;
    QString m_previousName;
};

PrintRun*& currentRun()
{
    static PrintRun* run = nullptr;
    return run;
}

OutputResult writeModels(const std::vector<PageModel>& models, const QString& path, const QString& title)
{
    if (path.isEmpty())
        return failure(QStringLiteral("No file name was given for the PDF file."));
    OutputJob job(path, title);
    for (const PageModel& m : models) {
        const OutputResult r = job.add(m);
        if (!r.ok)
            return r;
    }
    return job.end();
}

OutputResult printModels(const std::vector<PageModel>& models, const QString& title)
{
    QPrinter* printer = ReportOutput::printerAvailable() ? ReportOutput::defaultPrinter() : nullptr;
    if (!printer)
        return failure(QStringLiteral("No printer is installed."), true);
    OutputJob job(*printer, title);
    for (const PageModel& m : models) {
        const OutputResult r = job.add(m);
        if (!r.ok)
            return r;
    }
    return job.end();
}

// Qt's preview leaves its boxes and its page view unnamed, its zoom box named by the zoom it
// shows (a screen reader heard "126.2%, combo box"), and its tool bar out of reach of Tab. A tool
// button reads its tip as its description after its name: a tip that repeats the name ("Save as
// PDF (Ctrl+S)") said the name twice, so the description keeps only what the tip adds.
void nameForScreenReaders(QPrintPreviewDialog& dialog)
{
    for (QComboBox* zoom : dialog.findChildren<QComboBox*>()) {
        zoom->setAccessibleName(QStringLiteral("Zoom"));
        if (zoom->lineEdit())
            zoom->lineEdit()->setAccessibleName(QStringLiteral("Zoom"));
    }
    for (QLineEdit* box : dialog.findChildren<QLineEdit*>())
        if (box->accessibleName().isEmpty())
            box->setAccessibleName(QStringLiteral("Page number"));
    // Its tool bar's buttons take no focus and most have no key: each becomes a Tab stop.
    for (QToolBar* bar : dialog.findChildren<QToolBar*>())
        for (QToolButton* button : bar->findChildren<QToolButton*>()) {
            QAction* action = button->defaultAction();
            if (!action)
                continue;
            button->setFocusPolicy(Qt::TabFocus);
            const QString name = action->iconText().remove(QLatin1Char('&')).simplified();
            QString tip = action->toolTip().simplified();
            if (tip.startsWith(name, Qt::CaseInsensitive)) {
                tip = tip.mid(name.size()).trimmed();
                if (tip.startsWith(QLatin1Char('(')) && tip.endsWith(QLatin1Char(')')))
                    tip = tip.mid(1, tip.size() - 2).trimmed();
            }
            // Said by the name already: kept, so that the tip is not read in its place.
            button->setAccessibleDescription(tip.isEmpty() ? name : tip);
        }
    for (QPrintPreviewWidget* pages : dialog.findChildren<QPrintPreviewWidget*>()) {
        pages->setAccessibleName(QStringLiteral("Pages"));
        for (QWidget* view : pages->findChildren<QWidget*>())
            if (view->focusPolicy() != Qt::NoFocus && view->accessibleName().isEmpty())
                view->setAccessibleName(QStringLiteral("Page view"));
    }
}

// The preview of one run's pages. Without a printer it offers only "Save as PDF".
int previewModels(const std::vector<PageModel>& models, const QString& title, Report* owner)
{
    if (models.empty())
        return QDialog::Rejected;
    const PageModel& first = models.front();
    // The preview draws on a printer of its own, laid out for this job only.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setFullPage(true);
    printer.setPageLayout(ReportRenderer::pageLayout(first));
    printer.setDocName(title);

    QPrintPreviewDialog dialog(&printer);
    dialog.setObjectName(ReportOutput::previewObjectName());
    dialog.setWindowTitle(title);
    // Readable at once: most of the screen, the page as wide as the window.
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        dialog.resize(area.size() * 9 / 10);
    } else if (!first.windowSize.isEmpty()) {
        dialog.resize(first.windowSize);
    }
    // Through the dialog's own action, so that its tool bar shows the zoom it has.
    bool fitted = false;
    for (QAction* action : dialog.findChildren<QAction*>())
        if (!fitted && action->objectName() == QLatin1String("fitWidthAction")) {
            action->trigger();
            fitted = true;
        }
    if (auto* pages = dialog.findChild<QPrintPreviewWidget*>(); pages && !fitted)
        pages->fitToWidth();
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&models](QPrinter* target) {
        QPainter painter(target);
        bool firstPage = true;
        for (const PageModel& m : models) {
            if (m.pageCount() == 0)
                continue;
            if (!firstPage)
                target->newPage();
            firstPage = false;
            paintPages(painter, *target, m);
        }
    });

    // Printing from the preview goes to the program's printer, as a direct print would; the
    // preview's page set-up is not offered, since the layout belongs to the report.
    const bool hasPrinter = ReportOutput::printerAvailable();
    QToolBar* toolbar = dialog.findChild<QToolBar*>();
    QAction* printItem = nullptr;
    for (QAction* action : dialog.findChildren<QAction*>()) {
        const QString text = action->text().remove(QLatin1Char('&'));
        if (text.compare(QLatin1String("Page setup"), Qt::CaseInsensitive) == 0) {
            action->setVisible(false);
        } else if (text.compare(QLatin1String("Print"), Qt::CaseInsensitive) == 0) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            action->setObjectName(QStringLiteral("actionPrint"));
            printItem = action;
            QObject::connect(action, &QAction::triggered, &dialog, [&models, &title, owner] {
                const OutputResult r = printModels(models, title);
                if (!r.ok) {
                    if (owner)
                        owner->raiseOutputError(r.error, r.noPrinter);
                    else
                        tv::showMessage(r.noPrinter ? noPrinterMessage() : r.error);
                }
            });
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
            action->setToolTip(QObject::tr("Print (Ctrl+P)"));
            // Without a printer the pages are saved as PDF instead.
            action->setVisible(hasPrinter);
        }
    }
    auto* savePdf = new QAction(QObject::tr("Save as PDF"), &dialog);
    savePdf->setObjectName(QStringLiteral("actionSavePdf"));
    // Keys of their own, and Tab reaches them (a tool bar's buttons take no focus by themselves).
    // Without a printer Ctrl+P saves the pages too, as every print then offers a PDF instead.
    QList<QKeySequence> saveKeys{QKeySequence(Qt::CTRL | Qt::Key_S)};
    if (!hasPrinter)
        saveKeys << QKeySequence(Qt::CTRL | Qt::Key_P);
    savePdf->setShortcuts(saveKeys);
    savePdf->setToolTip(QObject::tr("Save as PDF (Ctrl+S)"));
    if (toolbar)
        toolbar->addAction(savePdf);
    nameForScreenReaders(dialog);
    // The focus opens on what the preview is for, a button a reader names (Qt left it on the
    // page view's panel): the print where there is a printer, else the PDF.
    if (toolbar)
        if (QWidget* first = toolbar->widgetForAction(hasPrinter && printItem ? printItem : savePdf))
            QTimer::singleShot(0, first, [first] { first->setFocus(Qt::OtherFocusReason); });
    QObject::connect(savePdf, &QAction::triggered, &dialog, [&models, &title, &dialog] {
        const QString path = ReportOutput::askPdfPath(title);
        if (path.isEmpty())
            return;
        const OutputResult r = writeModels(models, path, title);
        if (!r.ok)
            tv::showMessage(r.error, tv::PromptIcon::Critical);
    });
    return tv::PromptService::instance().execDialog(dialog);
}
} // namespace

void ReportOutput::setPrinterHooks(PrinterHooks h)
{
    hooks() = std::move(h);
}

void ReportOutput::resetPrinterHooks()
{
    hooks() = {};
}

bool ReportOutput::printerAvailable()
{
    if (hooks().available)
        return hooks().available();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QPrinter* ReportOutput::defaultPrinter()
{
    if (hooks().defaultPrinter)
        return hooks().defaultPrinter();
    return &tv::programPrinter();
}

void ReportOutput::setObserver(std::function<void(const PageModel&, Kind)> o)
{
    observer() = std::move(o);
}

QString ReportOutput::previewObjectName()
{
    return QStringLiteral("ReportPreview");
}

OutputResult ReportOutput::printDirect(const PageModel& model)
{
    // The run tells the observer when the pages go out: what a retry took back never does.
    if (PrintRun* run = PrintRun::current())
        return run->add(model);
    // A print of its own is a run of one report: on the printer, or without one in the preview.
    PrintRun run(titleOf(model));
    const OutputResult added = run.add(model);
    const OutputResult finished = run.finish();
    return added.ok ? finished : added;
}

OutputResult ReportOutput::writePdf(const PageModel& model, const QString& path)
{
    if (path.isEmpty())
        return failure(QStringLiteral("No file name was given for the PDF file."));
    tell(model, Kind::Pdf);
    return writeModels({model}, path, titleOf(model));
}

int ReportOutput::showPreview(const PageModel& model, Report* owner)
{
    tell(model, Kind::Preview);
    return previewModels({model}, titleOf(model), owner);
}

int ReportOutput::showPreview(const std::vector<PageModel>& models, const QString& title, Report* owner)
{
    for (const PageModel& m : models)
        tell(m, Kind::Preview);
    return previewModels(models, title, owner);
}

QString ReportOutput::pdfFolderSetting()
{
    return QStringLiteral("PdfFolder");
}

QString ReportOutput::askPdfPath(const QString& title)
{
    // A run disables the main window while it lasts; the dialog must not inherit that.
    QWidget* parent = QApplication::activeWindow();
    if (parent && !parent->isEnabled())
        parent = nullptr;
    QString folder = tv::SettingsStore::get(pdfFolderSetting());
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog files(parent, QObject::tr("Save as PDF"), folder);
    files.setObjectName(QStringLiteral("SavePdfDialog"));
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setNameFilter(QObject::tr("PDF files (*.pdf)"));
    files.setDefaultSuffix(QStringLiteral("pdf"));
    QString name = title;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _.-]+")), QStringLiteral(" "));
    name = name.simplified();
    if (!name.isEmpty())
        files.selectFile(name + QStringLiteral(".pdf"));
    if (tv::PromptService::instance().execDialog(files) != QDialog::Accepted || files.selectedFiles().isEmpty())
        return {};
    const QString path = files.selectedFiles().constFirst();
    tv::SettingsStore::save(pdfFolderSetting(), QFileInfo(path).absolutePath());
    return path;
}

// ---- print runs ----

std::unique_ptr<PrintRun> PrintRun::open(const QString& title)
{
    std::unique_ptr<PrintRun> run(new PrintRun(title, QString(), false));
    run->m_askPdf = !run->m_joined && !ReportOutput::printerAvailable();
    return run;
}

PrintRun::PrintRun(const QString& title) : PrintRun(title, QString(), true) {}

PrintRun::PrintRun(const QString& title, const QString& pdfPath) : PrintRun(title, pdfPath, false) {}

PrintRun::PrintRun(const QString& title, const QString& pdfPath, bool preview)
    : m_title(title), m_pdfPath(pdfPath), m_preview(preview)
{
    m_outer = currentRun();
    m_joined = m_outer != nullptr;
    if (!m_joined)
        currentRun() = this;
}

PrintRun::~PrintRun()
{
    // A run left by a failure prints nothing: what it held goes out only when it is tried again.
    if (std::uncaught_exceptions() > m_uncaught) {
        m_finished = true;
        m_models.clear();
        m_pages = 0;
        if (!m_joined)
            currentRun() = nullptr;
        return;
    }
    finish();
}

PrintRun* PrintRun::current()
{
    return currentRun();
}

OutputResult PrintRun::add(const PageModel& model)
{
    if (m_joined)
        return m_outer->add(model);
    if (m_finished)
        return failure(QStringLiteral("The print job %1 has ended.").arg(m_title));
    if (model.pageCount() == 0)
        return {};
    if (m_askPdf && m_pdfPath.isEmpty() && !m_cancelled) {
        m_pdfPath = ReportOutput::askPdfPath(m_title);
        m_cancelled = m_pdfPath.isEmpty();
    }
    if (m_cancelled) {
        OutputResult r = failure(QStringLiteral("No PDF file was chosen: nothing was printed."));
        r.cancelled = true;
        return r;
    }
    if (m_pdfPath.isEmpty() && !m_preview && !ReportOutput::printerAvailable())
        return failure(QStringLiteral("No printer is installed."), true);
    m_models.push_back(model);
    m_pages += model.pageCount();
    return {};
}

qsizetype PrintRun::mark() const
{
    if (m_joined)
        return m_outer->mark();
    return qsizetype(m_models.size());
}

void PrintRun::rewind(qsizetype mark)
{
    if (m_joined) {
        m_outer->rewind(mark);
        return;
    }
    if (m_finished)
        return;
    while (qsizetype(m_models.size()) > std::max<qsizetype>(0, mark)) {
        m_pages -= m_models.back().pageCount();
        m_models.pop_back();
    }
}

OutputResult PrintRun::finish()
{
    if (m_finished)
        return {};
    m_finished = true;
    if (m_joined)
        return {};
    currentRun() = nullptr;
    const std::vector<PageModel> models = std::move(m_models);
    m_models.clear();
    OutputResult result;
    if (m_cancelled) {
        result = failure(QStringLiteral("No PDF file was chosen: nothing was printed."));
        result.cancelled = true;
        result.pages = 0;
        m_pages = 0;
        return result;
    }
    for (const PageModel& m : models)
        tell(m, ReportOutput::Kind::Print);
    if (models.empty()) {
        result.pages = 0;
        return result;
    }
    if (!m_pdfPath.isEmpty())
        result = writeModels(models, m_pdfPath, m_title);
    else if (ReportOutput::printerAvailable())
        result = printModels(models, m_title);
    else
        previewModels(models, m_title, nullptr);
    if (!result.ok)
        m_pages = 0;
    result.pages = m_pages;
    return result;
}

} // namespace tv::report
