#pragma once
// What the window manager has done with the program's windows, asked of the X server itself.

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <xcb/xcb.h>

#include <cstdlib>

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

// Whether the window manager has taken the window in (it framed it and told its frame's size),
// and the window stands where Qt believes it stands: the window manager has placed it. A window
// the window manager leaves alone (a tip) is placed once it is shown where Qt put it.
inline bool placedByTheWindowManager(QWidget& window)
{
    if (!window.isVisible() || !window.windowHandle() || !window.windowHandle()->isExposed())
        return false;
    xcb_connection_t* c = display();
    const xcb_window_t id = windowId(window);
    const bool managed = !(window.windowFlags() & Qt::BypassWindowManagerHint) &&
                         window.windowType() != Qt::ToolTip && window.windowType() != Qt::Popup;
    if (managed) {
        xcb_get_property_reply_t* extents = xcb_get_property_reply(
            c, xcb_get_property(c, 0, id, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr);
        const bool framed = extents && xcb_get_property_value_length(extents) == 16;
        std::free(extents);
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr);
        const bool reparented = tree && tree->parent != tree->root;
        std::free(tree);
        if (!framed || !reparented)
            return false;
    }
    xcb_translate_coordinates_reply_t* at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, rootWindow(), 0, 0), nullptr);
    if (!at)
        return false;
    const QPoint onServer(at->dst_x, at->dst_y);
    std::free(at);
    // The server counts in device pixels.
    return onServer == window.mapToGlobal(QPoint(0, 0)) * window.devicePixelRatio();
}

// Waits until the window manager has placed the window (placedByTheWindowManager).
inline bool waitUntilPlaced(QWidget& window, int timeLimitMs = 10000)
{
    return QTest::qWaitFor([&window] { return placedByTheWindowManager(window); }, timeLimitMs);
}

// Waits until the window manager has made the window the active one and the program has heard it.
inline bool waitUntilActivatedByTheWindowManager(QWidget& window, int timeLimitMs = 10000)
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

} // namespace wmtest
