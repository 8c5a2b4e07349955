#include "platform/WindowLoss.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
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

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// The window manager's close: WM_PROTOCOLS carrying WM_DELETE_WINDOW, sent to a top-level window.
class WindowManagerCloseFilter : public QAbstractNativeEventFilter {
public:
    WindowManagerCloseFilter(xcb_connection_t* connection, std::function<bool(QWidget*)> take)
        : m_protocols(atomNamed(connection, "WM_PROTOCOLS")),
          m_delete(atomNamed(connection, "WM_DELETE_WINDOW")),
          m_take(std::move(take))
    {
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->format != 32 || client->type != m_protocols || client->data.data32[0] != m_delete)
            return false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The window's own native window, which a widget that changed its kind made anew.
            const QWindow* own = w->testAttribute(Qt::WA_WState_Created) ? w->windowHandle() : nullptr;
            if (own && xcb_window_t(own->winId()) == client->window)
                return m_take(w);
        }
        return false;
    }

private:
    xcb_atom_t m_protocols;
    xcb_atom_t m_delete;
    std::function<bool(QWidget*)> m_take;
};

} // namespace

void onWindowManagerClose(std::function<bool(QWidget*)> take)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;  // no X server (offscreen): no window manager either
    // Lives as long as the application it filters for.
    static WindowManagerCloseFilter* filter = nullptr;
    if (filter)
        return;
    filter = new WindowManagerCloseFilter(x11->connection(), std::move(take));
    QCoreApplication::instance()->installNativeEventFilter(filter);
}

void onNativeWindowLost(QWidget* window, std::function<void()> lost)
{
    new WindowLossFilter(window, std::move(lost));
}

} // namespace tv
