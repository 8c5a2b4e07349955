#include "platform/WindowsOnScreen.h"

#include "platform/ApplicationFilter.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace tv {

namespace {

class OnScreenFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow() && dialog->isVisible())
                keepOnScreen(*dialog);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QRect frameOnScreen(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    if (!window.isWindow() || frame.contains(window.geometry()) || !window.windowHandle())
        return frame;
    return window.geometry().marginsAdded(window.windowHandle()->frameMargins());
}

bool keepOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen || !window.isWindow())
        return false;
    const QRect room = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    // The left and top edges win where the window is larger than the room: its title bar stays
    // within reach.
    const int left = std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width()));
    const int top = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height()));
    if (left == frame.left() && top == frame.top())
        return false;
    window.move(left, top);
    return true;
}

void installWindowsOnScreen()
{
    installApplicationFilter<OnScreenFilter>();
}

} // namespace tv
