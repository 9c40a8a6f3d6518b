#include "Platform/Linux/DesktopSession.h"

#include <gtest/gtest.h>

using Platform::DesktopSession::Kind;
using Platform::DesktopSession::kindOf;

// The session says what it is; Qt's platform does not (Qt may run on XWayland in a Wayland session).
TEST(DesktopSession, TheSessionTypeDecidesThenTheDisplaysItOffers)
{
    struct Case {
        const char* type;
        bool waylandDisplay;
        bool xDisplay;
        Kind kind;
    };
    const Case cases[] = {
        {"wayland", true, true, Kind::wayland}, // XWayland's DISPLAY beside the compositor's
        {"wayland", false, false, Kind::wayland},
        {"x11", false, true, Kind::x11},
        {"x11", true, true, Kind::x11},
        {"", true, true, Kind::wayland},
        {"", false, true, Kind::x11},
        {"tty", false, true, Kind::x11},
        {"tty", false, false, Kind::none},
        {"", false, false, Kind::none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kindOf(c.type, c.waylandDisplay, c.xDisplay), c.kind)
            << c.type << " wayland " << c.waylandDisplay << " x " << c.xDisplay;
}
