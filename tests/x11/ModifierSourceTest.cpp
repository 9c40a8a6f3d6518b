// The modifier keys in an X11 session, against a private X server: the keys are pressed through
// the server's test extension, as another client's window would receive them, and the program
// hears each change from the server's keyboard state without asking for it.
#include "Platform/InputEvent.h"
#include "Platform/Linux/Input/ModifierSource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <gtest/gtest.h>

using Platform::DesktopSession::Kind;
using Platform::Input::ModifierSource;
namespace Flags = Platform::EventFlags;

namespace {

// Keycodes of the server's default US keymap.
constexpr quint8 shiftKey = 50;
constexpr quint8 controlKey = 37;
constexpr quint8 altKey = 64;
constexpr quint8 superKey = 133;
constexpr quint8 capsLockKey = 66;

// A second client of the same server, standing for the other program that has the focus.
class OtherClient {
public:
    OtherClient() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~OtherClient() { xcb_disconnect(m_connection); }

    bool isConnected() const { return xcb_connection_has_error(m_connection) == 0; }
    void key(quint8 code, bool down)
    {
        xcb_test_fake_input(m_connection, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_aux_sync();
    }

private:
    void xcb_aux_sync() { free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t* m_connection;
};

bool waitFor(const ModifierSource& source, quint64 flags)
{
    QElapsedTimer timer;
    timer.start();
    while (source.flags() != flags && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return source.flags() == flags;
}

} // namespace

TEST(ModifierSourceX11, EachModifierKeyAndCapsLockShowAsTheyChange)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    OtherClient other;
    ASSERT_TRUE(other.isConnected());
    const ModifierSource source(Kind::x11);
    EXPECT_FALSE(source.readsKeyboards()) << "the X server tells the keys; no keyboard is opened";
    EXPECT_EQ(source.flags(), 0u);

    struct Case {
        quint8 key;
        quint64 flag;
    };
    const Case cases[] = {
        {shiftKey, Flags::shift},
        {controlKey, Flags::command},
        {altKey, Flags::option},
        {superKey, Flags::control},
    };
    for (const Case& c : cases) {
        other.key(c.key, true);
        EXPECT_TRUE(waitFor(source, c.flag)) << int(c.key) << " held: " << std::hex << source.flags();
        other.key(c.key, false);
        EXPECT_TRUE(waitFor(source, 0)) << int(c.key) << " let go: " << std::hex << source.flags();
    }

    // Caps Lock is a lock: it stays on between its presses.
    other.key(capsLockKey, true);
    other.key(capsLockKey, false);
    EXPECT_TRUE(waitFor(source, Flags::alphaShift));
    other.key(shiftKey, true);
    EXPECT_TRUE(waitFor(source, Flags::alphaShift | Flags::shift));
    other.key(shiftKey, false);
    other.key(capsLockKey, true);
    other.key(capsLockKey, false);
    EXPECT_TRUE(waitFor(source, 0));
}

// What is held when the program starts counts from the start.
TEST(ModifierSourceX11, AKeyHeldBeforeTheStartIsReadOnce)
{
    OtherClient other;
    ASSERT_TRUE(other.isConnected());
    other.key(shiftKey, true);
    const ModifierSource source(Kind::x11);
    EXPECT_EQ(source.flags(), Flags::shift);
    other.key(shiftKey, false);
    EXPECT_TRUE(waitFor(source, 0));
}
