#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace tv {

// Marks a handler that waits in a nested event loop (a pause, a question, a dialog, the wait
// window, the keyring's answer, a progress pump). The windows open when the wait began are under
// it. Keys typed into a text box there are held; keys that would press a button, pick a menu item
// or close a window (Space or Enter on a button, access keys, Esc, Alt+F4), every other key,
// clicks, the wheel and shortcuts are refused without effect. A close by the close box or the
// window manager is held. Once the handler that waited has returned to its event loop, the held
// keys reach their boxes in their order, as typing only (never a shortcut or a dialog's default
// button), and then the held closes are carried out. So nothing the waiting handler uses is
// deleted under it, nothing typed is lost, and nothing is pressed twice. Windows opened during
// the wait (its question, its dialog) are its own and work as usual. Waits nest.
class WaitScope {
public:
    // `own`: a window of the wait itself, open or about to open, that keeps working.
    explicit WaitScope(QWidget* own = nullptr);
    ~WaitScope();
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

    // Whether `window` is under a wait now.
    static bool isUnderWait(const QWidget* window);

private:
    QList<QPointer<QWidget>> m_under;
};

} // namespace tv
