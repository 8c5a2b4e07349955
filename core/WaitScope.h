#pragma once

#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace tv {

// Marks a handler that waits in a nested event loop (a pause, a question, a dialog, the wait
// window, the keyring's answer, a progress pump). The windows open when the wait began are under
// it. Keys typed into a text box there are held; keys that would press a button, pick a menu item
// or close a window (Space or Enter on a button, access keys, Esc, Alt+F4), every other key,
// clicks, the wheel and shortcuts are refused without effect. A close by the close box or the
// window manager is held, and so is the loss of a window (closeAfterWaits). Once the handler that
// waited has returned to its event loop, the held keys reach their boxes in their order, as
// typing only (never a shortcut or a dialog's default button), and then the held closes are
// carried out: a window still beneath a dialog of its own (the window a tool was opened in) has
// that dialog closed first, as soon as nothing runs in it, and is closed itself once the dialog
// has gone. So nothing the waiting handler uses is deleted under it, nothing is closed inside the
// work (its write), nothing typed is lost, and nothing is pressed twice. Windows opened during
// the wait (its question, its dialog) are its own and work as usual. Waits nest.
class WaitScope {
public:
    // What the wait's own window is: part of the wait (a question, a progress window), or a
    // dialog the user works in, which a held close of a window beneath it closes.
    enum class Own { PartOfTheWait, Dialog };

    // `own`: a window of the wait itself, open or about to open, that keeps working.
    explicit WaitScope(QWidget* own = nullptr, Own kind = Own::PartOfTheWait);
    ~WaitScope();
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

    // Whether `window` is under a wait now.
    static bool isUnderWait(const QWidget* window);
    // Closes `window` now or, while it is under a wait, once the wait is over, as a close held
    // by the wait is (a window lost from outside).
    static void closeAfterWaits(QWidget* window);

private:
    friend struct WaitScopes;
    QList<QPointer<QWidget>> m_under;
    QPointer<QWidget> m_own;
    Own m_kind;
    int m_loopLevel;  // of the event loop it began in; a dialog's own loop is the next one
};

// Lets the windows answer in the middle of a handler's work (a repaint, a bar that moves, what the
// work itself posted), as a wait: the other windows hold what is typed and refuse presses, and a
// window closed or lost meanwhile is closed once the handler has returned, never inside its work.
// `own`: the window of the work (its Abort), which answers as usual. The program lets events in
// from inside a handler through here only.
void pumpEvents(QWidget* own = nullptr, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

// Whatever ends one of the program's windows from outside (the window manager's close, another
// client destroying it) closes it as its close box does, held while a wait holds the window.
// Installed once for the whole program.
void installWindowEnds();

} // namespace tv
