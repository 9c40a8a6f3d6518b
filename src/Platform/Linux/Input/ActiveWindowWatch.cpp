#include "Platform/Linux/Input/ActiveWindowWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace Platform::Input {
namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* qtConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name);
    ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::optional<RunningApplication> lookUp(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t activeWindow)
{
    if (activeWindow == XCB_ATOM_NONE)
        return std::nullopt;
    ReplyPointer<xcb_get_property_reply_t> active(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, activeWindow, XCB_ATOM_WINDOW, 0, 1),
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
    const QList<QByteArray> parts = QByteArray(value, length).split('\0');
    const QString className = parts.size() > 1 ? QString::fromUtf8(parts.at(1)) : QString::fromUtf8(parts.value(0));
    return RunningApplication{QString(), className};
}

} // namespace

struct ActiveWindowWatch::X11 {
    xcb_connection_t* connection;
    xcb_window_t root;
    // The atom is the server's for as long as it runs: asked once.
    xcb_atom_t activeWindow;
};

ActiveWindowWatch::ActiveWindowWatch()
{
    xcb_connection_t* connection = qtConnection();
    if (!connection)
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return;
    m_x11 = new X11{connection, screen->root, atom(connection, "_NET_ACTIVE_WINDOW")};
    // The window manager's changes of the root's properties reach this connection; what Qt
    // selects there already stays selected.
    ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, screen->root), nullptr),
        &std::free);
    if (attributes && (attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE) == 0) {
        const quint32 mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ActiveWindowWatch::~ActiveWindowWatch()
{
    if (!m_x11)
        return;
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
    delete m_x11;
}

std::optional<RunningApplication> ActiveWindowWatch::current()
{
    if (!m_x11)
        return std::nullopt;
    if (!m_known) {
        m_current = lookUp(m_x11->connection, m_x11->root, m_x11->activeWindow);
        m_known = true;
    }
    return m_current;
}

bool ActiveWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_x11 || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (property->window == m_x11->root && property->atom == m_x11->activeWindow)
        m_known = false;
    return false;
}

std::optional<RunningApplication> lookUpActiveWindow()
{
    xcb_connection_t* connection = qtConnection();
    if (!connection)
        return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return std::nullopt;
    return lookUp(connection, screen->root, atom(connection, "_NET_ACTIVE_WINDOW"));
}

} // namespace Platform::Input
