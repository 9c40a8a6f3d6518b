#include "PacedFrames/TrayHost.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::uint32_t requestDock = 0; // SYSTEM_TRAY_REQUEST_DOCK
constexpr std::uint32_t embeddedNotify = 0; // XEMBED_EMBEDDED_NOTIFY
constexpr std::uint16_t iconSize = 24;

xcb_atom_t atom(xcb_connection_t* connection, const std::string& name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t value = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

void sendClientMessage(xcb_connection_t* connection, xcb_window_t to, xcb_atom_t type, xcb_window_t window,
                       const std::uint32_t (&data)[5], std::uint32_t mask)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::memcpy(message.data.data32, data, sizeof data);
    xcb_send_event(connection, 0, to, mask, reinterpret_cast<const char*>(&message));
}

} // namespace

int runTrayHost()
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "tray: no X server\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;

    const xcb_window_t tray = xcb_generate_id(connection);
    const std::uint32_t values[] = {screen->black_pixel};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, tray, screen->root, 0, 0, 8 * iconSize, iconSize, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    xcb_map_window(connection, tray);

    const xcb_atom_t selection = atom(connection, "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber));
    const xcb_atom_t manager = atom(connection, "MANAGER");
    const xcb_atom_t opcode = atom(connection, "_NET_SYSTEM_TRAY_OPCODE");
    const xcb_atom_t xembed = atom(connection, "_XEMBED");
    xcb_set_selection_owner(connection, tray, selection, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = owner && owner->owner == tray;
    std::free(owner);
    if (!owned) {
        std::fprintf(stderr, "tray: another tray owns the selection\n");
        return 1;
    }
    // Clients already running learn of the tray from this.
    sendClientMessage(connection, screen->root, manager, screen->root, {XCB_CURRENT_TIME, selection, tray, 0, 0},
                      XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    xcb_flush(connection);
    std::printf("ready\n");
    std::fflush(stdout);

    std::int16_t nextX = 0;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->type == opcode && message->data.data32[1] == requestDock) {
                const xcb_window_t icon = message->data.data32[2];
                xcb_reparent_window(connection, icon, tray, nextX, 0);
                const std::uint32_t size[] = {iconSize, iconSize};
                xcb_configure_window(connection, icon, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
                xcb_map_window(connection, icon);
                sendClientMessage(connection, icon, xembed, icon, {XCB_CURRENT_TIME, embeddedNotify, 0, tray, 0},
                                  XCB_EVENT_MASK_NO_EVENT);
                xcb_flush(connection);
                std::printf("docked 0x%x\n", icon);
                std::fflush(stdout);
                nextX = static_cast<std::int16_t>(nextX + iconSize);
            }
        }
        std::free(event);
    }
    return 0;
}
