#pragma once
// What the window manager has done with the program's windows, asked of the X server itself, and
// the ways a window ends from outside.

#include "core/PromptService.h"
#include "support/TestSupport.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace wmtest {

inline xcb_connection_t* display()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(display())).data->root;
}

inline xcb_atom_t atom(const char* name)
{
    xcb_connection_t* c = display();
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

// The window's own X window (a widget's own id may be of a window it had before).
inline xcb_window_t windowId(const QWidget& window)
{
    return xcb_window_t(window.windowHandle()->winId());
}

// The frame the window manager put around the window (_NET_FRAME_EXTENTS), as the server holds
// it, in device pixels; none when it has not told it (or leaves the window alone, as a tip).
inline std::optional<QMargins> frameExtents(QWidget& window)
{
    xcb_connection_t* c = display();
    xcb_get_property_reply_t* extents = xcb_get_property_reply(
        c, xcb_get_property(c, 0, windowId(window), atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::optional<QMargins> told;
    if (extents && xcb_get_property_value_length(extents) == 16) {
        const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(extents));
        told = QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    }
    std::free(extents);
    return told;
}

// Whether the window is left to itself by the window manager (a tip, a pop-up).
inline bool unmanaged(const QWidget& window)
{
    return (window.windowFlags() & Qt::BypassWindowManagerHint) || window.windowType() == Qt::ToolTip ||
           window.windowType() == Qt::Popup;
}

// Whether the window manager has taken the window in (it framed it and told its frame's size),
// and Qt itself knows what the server holds: the window stands where Qt believes it stands, at
// the size Qt believes it has. Only then is the window's geometry as Qt reports it the window's
// own (the server may have placed a window whose size Qt has not heard yet). A window the window
// manager leaves alone (a tip) is placed once it is shown where and as large as Qt put it.
inline bool placedByTheWindowManager(QWidget& window)
{
    if (!window.isVisible() || !window.windowHandle() || !window.windowHandle()->isExposed())
        return false;
    xcb_connection_t* c = display();
    const xcb_window_t id = windowId(window);
    if (!unmanaged(window)) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr);
        const bool reparented = tree && tree->parent != tree->root;
        std::free(tree);
        if (!frameExtents(window) || !reparented)
            return false;
    }
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    if (!size)
        return false;
    const QSize sizeOnServer(size->width, size->height);
    std::free(size);
    xcb_translate_coordinates_reply_t* at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, rootWindow(), 0, 0), nullptr);
    if (!at)
        return false;
    const QPoint onServer(at->dst_x, at->dst_y);
    std::free(at);
    // The server counts in device pixels.
    const qreal ratio = window.devicePixelRatio();
    return onServer == window.mapToGlobal(QPoint(0, 0)) * ratio &&
           sizeOnServer == QSize(qRound(window.width() * ratio), qRound(window.height() * ratio));
}

// The window with the frame the window manager drew around it, in Qt's pixels, once it is placed
// (placedByTheWindowManager). Qt's own frameGeometry() keeps the frame it read last, which may be
// none yet while the server holds the window manager's.
inline QRect frameOnTheServer(QWidget& window)
{
    const qreal ratio = window.devicePixelRatio();
    const QMargins frame = unmanaged(window) ? QMargins() : frameExtents(window).value_or(QMargins());
    const auto logical = [ratio](int device) { return qRound(device / ratio); };
    const QMargins inQt(logical(frame.left()), logical(frame.top()), logical(frame.right()), logical(frame.bottom()));
    return QRect(window.mapToGlobal(QPoint(0, 0)), window.size()).marginsAdded(inQt);
}

// Waits until the window manager has placed the window (placedByTheWindowManager).
inline bool waitUntilPlaced(QWidget& window, int timeLimitMs = tvtest::kBackstopMs)
{
    return QTest::qWaitFor([&window] { return placedByTheWindowManager(window); }, timeLimitMs);
}

// Where Qt and the server hold the window, for a failure's message.
inline std::string placementSeen(QWidget& window)
{
    if (!window.windowHandle())
        return "no native window";
    xcb_connection_t* c = display();
    const xcb_window_t id = windowId(window);
    QString told = QStringLiteral("Qt %1,%2 %3x%4 frame %5,%6 %7x%8")
                       .arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height())
                       .arg(window.frameGeometry().x()).arg(window.frameGeometry().y())
                       .arg(window.frameGeometry().width()).arg(window.frameGeometry().height());
    if (xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr)) {
        told += QStringLiteral("; server %1x%2").arg(size->width).arg(size->height);
        std::free(size);
    }
    if (xcb_translate_coordinates_reply_t* at =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, rootWindow(), 0, 0), nullptr)) {
        told += QStringLiteral(" at %1,%2").arg(at->dst_x).arg(at->dst_y);
        std::free(at);
    }
    const std::optional<QMargins> extents = frameExtents(window);
    told += extents ? QStringLiteral(" extents %1 %2 %3 %4").arg(extents->left()).arg(extents->top()).arg(extents->right()).arg(extents->bottom())
                    : QStringLiteral(" no extents");
    told += QStringLiteral(" framed on the server %1,%2 %3x%4, exposed %5")
                .arg(frameOnTheServer(window).x()).arg(frameOnTheServer(window).y())
                .arg(frameOnTheServer(window).width()).arg(frameOnTheServer(window).height())
                .arg(window.windowHandle()->isExposed());
    return told.toStdString();
}

// Waits until the window manager has made the window the active one and the program has heard it.
inline bool waitUntilActivatedByTheWindowManager(QWidget& window, int timeLimitMs = tvtest::kBackstopMs)
{
    return QTest::qWaitFor(
        [&window] {
            if (!window.windowHandle())
                return false;
            xcb_connection_t* c = display();
            xcb_get_property_reply_t* active = xcb_get_property_reply(
                c, xcb_get_property(c, 0, rootWindow(), atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr);
            const bool told = active && xcb_get_property_value_length(active) == 4 &&
                              *static_cast<const xcb_window_t*>(xcb_get_property_value(active)) ==
                                  windowId(window);
            std::free(active);
            return told && QApplication::activeWindow() == &window;
        },
        timeLimitMs);
}

// The window manager's frame around the window (the window itself when it has none): the window
// that stands among the others as the root window's child.
inline xcb_window_t topOf(xcb_window_t id)
{
    xcb_connection_t* c = display();
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr);
        if (!tree)
            return id;
        const xcb_window_t parent = tree->parent;
        const xcb_window_t root = tree->root;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE)
            return id;
        id = parent;
    }
}

// Whether `upper` stands above `lower` on the display, as the X server stacks them.
inline bool stackedAbove(QWidget& upper, QWidget& lower)
{
    xcb_connection_t* c = display();
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, rootWindow()), nullptr);
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    const xcb_window_t up = topOf(windowId(upper));
    const xcb_window_t low = topOf(windowId(lower));
    int upAt = -1;
    int lowAt = -1;
    for (int i = 0; i < count; ++i) {  // bottom first
        if (children[i] == up)
            upAt = i;
        if (children[i] == low)
            lowAt = i;
    }
    std::free(tree);
    return upAt >= 0 && lowAt >= 0 && upAt > lowAt;
}

// Input as a user gives it, through the X server (xdotool's XTEST): it reaches whatever window
// stands there or has the focus, as the window manager and the program let it.
inline void xdotool(const QStringList& arguments)
{
    ASSERT_EQ(QProcess::execute(QStandardPaths::findExecutable(QStringLiteral("xdotool")), arguments), 0)
        << arguments.join(' ').toStdString();
}

inline void clickOn(QWidget& widget)
{
    const QPoint at = widget.mapToGlobal(widget.rect().center()) * widget.devicePixelRatio();
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

enum class End { WindowManagerClose, Destroyed };

// Notes when the X server's word of the window's end reaches the program: the window manager's
// close (WM_DELETE_WINDOW) or the window's destruction.
class EndHeard : public QAbstractNativeEventFilter {
public:
    explicit EndHeard(const QWidget& window)
        : m_window(wmtest::windowId(window)),
          m_protocols(wmtest::atom("WM_PROTOCOLS")),
          m_delete(wmtest::atom("WM_DELETE_WINDOW"))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~EndHeard() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_DESTROY_NOTIFY:
            heard = heard || static_cast<const xcb_destroy_notify_event_t*>(message)->window == m_window;
            break;
        case XCB_CLIENT_MESSAGE: {
            const auto* client = static_cast<const xcb_client_message_event_t*>(message);
            heard = heard || (client->window == m_window && client->type == m_protocols &&
                              client->data.data32[0] == m_delete);
            break;
        }
        default:
            break;
        }
        return false;
    }

    bool heard = false;

private:
    xcb_window_t m_window;
    xcb_atom_t m_protocols;
    xcb_atom_t m_delete;
};

// Destroys the window from outside, as another client does, and returns before the program has
// handled it: the server has sent word of it, which the program meets in the next events it
// handles, wherever in its work it handles them.
inline void destroyUnheard(QWidget& window)
{
    xdotool({QStringLiteral("windowclose"), QString::number(windowId(window))});
    // xdotool's end waits until the server has destroyed the window; a round trip of the program's
    // own brings the server's word of it in before the reply.
    xcb_connection_t* c = display();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Ends the window from outside: the window manager is asked to close it, as a task bar asks
// (_NET_CLOSE_WINDOW, which it turns into the close its close box sends), or another client
// destroys it. Returns once the program has heard it, inside whatever wait is going on.
inline void endFromOutside(QWidget& window, End how)
{
    EndHeard heard(window);
    if (how == End::Destroyed) {
        ASSERT_EQ(QProcess::execute(QStandardPaths::findExecutable(QStringLiteral("xdotool")),
                                    {QStringLiteral("windowclose"), QString::number(wmtest::windowId(window))}),
                  0);
    } else {
        xcb_client_message_event_t close{};
        close.response_type = XCB_CLIENT_MESSAGE;
        close.format = 32;
        close.window = wmtest::windowId(window);
        close.type = wmtest::atom("_NET_CLOSE_WINDOW");
        close.data.data32[0] = XCB_CURRENT_TIME;
        close.data.data32[1] = 2;  // from a pager or task bar, as the user asks
        xcb_send_event(wmtest::display(), 0, wmtest::rootWindow(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&close));
        xcb_flush(wmtest::display());
    }
    ASSERT_TRUE(QTest::qWaitFor([&heard] { return heard.heard; }, tvtest::kBackstopMs)) << "the window's end never came";
    // What the program does about a lost window it does from the event loop, a moment later.
    QCoreApplication::processEvents();
}

// Dialogs shown and run for real, each worked by the next step queued for it once it runs its
// own event loop; the program's questions recorded and answered by the next answer queued (none
// is expected where none is queued).
class RealDialogs : public tv::WidgetPromptService {
public:
    tv::PromptButton ask(const tv::PromptRequest& request) override
    {
        asked << request.text;
        if (!answers.empty()) {
            const tv::PromptButton answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return request.buttons.contains(tv::PromptButton::Ignore) ? tv::PromptButton::Ignore
                                                                  : request.buttons.value(0, tv::PromptButton::Ok);
    }
    int execDialog(QDialog& dialog) override
    {
        std::function<void(QDialog&)> step = [](QDialog& d) { d.reject(); };
        if (!next.empty()) {
            step = std::move(next.front());
            next.pop_front();
        }
        QTimer::singleShot(0, &dialog, [&dialog, step] { step(dialog); });
        return WidgetPromptService::execDialog(dialog);
    }

    std::deque<std::function<void(QDialog&)>> next;
    std::deque<tv::PromptButton> answers;
    QStringList asked;
};

// RealDialogs answer the program for the scope's lifetime.
class RealDialogsScope {
public:
    RealDialogsScope()
    {
        auto real = std::make_unique<RealDialogs>();
        dialogs = real.get();
        m_previous = tv::PromptService::install(std::move(real));
    }
    ~RealDialogsScope() { tv::PromptService::install(std::move(m_previous)); }
    RealDialogsScope(const RealDialogsScope&) = delete;
    RealDialogsScope& operator=(const RealDialogsScope&) = delete;

    RealDialogs* dialogs = nullptr;

private:
    std::unique_ptr<tv::PromptService> m_previous;
};

} // namespace wmtest
