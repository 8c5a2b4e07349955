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

#include <algorithm>
#include <vector>

namespace tv {

namespace {

xcb_connection_t* x11Connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The top-level window whose own native window `id` is now: a window the program destroyed or
// made anew itself (a widget that changed its kind) no longer has the id it had.
QWidget* topLevelOf(xcb_window_t id)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const QWindow* own = w->testAttribute(Qt::WA_WState_Created) ? w->windowHandle() : nullptr;
        if (own && xcb_window_t(own->winId()) == id)
            return w;
    }
    return nullptr;
}

struct Lost {
    QPointer<QWidget> window;
    xcb_window_t id;
};

std::vector<Lost>& lostWindows()
{
    static std::vector<Lost> lost;
    return lost;
}

// Watches the X server's events for the end of one of the program's top-level windows.
class WindowLossFilter : public QAbstractNativeEventFilter {
public:
    explicit WindowLossFilter(std::function<void(QWidget*)> lost) : m_lost(std::move(lost)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const xcb_window_t id = static_cast<const xcb_destroy_notify_event_t*>(message)->window;
        QWidget* window = topLevelOf(id);
        if (!window)
            return false;
        std::vector<Lost>& lost = lostWindows();
        lost.erase(std::remove_if(lost.begin(), lost.end(), [](const Lost& l) { return !l.window; }), lost.end());
        lost.push_back({window, id});
        // Not inside the window system's dispatch: what `lost` does may ask the user.
        QTimer::singleShot(0, window, [this, window] { m_lost(window); });
        return false;
    }

private:
    std::function<void(QWidget*)> m_lost;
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
        QWidget* window = topLevelOf(client->window);
        return window && m_take(window);
    }

private:
    xcb_atom_t m_protocols;
    xcb_atom_t m_delete;
    std::function<bool(QWidget*)> m_take;
};

// A widget's native window is made and dropped by protected members only.
struct NativeWindowOf : QWidget {
    using QWidget::destroy;
};

} // namespace

void onWindowManagerClose(std::function<bool(QWidget*)> take)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;  // no X server (offscreen): no window manager either
    // Lives as long as the application it filters for.
    static WindowManagerCloseFilter* filter = nullptr;
    if (filter)
        return;
    filter = new WindowManagerCloseFilter(connection, std::move(take));
    QCoreApplication::instance()->installNativeEventFilter(filter);
}

void onNativeWindowLost(std::function<void(QWidget*)> lost)
{
    if (!x11Connection())
        return;  // offscreen: no other client can end a window
    static WindowLossFilter* filter = nullptr;
    if (filter)
        return;
    filter = new WindowLossFilter(std::move(lost));
    QCoreApplication::instance()->installNativeEventFilter(filter);
}

bool isNativeWindowLost(const QWidget* window)
{
    if (!window || !window->testAttribute(Qt::WA_WState_Created) || !window->windowHandle())
        return false;
    const xcb_window_t now = xcb_window_t(window->windowHandle()->winId());
    const std::vector<Lost>& lost = lostWindows();
    return std::any_of(lost.cbegin(), lost.cend(),
                       [window, now](const Lost& l) { return l.window == window && l.id == now; });
}

void renewLostWindow(QWidget* window)
{
    if (!isNativeWindowLost(window) || !window->isVisible())
        return;
    // Dropped without hiding: a dialog hidden ends the event loop it runs in. Shown anew as a
    // window that was never shown, so that its new native window is made modal as the first was:
    // made for a window still shown, it would be shown at once, without its modality, and the
    // windows beneath the dialog would refuse it every click and key.
    (window->*&NativeWindowOf::destroy)(true, false);
    window->setAttribute(Qt::WA_WState_Visible, false);
    window->setAttribute(Qt::WA_WState_Hidden);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace tv
