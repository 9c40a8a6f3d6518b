#include "Platform/InputEvent.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/MapperFixture.h"
#include "support/PrivateLoginBus.h"
#include "support/PrivateSchemaFolder.h"

#include <gtest/gtest.h>

#include <future>

// The desktop's keystrokes for the mapper's common commands, from GNOME's and the input
// method's bindings over a schema folder and the in-memory settings store of the test's own,
// or the common defaults; and the lock, asked of a stand-in logind on a private system bus,
// with the desktop's lock binding as its fallback.

using namespace MapperTesting;
namespace Flags = Platform::EventFlags;

namespace {

constexpr const char* kShellKeys = "org.gnome.shell.keybindings";
constexpr const char* kMediaKeys = "org.gnome.settings-daemon.plugins.media-keys";
constexpr const char* kEmoji = "org.freedesktop.ibus.panel.emoji";

struct Setting {
    const char* schema;
    const char* key;
    std::vector<const char*> accelerators;
};

// GNOME's and the input method's schemas, at their own defaults, and logind locking.
class DesktopCommands : public MapperFixture {
protected:
    static void SetUpTestSuite()
    {
        s_schemas = new PrivateSchemaFolder(R"(<schemalist>
<schema id="org.gnome.shell.keybindings" path="/org/gnome/shell/keybindings/">
<key name="show-screenshot-ui" type="as"><default>['Print']</default></key>
<key name="screenshot" type="as"><default><![CDATA[['<Shift>Print']]]></default></key>
<key name="screenshot-window" type="as"><default><![CDATA[['<Alt>Print']]]></default></key>
</schema>
<schema id="org.gnome.settings-daemon.plugins.media-keys" path="/org/gnome/settings-daemon/plugins/media-keys/">
<key name="screensaver" type="as"><default><![CDATA[['<Super>l']]]></default></key>
</schema>
<schema id="org.freedesktop.ibus.panel.emoji" path="/desktop/ibus/panel/emoji/">
<key name="hotkey" type="as"><default><![CDATA[['<Super>period']]]></default></key>
</schema>
</schemalist>)");
        ASSERT_EQ(s_schemas->error().toStdString(), "");
        s_bus = new PrivateLoginBus;
    }
    static void TearDownTestSuite()
    {
        delete s_bus;
        delete s_schemas;
    }

    void SetUp() override
    {
        if (!s_bus->isRunning())
            GTEST_SKIP() << "no dbus-daemon to run a private system bus";
        MapperFixture::SetUp();
        s_bus->reset();
        use("GNOME", {});
    }
    void TearDown() override { qunsetenv("XDG_CURRENT_DESKTOP"); }

    // A fresh platform in this desktop, with the settings at their defaults but these.
    static void use(const char* desktop, const std::vector<Setting>& settings)
    {
        resetPlatform();
        qputenv("XDG_CURRENT_DESKTOP", desktop);
        PrivateSchemaFolder::reset(kShellKeys, {"show-screenshot-ui", "screenshot", "screenshot-window"});
        PrivateSchemaFolder::reset(kMediaKeys, {"screensaver"});
        PrivateSchemaFolder::reset(kEmoji, {"hotkey"});
        for (const Setting& setting : settings)
            PrivateSchemaFolder::bind(setting.schema, setting.key, setting.accelerators);
    }

    // Presses, lets the lock's calls run their course, then waits for the keystrokes queued.
    bool pressAndSettle(qint64 buttonNumber)
    {
        const bool consumed = mapper->execute(buttonNumber, 0);
        s_bus->settle();
        Platform::Dispatch::waitForGlobalQueue();
        return consumed;
    }

    static inline PrivateSchemaFolder* s_schemas = nullptr;
    static inline PrivateLoginBus* s_bus = nullptr;
};

const QStringList superL = keystroke(Flags::control, QStringLiteral("59↓ 62↓ 37↓ 37↑ 62↑ 59↑"));
const QStringList controlAltL = keystroke(Flags::command | Flags::option, QStringLiteral("58↓ 61↓ 55↓ 54↓ 37↓ 37↑ 54↑ 55↑ 61↑ 58↑"));

TEST_F(DesktopCommands, EachCommandPostsTheDesktopsKeystroke)
{
    const QStringList print = keystroke(0, QStringLiteral("108↓ 108↑"));
    const QStringList shiftPrint = keystroke(Flags::shift, QStringLiteral("56↓ 60↓ 108↓ 108↑ 60↑ 56↑"));
    const QStringList altPrint = keystroke(Flags::option, QStringLiteral("58↓ 61↓ 108↓ 108↑ 61↑ 58↑"));
    const QStringList superPeriod = keystroke(Flags::control, QStringLiteral("59↓ 62↓ 47↓ 47↑ 62↑ 59↑"));
    struct Case {
        const char* name;
        const char* desktop;
        ButtonAction action;
        std::vector<Setting> settings;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"back is Alt+Left", "GNOME", ButtonAction::back, {},
         keystroke(Flags::option | Flags::numericPad, QStringLiteral("58↓ 61↓ 123↓ 123↑ 61↑ 58↑"))},
        {"forward is Alt+Right", "XFCE", ButtonAction::forward, {},
         keystroke(Flags::option | Flags::numericPad, QStringLiteral("58↓ 61↓ 124↓ 124↑ 61↑ 58↑"))},
        {"GNOME's area screenshot", "GNOME", ButtonAction::screenshotArea, {}, print},
        {"GNOME's full screenshot", "GNOME", ButtonAction::screenshotFull, {}, shiftPrint},
        {"GNOME's window screenshot", "ubuntu:GNOME", ButtonAction::screenshotTool, {}, altPrint},
        {"a rebound screenshot", "GNOME", ButtonAction::screenshotArea,
         {{kShellKeys, "show-screenshot-ui", {"<Super>KP_Add", "<Super><Shift>s"}}},
         keystroke(Flags::control | Flags::shift, QStringLiteral("59↓ 62↓ 56↓ 60↓ 1↓ 1↑ 60↑ 56↑ 62↑ 59↑"))},
        {"an unbound screenshot takes the common default", "GNOME", ButtonAction::screenshotFull,
         {{kShellKeys, "screenshot", {}}}, shiftPrint},
        {"elsewhere GNOME's screenshot bindings do not count", "KDE", ButtonAction::screenshotArea,
         {{kShellKeys, "show-screenshot-ui", {"<Super><Shift>s"}}}, print},
        {"the full screenshot elsewhere", "XFCE", ButtonAction::screenshotFull, {}, shiftPrint},
        {"the window screenshot elsewhere", "XFCE", ButtonAction::screenshotTool, {}, altPrint},
        {"the input method's emoji key", "GNOME", ButtonAction::emojiPanel, {}, superPeriod},
        {"the input method's emoji key counts on any desktop", "XFCE", ButtonAction::emojiPanel,
         {{kEmoji, "hotkey", {"disabled", "<Control>semicolon"}}},
         keystroke(Flags::command, QStringLiteral("55↓ 54↓ 41↓ 41↑ 54↑ 55↑"))},
        {"no emoji key takes the common default", "KDE", ButtonAction::emojiPanel, {{kEmoji, "hotkey", {}}},
         superPeriod},
        {"copy stays Ctrl+C", "GNOME", ButtonAction::copy, {},
         keystroke(Flags::command, QStringLiteral("55↓ 54↓ 8↓ 8↑ 54↑ 55↑"))},
        {"undo stays Ctrl+Z", "XFCE", ButtonAction::undo, {},
         keystroke(Flags::command, QStringLiteral("55↓ 54↓ 6↓ 6↑ 54↑ 55↑"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use(c.desktop, c.settings);
        mapButton3(c.action);
        EXPECT_TRUE(pressAndSettle(3));
        EXPECT_EQ(describeAll(posts(), false), c.expected);
    }
    EXPECT_TRUE(s_bus->manager().sessionsAskedFor().isEmpty());
}

TEST_F(DesktopCommands, LogindLocksTheCallersSessionAndNoKeyIsPosted)
{
    for (const char* desktop : {"GNOME", "XFCE"}) {
        SCOPED_TRACE(desktop);
        s_bus->reset();
        use(desktop, {});
        log.clear();
        mapButton3(ButtonAction::lockWorkstation);
        EXPECT_TRUE(pressAndSettle(3));
        EXPECT_EQ(s_bus->manager().sessionsAskedFor(), QStringList{QStringLiteral("auto")});
        EXPECT_EQ(s_bus->session().lockCalls, 1);
        EXPECT_TRUE(posts().empty());
        EXPECT_FALSE(log.contains(QStringLiteral("No se pudo bloquear")));
    }
}

TEST_F(DesktopCommands, APressReturnsBeforeLogindAnswers)
{
    // The manager holds its answer until the press has returned; a press that waited for it
    // would give up on the lock and post its binding.
    std::promise<void> release;
    s_bus->manager().holdAnswers = release.get_future().share();
    mapButton3(ButtonAction::lockWorkstation);
    EXPECT_TRUE(mapper->execute(3, 0));
    release.set_value();
    s_bus->settle();
    Platform::Dispatch::waitForGlobalQueue();
    EXPECT_EQ(s_bus->session().lockCalls, 1);
    EXPECT_TRUE(posts().empty());
}

TEST_F(DesktopCommands, ALockLogindCannotDoPostsTheDesktopsLockBindingAndSaysWhy)
{
    enum class Failure { refused, noSession, noLogind };
    struct Case {
        const char* name;
        const char* desktop;
        Failure failure;
        std::vector<Setting> settings;
        QStringList expected;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"refused in GNOME", "GNOME", Failure::refused, {}, superL, "org.freedesktop.DBus.Error.AccessDenied"},
        {"no session, a rebound lock", "GNOME", Failure::noSession, {{kMediaKeys, "screensaver", {"<Super>Escape"}}},
         keystroke(Flags::control, QStringLiteral("59↓ 62↓ 53↓ 53↑ 62↑ 59↑")), "org.freedesktop.login1.NoSuchSession"},
        {"no logind, an unbound lock", "GNOME", Failure::noLogind, {{kMediaKeys, "screensaver", {}}}, controlAltL,
         "org.freedesktop.DBus.Error.ServiceUnknown"},
        {"refused elsewhere", "XFCE", Failure::refused, {{kMediaKeys, "screensaver", {"<Super>Escape"}}}, controlAltL,
         "org.freedesktop.DBus.Error.AccessDenied"},
        {"no logind elsewhere", "KDE", Failure::noLogind, {}, controlAltL, "org.freedesktop.DBus.Error.ServiceUnknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_bus->reset();
        s_bus->session().refuses = c.failure == Failure::refused;
        s_bus->manager().knowsSession = c.failure != Failure::noSession;
        s_bus->setPresent(c.failure != Failure::noLogind);
        use(c.desktop, c.settings);
        log.clear();
        mapButton3(ButtonAction::lockWorkstation);
        EXPECT_TRUE(pressAndSettle(3));
        EXPECT_EQ(describeAll(posts(), false), c.expected);
        EXPECT_EQ(s_bus->session().lockCalls, c.failure == Failure::refused ? 1 : 0);
        ASSERT_EQ(log.count(QStringLiteral("No se pudo bloquear la sesión con logind")), 1);
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.reason)));
    }
}

} // namespace
