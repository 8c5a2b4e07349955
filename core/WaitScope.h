#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace tv {

// Marks a handler that waits in a nested event loop (a pause, a question, a dialog, the wait
// window). The windows open when the wait began are under it: what a user does to them (keys,
// mouse, shortcuts, menus) is refused without effect, and a close of one of them, by its close
// box or the window manager, is held and carried out once the handler that waited has returned
// to its event loop. So nothing the waiting handler uses is deleted under it. Windows opened
// during the wait (its question, its dialog) are its own and work as usual. Waits nest.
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
