#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QMessageBox;
class QWidget;

namespace tv {

// Answers keep VB's numbering, which the screens compare against.
enum class PromptButton { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
enum class PromptIcon { None, Information, Warning, Critical, Question };

struct PromptRequest {
    QString title;
    QString text;
    PromptIcon icon = PromptIcon::None;
    QList<PromptButton> buttons{PromptButton::Ok};
    PromptButton defaultButton = PromptButton::None;
    bool topmost = false;
    // The lines a message lists (one a line), shown under its text in a view that scrolls, so a
    // list of any length is read whole in a box that fits its screen.
    QString details{};
};

// What a message box shows: its text, at most about `textLines` lines as the box wraps them, and
// the rest with the request's details in the view under it. A text that fits keeps its details
// as they are; a longer one keeps its first lines (up to a blank line, or else the end of a
// sentence, where one comes early enough) and its closing, and what lies between leads the
// details. The closing is the text's last line that asks (ends in "?") or names a way on ("To go
// on", "To begin"), with the few lines after it: it stays in the text at every scale.
struct MessageParts {
    QString text;
    QString details;
};
MessageParts messageParts(const QString& text, const QString& details, int textLines);

// Every message box and modal dialog goes through here, so tests can answer them.
class PromptService {
public:
    virtual ~PromptService() = default;
    virtual PromptButton ask(const PromptRequest& request) = 0;
    // Shows a modal dialog and returns its result code (QDialog::Accepted/Rejected or done()'s value).
    virtual int execDialog(QDialog& dialog) = 0;

    static PromptService& instance();
    // Replaces the service; returns the previous one so a test can put it back.
    static std::unique_ptr<PromptService> install(std::unique_ptr<PromptService> service);

    // For a program that ends after one message has said why: while on, instance() shows nothing
    // and answers each question as a choice that does nothing more would (Ignore, No, Cancel, else
    // OK) and each dialog as rejected, so no box can keep the end waiting or come back.
    static void askNothingMore(bool on);
    // The service installed, which shows its question even while nothing more is asked.
    static PromptService& installed();
};

// What a question's Return answers (the default it names, else the first button it offers), and
// what its Esc and close box answer (its Cancel, else its No, else its only button; None for a
// box that cannot be closed without an answer). The message box is given both.
PromptButton returnAnswer(const PromptRequest& request);
PromptButton closeAnswer(const PromptRequest& request);

// The QMessageBox-backed service the program runs with.
class WidgetPromptService : public PromptService {
public:
    PromptButton ask(const PromptRequest& request) override;
    int execDialog(QDialog& dialog) override;
};

// The program's title, used as the caption of its message boxes.
QString programTitle();

// The width a window needs for the window manager's title bar to show its title whole, and the
// width its screen (its parent's, or the main one) leaves it inside the window manager's border.
int titleRoom(const QWidget& window);
int screenRoom(const QWidget& window);
// A message box or dialog made as wide as its title needs, never wider than its screen leaves it;
// a dialog opens that wide and the user may narrow it again (every dialog the service shows is).
void keepTitleWhole(QMessageBox& box);
void keepTitleWhole(QDialog& dialog);
// Sets a title that carries names (an LEA's, a form's): such a title never widens its window, and
// the window manager cuts it as it cuts any long title.
void setTitleWithNames(QWidget& window, const QString& title);

// Shorthands for the common message boxes, titled with the program title unless told otherwise.
void showMessage(const QString& text, PromptIcon icon = PromptIcon::Information, const QString& title = {});
// A message that lists rows: `text` says what they are, `rows` (one a line) are shown under it in
// a view that scrolls. Every message built from a list shows it this way.
void showListMessage(const QString& text, const QString& rows, PromptIcon icon = PromptIcon::Information,
                     const QString& title = {});
PromptButton askYesNo(const QString& text, const QString& title = {}, PromptIcon icon = PromptIcon::Question);
// A question whose Yes deletes or overwrites stored figures: No is its default, and Esc and the
// close box answer No, so a Return pressed in haste loses nothing.
PromptButton askBeforeLoss(const QString& text, const QString& title = {}, PromptIcon icon = PromptIcon::Question);
PromptButton askYesNoCancel(const QString& text, const QString& title = {}, PromptIcon icon = PromptIcon::Question);
// The log text of a listed report or form that no layout prints: "<title>: no printed layout in
// this program". Every report run logs it the same way.
QString noPrintedLayout(const QString& title);
// The message for a print of a form without a printed layout.
void showNoPrintedLayout(const QString& title);
// The message for a command, screen or target that this program does not have; `what` names it
// when known.
void showNotInThisProgram(const QString& what = {});

} // namespace tv
