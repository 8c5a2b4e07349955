#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QLineEdit;
class QPrinter;
class QWidget;
class clsGlobalParam;

// Small routines that every screen shares.
namespace tv {

// Enabled and disabled fields: a disabled field is greyed (background red, green and blue 192),
// an enabled one has the window background.
void DisableControl(QWidget* control);
void EnableControl(QWidget* control);

// The hourglass while the user cannot work (false), the normal pointer again (true).
void ScreenMouseEnabled(bool enabled);

// Enter acts as Tab: for character code 13 one Tab press is queued for the focused widget (or
// the given one), so the focus moves on after the current key handler has returned.
void MySendKey(int characterCode, QWidget* target = nullptr);
// One Tab press, queued the same way (the host's answer to a page's OnEnter).
void MySendKeyForm(QWidget* target = nullptr);
// Makes Enter and Return in the widget move the focus as Tab does; the key is not passed on,
// so a dialog's default button is not pressed by it.
void installEnterAsTab(QWidget* widget);

// Waits one second while the window system processes events.
void Time_Process();

// Lets the screen answer (and repaint) during a long piece of work: at most every 50 ms, as most
// steps between two calls take far less; the bar still moves. It is a wait: the other windows
// hold what is typed into them and refuse clicks and presses; `own` (the window of the work, with
// its Abort) answers as usual.
void letScreenAnswer(QWidget* own = nullptr);

// True when the text is made only of letters, digits, blanks and underscores (and is not empty).
bool CharacterAsciiKeyCheck(const QString& text);

// The four-answer question (frmMessageBox): 6 "&Yes", 7 "&No", 1 "Yes to &All", 2 "N&o to All";
// Esc and the close answer "&No" (7); an empty text gives 0 and shows nothing.
int MessageBox(const QString& message, const QString& caption);

// Shows the operation log. Until the log window exists a plain read-only window shows the text;
// the log window's owner installs itself through setTransferStatusHandler.
void TransferStatus(const QString& logText);
using TransferStatusHandler = std::function<void(const QString& logText)>;
// Installs the handler; returns the previous one. An empty handler restores the plain window.
TransferStatusHandler setTransferStatusHandler(TransferStatusHandler handler);

// Tells the window that lists stored rows (the main window) that an action wrote them, so that its
// lists show what is stored as soon as the action ends, also beneath a screen still open.
void StoredRowsChanged();
// Installs the window's reload; returns the previous one. Unset: nothing is reloaded.
std::function<void()> setStoredRowsChangedHandler(std::function<void()> handler);

// Text padded with blanks on the right up to width; longer texts come back unchanged.
QString PadRight(const QString& text, int width);
// Code 1 upper case, code 3 proper case (first letter of each word capital); the caret stays.
void ConvertTextCase(QLineEdit* box, int conversion);
// True when an element from firstIndex on equals the value exactly.
bool ArrayContains(const QStringList& list, const QString& value, int firstIndex = 0);

// Halves upward (2.5 gives 3, -2.5 gives -2, 1.005 at 2 gives 1.01). Throws std::invalid_argument
// for negative decimals. Null stays Null.
double RoundHalfUp(double value, int decimals);
QVariant RoundHalfUp(const QVariant& value, int decimals);

// True for a date from 1 July of the report year to 30 June of the next (both whole days).
// The text is month first ("MM/dd/yyyy", optionally with a time); a text that is no date is false.
bool IsInFiscalYear(const QString& dateText, int reportYear);
bool IsInFiscalYear(const QString& dateText);  // report year of the global context
bool IsInFiscalYear(const QDate& date, int reportYear);
// A start date typed in the mask "__/__/____": true for the untouched mask and for a real
// month/day/four-digit-year date whose typed parts it has; the date then comes back without
// blanks ("1_/5_/2003" -> "1/5/2003"). Anything else, an empty text too, is false.
bool IsValidDaterText(QString& dater);

// Printing. The program's printer is this process's own QPrinter: the printer dialog and the
// orientation switch change it, never the system's stored printer settings.
QPrinter& programPrinter();
// Orientation of a print job: 1 portrait, 2 landscape. False for another value.
bool SetPrinterOrientation(QPrinter& printer, int orientation);
bool SetPrinterOrientation(int orientation);  // of programPrinter()
int printerOrientation(const QPrinter& printer);
// The printer dialog ("Printer Set&up"): the choice applies to the following print jobs.
void ShowPrinterSetup(QWidget* parent = nullptr);

} // namespace tv
