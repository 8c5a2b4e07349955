#include "shell/frmStatus.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "platform/Twips.h"
#include "printing/ReportEngine.h"
#include "printing/ReportModel.h"
#include "printing/ReportRenderer.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace {

const QString kModule = QStringLiteral("frmStatus");

// Printed lines: fixed pitch, so tab stops can be laid out as blanks.
constexpr int kLineHeight = 240;
constexpr double kPointSize = 10;
constexpr int kTabWidth = 8;

QString expandTabs(const QString& line)
{
    QString out;
    for (const QChar c : line) {
        if (c == QLatin1Char('\t'))
            out += QString(kTabWidth - out.size() % kTabWidth, QLatin1Char(' '));
        else
            out += c;
    }
    return out;
}

// A line wider than the page breaks at its last blank that fits (anywhere, if none); the rest
// goes on the next printed lines, as far in as the line itself.
QStringList printedLines(const QString& line, int width)
{
    if (line.size() <= width)
        return {line};
    const qsizetype indent = std::find_if(line.begin(), line.end(), [](QChar c) { return c != QLatin1Char(' '); }) - line.begin();
    const QString lead(qMin<qsizetype>(indent, width / 2), QLatin1Char(' '));
    QStringList out;
    QString rest = line;
    while (rest.size() > width) {
        qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), width);
        if (cut <= lead.size())
            cut = width;
        out << rest.left(cut);
        rest = lead + rest.mid(cut).trimmed();
    }
    out << rest;
    return out;
}

} // namespace

frmStatus::frmStatus(QWidget* parent) : QDialog(parent)
{
    setObjectName(kModule);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    lblStatusFor = new QLabel(QStringLiteral("Status for"), this);
    lblStatusFor->setObjectName(QStringLiteral("lblStatusFor"));
    // Long names take more lines, never a window wider than its screen with its buttons cut.
    lblStatusFor->setWordWrap(true);
    txtStatus = new QPlainTextEdit(this);
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    txtStatus->setReadOnly(true);
    txtStatus->setAccessibleName(QStringLiteral("Operation log"));
    // A line longer than the window wraps: unwrapped, its end lay beyond the window's edge.
    txtStatus->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtStatus->setTabStopDistance(4 * QFontMetricsF(txtStatus->font()).averageCharWidth());
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClose = new QPushButton(QStringLiteral("Clos&e"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStatusFor);
    layout->addWidget(txtStatus, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(tv::twips::toPixels(QSize(9000, 6000), this));

    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    tv::runAction(kModule, QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

void frmStatus::install()
{
    tv::setTransferStatusHandler([](const QString& logText) {
        frmStatus window(QApplication::activeWindow());
        window.setLog(logText);
        tv::PromptService::instance().execDialog(window);
    });
}

namespace {

// What the log is for: the year, the period and the logon's county, district and school as
// its user group names them.
QStringList statusParts()
{
    const clsGlobalParam& g = gGlobalParam;
    QStringList parts{g.FiscalYearText, g.PeriodText, g.LogonCountyName};
    if (g.LogonUserGroup == 3 || g.LogonUserGroup == 4)
        parts << g.LogonDistrictName;
    if (g.LogonUserGroup == 4)
        parts << g.SchoolName;
    return parts;
}

} // namespace

QString frmStatus::caption()
{
    return QStringLiteral("Status ") + QStringLiteral(" \\ ") + statusParts().join(QStringLiteral(" \\ "));
}

QString frmStatus::statusFor()
{
    // Only what the context holds: before a logon that is the year and period alone.
    QStringList named;
    for (const QString& part : statusParts())
        if (!part.trimmed().isEmpty())
            named << part.trimmed();
    return named.isEmpty() ? QStringLiteral("Status") : QStringLiteral("Status for ") + named.join(QStringLiteral(" \\ "));
}

void frmStatus::Form_Load()
{
    tv::setTitleWithNames(*this, caption());
    lblStatusFor->setText(statusFor());
}

void frmStatus::setLog(const QString& logText)
{
    // Runs write "\r\n"; the box keeps "\n" and the saved file gets "\r\n" back.
    txtStatus->setPlainText(QString(logText).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

QString frmStatus::log() const
{
    return txtStatus->toPlainText();
}

void frmStatus::cmdClose_Click()
{
    accept();
}

void frmStatus::cmdSave_Click()
{
    tv::runAction(kModule, QStringLiteral("cmdSave_Click"), [this] {
        QFileDialog files(this, QString(), QString(), QStringLiteral("Text (*.txt)"));
        files.setObjectName(QStringLiteral("expimpStatus"));
        files.setAcceptMode(QFileDialog::AcceptSave);
        files.setFileMode(QFileDialog::AnyFile);
        // An existing file is replaced without a question.
        files.setOption(QFileDialog::DontConfirmOverwrite);
        if (tv::PromptService::instance().execDialog(files) != QDialog::Accepted)
            return;
        const QString path = files.selectedFiles().value(0);
        if (path.isEmpty())
            return;
        writeFile(path);
    });
}

void frmStatus::writeFile(const QString& path)
{
    const QByteArray bytes = (log().replace(QLatin1Char('\n'), QLatin1String("\r\n")) + QStringLiteral("\r\n")).toLocal8Bit();
    for (;;) {
        QFile file(path);
        bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
        file.close();
        written = written && file.error() == QFileDevice::NoError;
        if (written)
            return;
        tv::PromptRequest retry;
        retry.title = tv::programTitle();
        retry.text = QStringLiteral("Unable to write to file. It may be in use or write protected. Try again");
        retry.icon = tv::PromptIcon::Question;
        retry.buttons = {tv::PromptButton::Ok, tv::PromptButton::Cancel};
        if (tv::PromptService::instance().ask(retry) != tv::PromptButton::Ok)
            return;
    }
}

void frmStatus::cmdPrint_Click()
{
    tv::runAction(kModule, QStringLiteral("cmdPrint_Click"), [this] {
        // Without a printer the log goes into a PDF file the user chooses.
        const std::unique_ptr<tv::report::PrintRun> run = tv::report::PrintRun::open(windowTitle());
        tv::report::OutputResult printed = tv::report::ReportOutput::printDirect(printedLog(log()));
        if (printed.ok)
            printed = run->finish();
        if (printed.cancelled)
            return;
        if (printed.noPrinter) {
            tv::showMessage(tv::report::noPrinterMessage());
            return;
        }
        if (!printed.ok)
            throw std::runtime_error(printed.error.toStdString());
    });
}

tv::report::PageModel frmStatus::printedLog(const QString& logText)
{
    tv::report::PageModel model;
    model.reportName = kModule;
    model.caption = QStringLiteral("Transfer Status");
    const tv::report::PageSetup& setup = model.page;
    const int usable = setup.paperTwips().height() - setup.topMargin - setup.bottomMargin;
    const int linesPerPage = qMax(1, usable / kLineHeight);
    // The characters that fit across the page: a fixed-pitch character is about six tenths of its
    // size wide (20 twips a point), a little more for safety.
    const int across = qMax(20, int(setup.printableWidth() / (kPointSize * 0.61 * 20)));
    QStringList lines;
    for (const QString& line : QString(logText).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n')))
        lines += printedLines(expandTabs(line), across);
    for (int i = 0; i < lines.size(); ++i) {
        const int onPage = i % linesPerPage;
        if (onPage == 0) {
            tv::report::Page page;
            page.number = int(model.pages.size()) + 1;
            model.pages.push_back(page);
        }
        const QString& text = lines.at(i);
        if (text.isEmpty())
            continue;
        tv::report::DrawnItem item;
        item.section = QStringLiteral("Detail");
        item.control = QStringLiteral("txtStatus");
        item.rect = QRect(setup.leftMargin, setup.topMargin + onPage * kLineHeight, setup.printableWidth(), kLineHeight);
        item.clip = item.rect;
        item.text = text;
        item.font.family = QStringLiteral("Courier New");
        item.font.pointSize = kPointSize;
        item.font.fixedPitch = true;
        item.wordWrap = false;
        model.pages.back().items.push_back(item);
    }
    return model;
}
