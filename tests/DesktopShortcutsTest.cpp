#include "Core/SyntheticInput/SystemHotKeys.h"
#include "Platform/InputEvent.h"
#include "Platform/Linux/KeyAccelerators.h"
#include "Platform/PreferenceDomains.h"

#include "support/MapperFixture.h"
#include "support/PrivateSchemaFolder.h"

#include <gtest/gtest.h>

#include <map>

// The desktop's own shortcuts behind the window system's gestures: GNOME's key bindings over a
// schema folder and the in-memory settings store of the test's own, the common defaults on
// other desktops, and what the button mapper posts from them.

using namespace MapperTesting;
using Platform::KeyAccelerators::Keystroke;
namespace Flags = Platform::EventFlags;

namespace {

constexpr const char* kWindowManagerKeys = "org.gnome.desktop.wm.keybindings";
constexpr const char* kShellKeys = "org.gnome.shell.keybindings";

TEST(KeyAccelerators, ModifierTagsAndKeyNamesTranslate)
{
    struct Case {
        const char* accelerator;
        std::optional<Keystroke> expected;
    };
    const Case cases[] = {
        {"<Super>Page_Up", Keystroke{116, Flags::control}},
        {"<Super>Page_Down", Keystroke{121, Flags::control}},
        {"<Control><Alt>Left", Keystroke{123, Flags::command | Flags::option}},
        {"<Super><Alt>Right", Keystroke{124, Flags::control | Flags::option}},
        {"<Super><Shift>Up", Keystroke{126, Flags::control | Flags::shift}},
        {"<Primary>q", Keystroke{12, Flags::command}},
        {"<ctrl><SHIFT>Escape", Keystroke{53, Flags::command | Flags::shift}},
        {"<Ctl><Shft>Delete", Keystroke{117, Flags::command | Flags::shift}},
        {"<Mod4>D", Keystroke{2, Flags::control}},
        {"<Mod1>Tab", Keystroke{48, Flags::option}},
        {"<Alt>F4", Keystroke{118, Flags::option}},
        {"<Super>F20", Keystroke{90, Flags::control}},
        {"<Super>s", Keystroke{1, Flags::control}},
        {"<Super>9", Keystroke{25, Flags::control}},
        {"<Super>Prior", Keystroke{116, Flags::control}},
        {"<Super>Next", Keystroke{121, Flags::control}},
        {"<Super>grave", Keystroke{50, Flags::control}},
        {"<Control>space", Keystroke{49, Flags::command}},
        {"<Super><Super>Home", Keystroke{115, Flags::control}},
        {"Print", Keystroke{108, 0}},
        {"<Alt>Print", Keystroke{108, Flags::option}},
        {"End", Keystroke{119, 0}},
        {"Super_L", Keystroke{59, 0}},
        {"Super_R", Keystroke{62, 0}},
        {"disabled", std::nullopt},
        {"", std::nullopt},
        {"<Super>", std::nullopt},
        {"<Super", std::nullopt},
        {"<>a", std::nullopt},
        {"Left<Super>", std::nullopt},
        {"<Hyper>a", std::nullopt},
        {"<Meta>a", std::nullopt},
        {"<Release>a", std::nullopt},
        {"<Super>KP_Left", std::nullopt},
        {"<Super>plus", std::nullopt},
        {"<Super>page_up", std::nullopt},
        {"<Super>F0", std::nullopt},
        {"<Super>F21", std::nullopt},
        {"<Super>print", std::nullopt},
        {"<Super>ab", std::nullopt},
        {"<Super> a", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accelerator);
        EXPECT_EQ(Platform::KeyAccelerators::parse(QString::fromLatin1(c.accelerator)), c.expected);
    }
}

// GNOME's two schemas with the bindings the gestures read, at GNOME's own defaults.
class DesktopShortcuts : public MapperFixture {
protected:
    static void SetUpTestSuite()
    {
        s_schemas = new PrivateSchemaFolder(R"(<schemalist>
<schema id="org.gnome.desktop.wm.keybindings" path="/org/gnome/desktop/wm/keybindings/">
<key name="switch-to-workspace-left" type="as"><default><![CDATA[['<Super>Page_Up','<Super><Alt>Left','<Control><Alt>Left']]]></default></key>
<key name="switch-to-workspace-right" type="as"><default><![CDATA[['<Super>Page_Down','<Super><Alt>Right','<Control><Alt>Right']]]></default></key>
<key name="show-desktop" type="as"><default>[]</default></key>
</schema>
<schema id="org.gnome.shell.keybindings" path="/org/gnome/shell/keybindings/">
<key name="toggle-overview" type="as"><default><![CDATA[['<Super>s']]]></default></key>
<key name="toggle-application-view" type="as"><default><![CDATA[['<Super>a']]]></default></key>
</schema>
</schemalist>)");
        ASSERT_EQ(s_schemas->error().toStdString(), "");
    }
    static void TearDownTestSuite() { delete s_schemas; }

    void SetUp() override
    {
        MapperFixture::SetUp();
        resetBindings();
    }
    void TearDown() override { qunsetenv("XDG_CURRENT_DESKTOP"); }

    // GNOME's defaults in a GNOME session.
    static void resetBindings()
    {
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        PrivateSchemaFolder::reset(kWindowManagerKeys, {"switch-to-workspace-left", "switch-to-workspace-right", "show-desktop"});
        PrivateSchemaFolder::reset(kShellKeys, {"toggle-overview", "toggle-application-view"});
    }

    static void bind(const char* schema, const char* key, std::vector<const char*> accelerators)
    {
        PrivateSchemaFolder::bind(schema, key, std::move(accelerators));
    }

    static inline PrivateSchemaFolder* s_schemas = nullptr;
};

struct Setting {
    const char* schema;
    const char* key;
    std::vector<const char*> accelerators;
};

using HotKeys = std::map<int, SystemHotKey>;

// Every id the gestures try, resolved as the button mapper resolves them.
HotKeys resolvedHotKeys()
{
    HotKeys resolved;
    for (int id : {32, 7, 8, 9, 33, 34, 160, 161, 36, 37, 79, 80, 81, 82}) {
        if (const auto hotKey = SystemHotKeys::resolveSystemHotKey(id))
            resolved.emplace(id, *hotKey);
    }
    return resolved;
}

const HotKeys commonDefaults = {
    {79, SystemHotKey{123, Flags::command | Flags::option}},
    {81, SystemHotKey{124, Flags::command | Flags::option}},
    {36, SystemHotKey{2, Flags::control}},
    {32, SystemHotKey{59, 0}},
};

TEST_F(DesktopShortcuts, GnomeBindingsBecomeTheHotKeysOfTheirGestures)
{
    struct Case {
        const char* name;
        std::vector<Setting> settings;
        HotKeys expected;
    };
    const std::vector<Case> cases = {
        // GNOME leaves show desktop unbound: the common default stands in.
        {"GNOME's defaults",
         {},
         {{79, {116, Flags::control}},
          {81, {121, Flags::control}},
          {32, {1, Flags::control}},
          {160, {0, Flags::control}},
          {36, {2, Flags::control}}}},
        {"the first accelerator that translates",
         {{kWindowManagerKeys, "switch-to-workspace-left", {"<Super>KP_Left", "<Hyper>Left", "<Control><Alt>Left", "<Super>Home"}},
          {kWindowManagerKeys, "switch-to-workspace-right", {"<Super><Shift>Page_Down"}},
          {kWindowManagerKeys, "show-desktop", {"<Super>d"}},
          {kShellKeys, "toggle-overview", {"<Alt>F1", "<Super>s"}}},
         {{79, {123, Flags::command | Flags::option}},
          {81, {121, Flags::control | Flags::shift}},
          {36, {2, Flags::control}},
          {32, {122, Flags::option}},
          {160, {0, Flags::control}}}},
        {"empty, disabled and untranslatable bindings take the common defaults",
         {{kWindowManagerKeys, "switch-to-workspace-left", {}},
          {kWindowManagerKeys, "switch-to-workspace-right", {"disabled"}},
          {kShellKeys, "toggle-overview", {""}},
          {kShellKeys, "toggle-application-view", {"<Super>KP_Add"}}},
         commonDefaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetBindings();
        for (const Setting& setting : c.settings)
            bind(setting.schema, setting.key, setting.accelerators);
        EXPECT_EQ(resolvedHotKeys(), c.expected);
    }
}

TEST_F(DesktopShortcuts, OnlyAGnomeSessionReadsGnomesBindings)
{
    bind(kWindowManagerKeys, "switch-to-workspace-left", {"<Super>Home"});
    const HotKeys gnome = {{79, {115, Flags::control}}, {81, {121, Flags::control}}, {32, {1, Flags::control}},
                           {160, {0, Flags::control}}, {36, {2, Flags::control}}};
    struct Case {
        const char* desktop; // none: unset
        HotKeys expected;
    };
    const Case cases[] = {
        {"GNOME", gnome},        {"ubuntu:GNOME", gnome}, {"gnome", gnome},         {"XFCE", commonDefaults},
        {"KDE", commonDefaults}, {"", commonDefaults},    {nullptr, commonDefaults}, {"GNOME-Classic", commonDefaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop ? c.desktop : "unset");
        if (c.desktop)
            qputenv("XDG_CURRENT_DESKTOP", c.desktop);
        else
            qunsetenv("XDG_CURRENT_DESKTOP");
        EXPECT_EQ(resolvedHotKeys(), c.expected);
    }
}

TEST_F(DesktopShortcuts, TheHotKeysAreTheOnlyDomain)
{
    for (const char* desktop : {"GNOME", "XFCE"}) {
        SCOPED_TRACE(desktop);
        qputenv("XDG_CURRENT_DESKTOP", desktop);
        EXPECT_EQ(Platform::PreferenceDomains::persistentDomain(QStringLiteral("com.apple.dock")), std::nullopt);
        EXPECT_EQ(Platform::PreferenceDomains::persistentDomain(QString()), std::nullopt);
        const auto domain = Platform::PreferenceDomains::persistentDomain(SystemHotKeys::domainName);
        ASSERT_TRUE(domain);
        EXPECT_EQ(domain->keys(), QStringList{SystemHotKeys::hotKeysKey});
    }
}

TEST_F(DesktopShortcuts, GesturesPostOneKeystrokeOfTheDesktopsBinding)
{
    const QStringList superPageUp = keystroke(Flags::control, QStringLiteral("59↓ 62↓ 116↓ 116↑ 62↑ 59↑"));
    const auto controlAlt = [](const char* arrow) {
        const QString key = QString::fromLatin1(arrow);
        return keystroke(Flags::command | Flags::option | Flags::numericPad,
                         QStringLiteral("58↓ 61↓ 55↓ 54↓ %1↓ %1↑ 54↑ 55↑ 61↑ 58↑").arg(key));
    };
    struct Case {
        const char* desktop;
        ButtonAction action;
        std::vector<Setting> settings;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"GNOME", ButtonAction::moveDesktopLeft, {}, superPageUp},
        {"GNOME", ButtonAction::moveDesktopRight, {}, keystroke(Flags::control, QStringLiteral("59↓ 62↓ 121↓ 121↑ 62↑ 59↑"))},
        {"GNOME", ButtonAction::moveDesktopLeft, {{kWindowManagerKeys, "switch-to-workspace-left", {"<Control><Alt>Left"}}},
         controlAlt("123")},
        {"GNOME", ButtonAction::missionControl, {}, keystroke(Flags::control, QStringLiteral("59↓ 62↓ 1↓ 1↑ 62↑ 59↑"))},
        {"GNOME", ButtonAction::launchpad, {}, keystroke(Flags::control, QStringLiteral("59↓ 62↓ 0↓ 0↑ 62↑ 59↑"))},
        {"GNOME", ButtonAction::showDesktop, {{kWindowManagerKeys, "show-desktop", {"<Super>d"}}},
         keystroke(Flags::control, QStringLiteral("59↓ 62↓ 2↓ 2↑ 62↑ 59↑"))},
        {"XFCE", ButtonAction::moveDesktopLeft, {}, controlAlt("123")},
        {"XFCE", ButtonAction::moveDesktopRight, {}, controlAlt("124")},
        {"XFCE", ButtonAction::missionControl, {}, keystroke(0, QStringLiteral("59↓ 59↑"))},
        {"XFCE", ButtonAction::showDesktop, {}, keystroke(Flags::control, QStringLiteral("59↓ 62↓ 2↓ 2↑ 62↑ 59↑"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.desktop) + " " + std::to_string(static_cast<int>(c.action)));
        resetBindings();
        resetPlatform();
        qputenv("XDG_CURRENT_DESKTOP", c.desktop);
        for (const Setting& setting : c.settings)
            bind(setting.schema, setting.key, setting.accelerators);
        mapButton3(c.action);
        EXPECT_TRUE(press(3));
        EXPECT_EQ(describeAll(posts(), false), c.expected);
        EXPECT_TRUE(Platform::ScriptRunner::Simulation::scripts().isEmpty());
        EXPECT_TRUE(Platform::Workspace::Simulation::requests().empty());
    }
}

} // namespace
