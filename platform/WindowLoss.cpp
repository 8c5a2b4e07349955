#include "platform/WindowLoss.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <xcb/xcb.h>

namespace tv {

namespace {

// Watches the X server's events for the end of the window's own native window. A window the
// program destroys itself is no longer the widget's by the time its end is reported.
class WindowLossFilter : public QObject, public QAbstractNativeEventFilter {
public:
    WindowLossFilter(QWidget* window, std::function<void()> lost)
        : QObject(window), m_window(window), m_lost(std::move(lost))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~WindowLossFilter() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (m_told || !m_window || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        const WId own = m_window->internalWinId();
        if (own == 0 || destroyed->window != xcb_window_t(own))
            return false;
        m_told = true;
        // Not inside the window system's dispatch: what `lost` does may ask the user.
        QTimer::singleShot(0, this, [this] { m_lost(); });
        return false;
    }

private:
    QPointer<QWidget> m_window;
    std::function<void()> m_lost;
    bool m_told = false;
};

} // namespace

void onNativeWindowLost(QWidget* window, std::function<void()> lost)
{
    new WindowLossFilter(window, std::move(lost));
}

} // namespace tv
