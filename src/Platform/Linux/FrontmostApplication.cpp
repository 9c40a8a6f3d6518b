#include "Platform/FrontmostApplication.h"

#include <QGuiApplication>

#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstring>

#include <cstdlib>
#include <memory>

// The X server's active window and its class; none without an X server (a Wayland desktop
// tells a client nothing of other programs' windows).
namespace Platform::FrontmostApplication {
namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name);
    ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

} // namespace

std::optional<RunningApplication> current()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // The atom is the server's for as long as it runs: asked once per connection.
    static xcb_connection_t* askedOn = nullptr;
    static xcb_atom_t activeWindow = XCB_ATOM_NONE;
    if (askedOn != connection) {
        activeWindow = atom(connection, "_NET_ACTIVE_WINDOW");
        askedOn = connection;
    }
    if (!screen || activeWindow == XCB_ATOM_NONE)
        return std::nullopt;
    ReplyPointer<xcb_get_property_reply_t> active(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, screen->root, activeWindow, XCB_ATOM_WINDOW, 0, 1),
                               nullptr),
        &std::free);
    if (!active || xcb_get_property_value_length(active.get()) < static_cast<int>(sizeof(xcb_window_t)))
        return std::nullopt;
    const xcb_window_t window = *static_cast<xcb_window_t*>(xcb_get_property_value(active.get()));
    if (window == XCB_WINDOW_NONE)
        return std::nullopt;
    ReplyPointer<xcb_get_property_reply_t> windowClass(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
                               nullptr),
        &std::free);
    if (!windowClass)
        return RunningApplication{};
    // WM_CLASS holds the instance name and the class name, each ending in a NUL.
    const char* value = static_cast<const char*>(xcb_get_property_value(windowClass.get()));
    const int length = xcb_get_property_value_length(windowClass.get());
    const QByteArray both(value, length);
    const QList<QByteArray> parts = both.split('\0');
    const QString className = parts.size() > 1 ? QString::fromUtf8(parts.at(1)) : QString::fromUtf8(parts.value(0));
    return RunningApplication{QString(), className};
}

} // namespace Platform::FrontmostApplication
