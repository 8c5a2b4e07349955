#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace tv {

// Marks a handler that waits in a nested event loop (a pause, a question, a dialog, the wait
// window). The windows open when the wait began are under it: a close of one of them, by its
// close box or the window manager, and the keys typed into them are held and carried out once
// the handler that waited has returned to its event loop; clicks, the wheel and shortcuts (menus,
// buttons' keys) are refused without effect. So nothing the waiting handler uses is deleted under
// it, and nothing typed is lost. Windows opened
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
