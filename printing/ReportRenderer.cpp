#include "printing/ReportRenderer.h"

#include "core/PromptService.h"
#include "core/Utilities.h"
#include "printing/ReportModel.h"

#include <QAction>
#include <QFileDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>

namespace tv::report {

// ---- painting ----

namespace {

// The back colour and border that a text box and a rectangle both have.
void paintBox(QPainter& painter, const DrawnItem& it)
{
    if (it.backColor.isValid())
        painter.fillRect(it.rect, it.backColor);
    if (it.borderColor.isValid() && it.borderWidth > 0) {
        painter.setPen(QPen(it.borderColor, it.borderWidth));
        painter.setBrush(Qt::NoBrush);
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
    for (const DrawnItem& it : model.pages[pageIndex].items) {
        painter.save();
        if (!it.clip.isNull())
            painter.setClipRect(it.clip, Qt::IntersectClip);
        switch (it.kind) {
        case DrawnItem::Kind::Text: {
            paintBox(painter, it);
            painter.setFont(ReportEngine::qfont(it.font));
            painter.setPen(it.foreColor);
            painter.drawText(it.rect, ReportEngine::textFlags(it.alignment, it.wordWrap), it.text);
            break;
        }
        case DrawnItem::Kind::Line:
            painter.setPen(QPen(it.borderColor.isValid() ? it.borderColor : QColor(Qt::black),
                                std::max(1, it.borderWidth), Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(it.rect.topLeft(), QPoint(it.rect.left() + it.rect.width(),
                                                       it.rect.top() + it.rect.height()));
            break;
        case DrawnItem::Kind::Rect:
            paintBox(painter, it);
            break;
        case DrawnItem::Kind::Image:
            if (!it.image.isNull())
                painter.drawImage(QRectF(it.rect), it.image);
            break;
        }
        painter.restore();
    }
}

namespace {
void scaleToTwips(QPainter& painter, const QPaintDevice& device)
{
    painter.scale(device.logicalDpiX() / double(kTwipsPerInch), device.logicalDpiY() / double(kTwipsPerInch));
}
} // namespace

void ReportRenderer::paintAll(QPainter& painter, QPagedPaintDevice& device, const PageModel& model)
{
    for (int i = 0; i < model.pageCount(); ++i) {
        if (i > 0)
            device.newPage();
        painter.save();
        scaleToTwips(painter, device);
        paintPage(painter, model, i);
        painter.restore();
    }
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

// Paints the model on the printer with the model's layout, then gives the printer its own
// layout back, so one job's orientation never carries into the next.
OutputResult printOn(QPrinter& printer, const PageModel& model)
{
    const QPageLayout previous = printer.pageLayout();
    const bool previousFullPage = printer.fullPage();
    const QString previousName = printer.docName();
    struct Restore {
        QPrinter& p;
        QPageLayout layout;
        bool fullPage;
        QString name;
        ~Restore()
        {
            p.setFullPage(fullPage);
            p.setPageLayout(layout);
            p.setDocName(name);
        }
    } restore{printer, previous, previousFullPage, previousName};

    printer.setFullPage(true);
    printer.setPageLayout(ReportRenderer::pageLayout(model));
    printer.setDocName(model.caption.isEmpty() ? model.reportName : model.caption);
    QPainter painter;
    if (!painter.begin(&printer))
        return failure(QStringLiteral("The printer %1 could not start the report %2.")
                           .arg(printer.printerName(), model.reportName));
    ReportRenderer::paintAll(painter, printer, model);
    if (!painter.end())
        return failure(QStringLiteral("The printer %1 could not finish the report %2.")
                           .arg(printer.printerName(), model.reportName));
    return {};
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
    tell(model, Kind::Print);
    if (!printerAvailable())
        return failure(QStringLiteral("No printer is installed."), true);
    QPrinter* printer = defaultPrinter();
    if (!printer)
        return failure(QStringLiteral("No printer is installed."), true);
    return printOn(*printer, model);
}

OutputResult ReportOutput::writePdf(const PageModel& model, const QString& path)
{
    if (path.isEmpty())
        return failure(QStringLiteral("No file name was given for the PDF file."));
    tell(model, Kind::Pdf);
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(ReportRenderer::pageLayout(model));
    writer.setTitle(model.caption.isEmpty() ? model.reportName : model.caption);
    writer.setCreator(tv::programTitle());
    QPainter painter;
    if (!painter.begin(&writer))
        return failure(QStringLiteral("The file %1 could not be written.").arg(path));
    ReportRenderer::paintAll(painter, writer, model);
    if (!painter.end())
        return failure(QStringLiteral("The file %1 could not be written.").arg(path));
    return {};
}

int ReportOutput::showPreview(const PageModel& model, Report* owner)
{
    tell(model, Kind::Preview);
    // The preview draws on a printer of its own, laid out for this job only.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setFullPage(true);
    printer.setPageLayout(ReportRenderer::pageLayout(model));
    printer.setDocName(model.caption.isEmpty() ? model.reportName : model.caption);

    QPrintPreviewDialog dialog(&printer);
    dialog.setObjectName(previewObjectName());
    dialog.setWindowTitle(model.caption.isEmpty() ? model.reportName : model.caption);
    if (!model.windowSize.isEmpty())
        dialog.resize(model.windowSize);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&model](QPrinter* target) {
        QPainter painter(target);
        ReportRenderer::paintAll(painter, *target, model);
    });

    // Printing from the preview goes to the program's printer, as a direct print would; the
    // preview's page set-up is not offered, since the layout belongs to the report.
    QToolBar* toolbar = dialog.findChild<QToolBar*>();
    for (QAction* action : dialog.findChildren<QAction*>()) {
        const QString text = action->text().remove(QLatin1Char('&'));
        if (text.compare(QLatin1String("Page setup"), Qt::CaseInsensitive) == 0) {
            action->setVisible(false);
        } else if (text.compare(QLatin1String("Print"), Qt::CaseInsensitive) == 0) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            action->setObjectName(QStringLiteral("actionPrint"));
            QObject::connect(action, &QAction::triggered, &dialog, [&model, owner] {
                const OutputResult r = printDirect(model);
                if (!r.ok) {
                    if (owner)
                        owner->raiseOutputError(r.error, r.noPrinter);
                    else
                        tv::showMessage(r.noPrinter ? noPrinterMessage() : r.error);
                }
            });
        }
    }
    auto* savePdf = new QAction(QObject::tr("Save as PDF"), &dialog);
    savePdf->setObjectName(QStringLiteral("actionSavePdf"));
    if (toolbar)
        toolbar->addAction(savePdf);
    QObject::connect(savePdf, &QAction::triggered, &dialog, [&model, &dialog] {
        QFileDialog files(&dialog, QObject::tr("Save as PDF"));
        files.setObjectName(QStringLiteral("SavePdfDialog"));
        files.setAcceptMode(QFileDialog::AcceptSave);
        files.setNameFilter(QObject::tr("PDF files (*.pdf)"));
        files.setDefaultSuffix(QStringLiteral("pdf"));
        if (tv::PromptService::instance().execDialog(files) != QDialog::Accepted || files.selectedFiles().isEmpty())
            return;
        const OutputResult r = writePdf(model, files.selectedFiles().constFirst());
        if (!r.ok)
            tv::showMessage(r.error, tv::PromptIcon::Critical);
    });

    return tv::PromptService::instance().execDialog(dialog);
}

} // namespace tv::report
