#pragma once

#include <QByteArray>
#include <QtGlobal>

// What kind of graphical session the program runs in, from what the session says of itself,
// not from Qt's platform: Qt may run on XWayland in a Wayland session, where the X server hears
// the keyboard and the pointer only while one of its own windows has them.
namespace Platform::DesktopSession {

enum class Kind { x11, wayland, none };

inline Kind kindOf(const QByteArray& xdgSessionType, bool hasWaylandDisplay, bool hasXDisplay)
{
    if (xdgSessionType == "wayland" || (xdgSessionType != "x11" && hasWaylandDisplay))
        return Kind::wayland;
    if (xdgSessionType == "x11" || hasXDisplay)
        return Kind::x11;
    return Kind::none;
}

inline Kind current()
{
    return kindOf(qgetenv("XDG_SESSION_TYPE"), !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"),
                  !qEnvironmentVariableIsEmpty("DISPLAY"));
}

} // namespace Platform::DesktopSession
