#pragma once

#include "printing/ReportEngine.h"
#include "printing/ReportRenderer.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace tvtest {

// Compares a page model's text dump with <goldenFolder>/<name>.txt in the source tree. Run the
// tests with TV_UPDATE_GOLDEN=1 to write the reference files anew, then read the diff before
// committing. With TV_REPORT_PDF_DIR set, the model is also written there as <name>.pdf to look at.
inline void expectGoldenIn(const tv::report::PageModel& model, const QString& goldenFolder, const QString& name)
{
    const QString pdfDir = qEnvironmentVariable("TV_REPORT_PDF_DIR");
    // Read before the PDF goes out: a CapturedReports alive in the test keeps the PDF run too,
    // and its list may move the model that `model` refers to.
    const QString actual = model.toText();
    if (!pdfDir.isEmpty()) {
        const tv::report::PageModel copy = model;
        tv::report::ReportOutput::writePdf(copy, QDir(pdfDir).filePath(name + QStringLiteral(".pdf")));
    }
    const QString path = sourcePath(QStringLiteral("%1/%2.txt").arg(goldenFolder, name));
    if (qEnvironmentVariableIntValue("TV_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        out.write(actual.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "missing golden file " << path.toStdString()
                                              << " (run with TV_UPDATE_GOLDEN=1 to create it)";
    const QString expected = QString::fromUtf8(in.readAll());
    EXPECT_EQ(expected.toStdString(), actual.toStdString()) << "golden file " << path.toStdString();
}

// The printing tests keep their reference files in tests/printing/golden.
inline void expectGolden(const tv::report::PageModel& model, const QString& name)
{
    expectGoldenIn(model, QStringLiteral("tests/printing/golden"), name);
}

// The clock that the reports' "%d" and "%T" read, fixed for a test's lifetime.
class FixedReportClock {
public:
    explicit FixedReportClock(const QDateTime& at = QDateTime(QDate(2004, 1, 15), QTime(14, 5, 9)))
    {
        tv::report::setReportClock([at] { return at; });
    }
    ~FixedReportClock() { tv::report::setReportClock({}); }
};

} // namespace tvtest

#include "printing/ReportRenderer.h"

#include <QPrinter>
#include <QTemporaryDir>

namespace tvtest {

// Keeps every page model that goes out while it lives.
class CapturedReports {
public:
    struct Run {
        tv::report::PageModel model;
        tv::report::ReportOutput::Kind kind;
    };
    CapturedReports()
    {
        tv::report::ReportOutput::setObserver(
            [this](const tv::report::PageModel& model, tv::report::ReportOutput::Kind kind) { runs.push_back({model, kind}); });
    }
    ~CapturedReports() { tv::report::ReportOutput::setObserver({}); }
    std::vector<Run> runs;
};

// The pages of a PDF file as pdfinfo counts them; -1 when it cannot tell.
inline int pdfPageCount(const QString& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(30000))
        return -1;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// What of a page model's texts a reader would not see whole: a text that does not fit its box at
// the size it draws with, a box beyond the paper, or a text crossed by a rule (a line, or a
// rectangle thin as one) of its page. One line per fault, naming page, band, control and text.
inline QStringList textsNotWhole(const tv::report::PageModel& model)
{
    using tv::report::DrawnItem;
    using tv::report::ReportEngine;
    QStringList faults;
    const QSize paper = model.page.paperTwips();
    for (const tv::report::Page& page : model.pages) {
        const auto name = [&](const DrawnItem& it) {
            return QStringLiteral("%1 page %2 %3.%4 \"%5\"")
                .arg(model.reportName)
                .arg(page.number)
                .arg(it.section, it.control, QString(it.text).replace(QLatin1Char('\n'), QLatin1Char('|')));
        };
        std::vector<QRect> rules;
        for (const DrawnItem& it : page.items) {
            if (it.kind == DrawnItem::Kind::Line) {
                const int pen = std::max(15, it.borderWidth);
                rules.push_back(QRect(it.rect.topLeft(), it.rect.bottomRight() + QPoint(1, 1)).normalized()
                                    .adjusted(-pen / 2, -pen / 2, pen / 2, pen / 2));
            } else if (it.kind == DrawnItem::Kind::Rect && std::min(it.rect.width(), it.rect.height()) <= 60) {
                rules.push_back(it.rect);
            }
        }
        for (const DrawnItem& it : page.items) {
            if (it.kind != DrawnItem::Kind::Text || it.text.trimmed().isEmpty() || !it.clip.isNull())
                continue;
            if (!ReportEngine::fitsBox(it.text, it.font, it.rect.size(), it.wordWrap))
                faults << name(it) + QStringLiteral(" does not fit its box %1x%2").arg(it.rect.width()).arg(it.rect.height());
            if (it.rect.left() < 0 || it.rect.right() >= paper.width())
                faults << name(it) + QStringLiteral(" runs off the paper");
            // The part of the box the text's lines take, a hair inside.
            const QFontMetricsF metrics(ReportEngine::qfont(it.font));
            const QRectF taken = metrics.boundingRect(QRectF(it.rect), ReportEngine::textFlags(it.alignment, it.wordWrap),
                                                      it.text) & QRectF(it.rect);
            const QRect ink = taken.toAlignedRect().adjusted(15, 15, -15, -15);
            for (const QRect& rule : rules)
                if (ink.isValid() && ink.intersects(rule)) {
                    faults << name(it) + QStringLiteral(" lies under a rule at %1,%2").arg(rule.x()).arg(rule.y());
                    break;
                }
        }
    }
    return faults;
}

// No printer installed, for a test's lifetime.
struct NoPrinterScope {
    NoPrinterScope()
    {
        tv::report::ReportOutput::PrinterHooks hooks;
        hooks.available = [] { return false; };
        hooks.defaultPrinter = [] { return nullptr; };
        tv::report::ReportOutput::setPrinterHooks(hooks);
    }
    ~NoPrinterScope() { tv::report::ReportOutput::resetPrinterHooks(); }
};

// A printer is listed but cannot be reached: a direct print fails with the printer error.
struct UnreachablePrinterScope {
    UnreachablePrinterScope()
    {
        tv::report::ReportOutput::PrinterHooks hooks;
        hooks.available = [] { return true; };
        hooks.defaultPrinter = [] { return nullptr; };
        tv::report::ReportOutput::setPrinterHooks(hooks);
    }
    ~UnreachablePrinterScope() { tv::report::ReportOutput::resetPrinterHooks(); }
};

// A printer that writes PDF files, standing in for the one default printer of the machine.
struct PdfPrinterScope {
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    int jobs = 0;

    PdfPrinterScope()
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageOrientation(QPageLayout::Portrait);
        tv::report::ReportOutput::PrinterHooks hooks;
        hooks.available = [] { return true; };
        hooks.defaultPrinter = [this] {
            printer.setOutputFileName(file(++jobs));
            return &printer;
        };
        tv::report::ReportOutput::setPrinterHooks(hooks);
    }
    ~PdfPrinterScope() { tv::report::ReportOutput::resetPrinterHooks(); }
    QString file(int job) const { return dir.filePath(QStringLiteral("job%1.pdf").arg(job)); }
};

} // namespace tvtest
