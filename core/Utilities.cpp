/*
 * Gathers the small helpers that screens share: field colours, Enter as Tab, short waits, text and
 * date checks, rounding and printer settings. The dialogs here are run through PromptService, and
 * waits that let events in go through a WaitScope or pumpEvents, so the other windows are held
 * meanwhile. TransferStatus and StoredRowsChanged call whatever handler is currently stored in a
 * function-local static; each setter hands the old handler back so it can be put in place again.
 * The program's printer is likewise one static object, which the orientation switch and the setup
 * dialog both change.
 */
#include "core/Utilities.h"

#include "core/WaitScope.h"


#include "core/PromptService.h"
#include "platform/MaskDateBox.h"
#include "platform/VbFormat.h"
#include "core/clsGlobalParam.h"
#include "core/frmMessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPageLayout>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace tv {

namespace {

const QColor kDisabledBackground(192, 192, 192);
// Disabled boxes often show calculated totals: their figures must stay readable on the grey.
const QColor kDisabledText(72, 72, 72);

// Sets the colours for both states at once; Qt picks the group by whether the control is enabled.
// DisableControl and EnableControl can therefore share it, and the result does not depend on which
// ran first.
void applyBackgrounds(QWidget* control)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Disabled, QPalette::Base, kDisabledBackground);
    palette.setColor(QPalette::Disabled, QPalette::Button, kDisabledBackground);
    palette.setColor(QPalette::Disabled, QPalette::Text, kDisabledText);
    // Read from the application palette, not the control's, so a background set on the control
    // earlier is replaced.
    palette.setColor(QPalette::Active, QPalette::Base, QApplication::palette().color(QPalette::Active, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::Base, QApplication::palette().color(QPalette::Inactive, QPalette::Base));
    control->setPalette(palette);
}

// Holds no state of its own, so one instance can serve any number of widgets.
class EnterAsTabFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Key_Return is the main key and Key_Enter the keypad one. Shift is not excluded:
            // Shift+Enter also moves forward, because the queued Tab carries no modifier.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                // The watched widget is named explicitly, so the Tab goes to the box that got the
                // key and not to whatever has the focus.
                MySendKey(13, qobject_cast<QWidget*>(watched));
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The plain log window that stands in until the operation-log window is built.
void showPlainLog(const QString& logText)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("frmStatus"));
    dialog.setWindowTitle(QStringLiteral("Transfer Status"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QPlainTextEdit(&dialog);
    text->setObjectName(QStringLiteral("txtStatus"));
    text->setReadOnly(true);
    text->setPlainText(logText);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(&dialog);
    auto* close = buttons->addButton(QStringLiteral("Clos&e"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("cmdClose"));
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.resize(640, 420);
    PromptService::instance().execDialog(dialog);
}

// Built at first use and returned by reference, so the setter replaces the very object that
// TransferStatus calls.
TransferStatusHandler& transferStatusHandler()
{
    static TransferStatusHandler handler;
    return handler;
}

// Month-first date and optional time, as the entry screens' date texts are written.
QDateTime parseMonthFirst(const QString& text)
{
    // Groups 1 to 3 are month, day and year, 4 to 6 the time and 7 the AM/PM mark, which can only
    // follow a time. Seconds and mark are each optional.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    const QDate date(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    if (!date.isValid())
        return {};
    int hour = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    const int minute = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
    const int second = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    const QString ampm = m.captured(7).toUpper();
    if (!ampm.isEmpty()) {
        if (hour < 1 || hour > 12)
            return {};
        // 12 AM becomes 0, 12 PM becomes 12 and 2 PM becomes 14. Without a mark the hour is taken
        // as 24-hour time and QTime checks its range.
        hour = (hour % 12) + (ampm == QLatin1String("PM") ? 12 : 0);
    }
    const QTime time(hour, minute, second);
    if (!time.isValid())
        return {};
    return QDateTime(date, time);
}

} // namespace

void DisableControl(QWidget* control)
{
    if (!control)
        return;
    applyBackgrounds(control);
    control->setEnabled(false);
}

void EnableControl(QWidget* control)
{
    if (!control)
        return;
    applyBackgrounds(control);
    control->setEnabled(true);
}

// Qt stacks override cursors. False pushes one only when there is none, and true empties the whole
// stack, so calls need not be paired, but a true from an inner routine also ends the hourglass of
// an outer one.
void ScreenMouseEnabled(bool enabled)
{
    if (enabled) {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    } else if (!QApplication::overrideCursor()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void MySendKey(int characterCode, QWidget* target)
{
    if (characterCode == 13)
        MySendKeyForm(target);
}

void MySendKeyForm(QWidget* target)
{
    QWidget* receiver = target ? target : QApplication::focusWidget();
    if (!receiver)
        return;
    // postEvent takes ownership of the events, so they must be on the heap. Press and release are
    // delivered in this order.
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
}

void installEnterAsTab(QWidget* widget)
{
    if (!widget)
        return;
    // The application object owns the filter; the QPointer turns null when that object goes, and
    // the next call then makes a new one. Installing it twice on a widget does not make it run
    // twice.
    static QPointer<EnterAsTabFilter> filter;
    if (!filter)
        filter = new EnterAsTabFilter(QCoreApplication::instance());
    widget->installEventFilter(filter);
}

void Time_Process()
{
    // The loop sleeps until an event or the timer comes, so the wait costs no processor.
    WaitScope waiting;
    QEventLoop wait;
    // The timer can only fire inside exec(), so starting it first cannot lose the quit. A precise
    // timer is asked for because Qt's default may be off by some percent.
    QTimer::singleShot(1001, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    wait.exec();
}

void letScreenAnswer(QWidget* own)
{
    // One clock for all callers, invalid until the first call, which therefore always lets events
    // in.
    static QElapsedTimer since;
    if (since.isValid() && since.elapsed() < 50)
        return;
    pumpEvents(own);
    // Started after the pump, so time spent handling events does not count towards the 50 ms.
    since.start();
}

bool CharacterAsciiKeyCheck(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        // Only the ASCII ranges pass, so an accented letter fails. Code 8 is backspace, accepted
        // beside the visible characters.
        const ushort u = c.unicode();
        const bool allowed = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                             u == ' ' || u == 8 || u == '_';
        if (!allowed)
            return false;
    }
    return true;
}

int MessageBox(const QString& message, const QString& caption)
{
    if (message.isEmpty())
        return 0;
    frmMessageBox dialog(QApplication::activeWindow());
    dialog.setMessage(message);
    dialog.setWindowTitle(caption);
    PromptService::instance().execDialog(dialog);
    return dialog.answer();
}

void TransferStatus(const QString& logText)
{
    if (const auto& handler = transferStatusHandler())
        handler(logText);
    else
        showPlainLog(logText);
}

namespace {
std::function<void()>& storedRowsChangedHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

void StoredRowsChanged()
{
    if (const auto& handler = storedRowsChangedHandler())
        handler();
}

std::function<void()> setStoredRowsChangedHandler(std::function<void()> handler)
{
    // The old handler is moved out before the new one is stored; the other order would lose it.
    std::function<void()> previous = std::move(storedRowsChangedHandler());
    storedRowsChangedHandler() = std::move(handler);
    return previous;
}

TransferStatusHandler setTransferStatusHandler(TransferStatusHandler handler)
{
    TransferStatusHandler previous = std::move(transferStatusHandler());
    transferStatusHandler() = std::move(handler);
    return previous;
}

// Width counts QString characters; "AB" at 5 gets three blanks, and a zero or negative width
// returns the text as it is.
QString PadRight(const QString& text, int width)
{
    return text.size() >= width ? text : text.leftJustified(width, QLatin1Char(' '));
}

void ConvertTextCase(QLineEdit* box, int conversion)
{
    if (!box)
        return;
    // setText puts the caret at the end, so its place is saved first and restored afterwards.
    const int caret = box->cursorPosition();
    QString text = box->text();
    if (conversion == 1) {
        text = text.toUpper();
    } else if (conversion == 3) {
        bool startOfWord = true;
        for (QChar& c : text) {
            if (c.isLetter()) {
                c = startOfWord ? c.toUpper() : c.toLower();
                startOfWord = false;
            } else {
                // Only white space starts a new word: "o'neil-smith 2ND" becomes "O'neil-smith
                // 2nd", as the apostrophe, the hyphen and the digit do not.
                startOfWord = c.isSpace();
                if (c.isDigit())
                    startOfWord = false;
            }
        }
    } else {
        // Any other code leaves before setText, so the box sends no change signal and keeps its
        // selection.
        return;
    }
    box->setText(text);
    box->setCursorPosition(caret);
}

bool ArrayContains(const QStringList& list, const QString& value, int firstIndex)
{
    // A negative firstIndex counts as 0, and one past the end finds nothing.
    for (int i = qMax(0, firstIndex); i < list.size(); ++i) {
        if (list.at(i) == value)
            return true;
    }
    return false;
}

double RoundHalfUp(double value, int decimals)
{
    if (decimals < 0)
        throw std::invalid_argument("RoundHalfUp: negative number of decimals");
    return vb::RoundHalfUp(value, decimals);
}

QVariant RoundHalfUp(const QVariant& value, int decimals)
{
    if (decimals < 0)
        throw std::invalid_argument("RoundHalfUp: negative number of decimals");
    bool ok = true;
    QVariant result = vb::RoundHalfUp(value, decimals, &ok);
    // Text that cannot be rounded becomes an exception here, so a caller never receives a result
    // flagged as bad.
    if (!ok)
        throw std::invalid_argument("RoundHalfUp: the value is no number");
    return result;
}

bool IsInFiscalYear(const QString& dateText, int reportYear)
{
    QDateTime when = parseMonthFirst(dateText);
    if (!when.isValid())
        return false;
    const QDateTime start(QDate(reportYear, 7, 1), QTime(0, 0));
    const QDateTime end(QDate(reportYear + 1, 6, 30), QTime(0, 0));
    return start <= when && when <= end;
}

bool IsValidDaterText(QString& dater)
{
    // Work is done on a copy, so dater stays as it was whenever the answer is false or the mask is
    // untouched. The empty mask turns into blanks around its slashes and trims to "/  /".
    const QString text = QString(dater).replace(QLatin1Char('_'), QLatin1Char(' '));
    if (text.trimmed() == QLatin1String("/  /"))
        return true;
    // A date this check gave back earlier, without blanks: "7/1/2003".
    static const QRegularExpression compact(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = compact.match(text.trimmed());
    if (m.hasMatch()) {
        // The pattern checks only the digit counts; QDate refuses days such as 2/30/2003.
        if (!QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt()).isValid())
            return false;
        dater = text.trimmed();
        return true;
    }
    // Each part read at its place in the mask, as the date box reads it.
    if (!MaskDateBox::typedDate(text).isValid())
        return false;
    // "12/5_/2003" became "12/5 /2003", which the compact pattern refuses because of the blank;
    // without it, "12/5/2003" is given back.
    dater = QString(text).remove(QLatin1Char(' '));
    return true;
}

bool IsInFiscalYear(const QString& dateText)
{
    return IsInFiscalYear(dateText, clsGlobalParam::global().ReportYear);
}

// Compares dates without a time: report year 2003 takes in 7/1/2003 up to and including 6/30/2004.
bool IsInFiscalYear(const QDate& date, int reportYear)
{
    return date.isValid() && QDate(reportYear, 7, 1) <= date && date <= QDate(reportYear + 1, 6, 30);
}

// Made at the first call, which needs the application object to exist. The reference stays valid
// until the program ends.
QPrinter& programPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool SetPrinterOrientation(QPrinter& printer, int orientation)
{
    if (orientation != 1 && orientation != 2)
        return false;
    // False here means the printer did not take the orientation, so a false result does not always
    // point to a bad code.
    return printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool SetPrinterOrientation(int orientation)
{
    return SetPrinterOrientation(programPrinter(), orientation);
}

int printerOrientation(const QPrinter& printer)
{
    return printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

// The dialog works on the shared printer itself and nothing is returned, so a caller does not
// learn whether the user cancelled.
void ShowPrinterSetup(QWidget* parent)
{
    QPrintDialog dialog(&programPrinter(), parent ? parent : QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("dlgPrinterSetup"));
    PromptService::instance().execDialog(dialog);
}

} // namespace tv
