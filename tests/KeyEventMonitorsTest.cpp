#include "Platform/InputEvent.h"
#include "Platform/KeyEventMonitors.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/KeyInput.h"
#include "support/SimulatedPlatformFixture.h"

#include <QLineEdit>
#include <QShortcut>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace Platform;
namespace OtherApplications = Platform::SimulatedKeyEvents;

namespace {

class KeyEventMonitorsTest : public ::testing::Test, protected FreshPlatform {
protected:
    // Records what the local monitors hear; key presses are passed unless `consume` says so.
    void listen(EventDisposition answer = EventDisposition::pass)
    {
        monitors.addLocalKeyDownMonitor([this, answer](const KeyEvent& event) {
            keys.push_back(event);
            return answer;
        });
        monitors.addLocalFlagsChangedMonitor([this](const FlagsChangedEvent& event) { flags.push_back(event); });
    }

    KeyEventMonitors monitors;
    QWidget window;
    std::vector<KeyEvent> keys;
    std::vector<FlagsChangedEvent> flags;
};

} // namespace

TEST_F(KeyEventMonitorsTest, KeyPressesAreReportedWithTheirVirtualCodeModifiersAndCharacters)
{
    listen();
    struct Case {
        KeyInput input;
        KeyEvent reported;
    };
    const Case cases[] = {
        {keyPress(Qt::Key_A, {}, QStringLiteral("a")), {0, 0, QStringLiteral("a")}},
        {keyPress(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\u000b")),
         {40, EventFlags::command | EventFlags::shift, QStringLiteral("K")}},
        {keyPress(Qt::Key_C, Qt::MetaModifier | Qt::AltModifier), {8, EventFlags::control | EventFlags::option, QStringLiteral("c")}},
        {keyPress(Qt::Key_Backspace, {}, QStringLiteral("\b")), {51, 0, QString()}},
        {keyPress(Qt::Key_Escape), {53, 0, QString()}},
        {keyPress(Qt::Key_Space, {}, QStringLiteral(" ")), {49, 0, QStringLiteral(" ")}},
        {keyPress(Qt::Key_Exclam, Qt::ShiftModifier, QStringLiteral("!")), {18, EventFlags::shift, QStringLiteral("!")}},
        {keyPress(Qt::Key_F5), {96, 0, QString()}},
        // A native event is read by the key's place: evdev 16 is where Q sits on a US layout.
        {{QEvent::KeyPress, Qt::Key_A, {}, QStringLiteral("a"), 16 + 8, 0}, {12, 0, QStringLiteral("a")}},
    };
    for (const Case& c : cases) {
        keys.clear();
        c.input.sendTo(&window);
        ASSERT_EQ(keys.size(), 1u) << c.reported.keyCode;
        EXPECT_EQ(keys[0], c.reported) << c.reported.keyCode;
    }
    // Releases and keys without a virtual code are not key-down events.
    keys.clear();
    keyRelease(Qt::Key_A).sendTo(&window);
    keyPress(Qt::Key_LaunchMail).sendTo(&window);
    EXPECT_TRUE(keys.empty());
}

TEST_F(KeyEventMonitorsTest, CapsLockOnIsPartOfTheModifiersOfAKey)
{
    listen();
    SimulatedPlatform::session().setModifierFlags(EventSourceState::hidSystem, EventFlags::alphaShift);
    keyPress(Qt::Key_A, {}, QStringLiteral("A")).sendTo(&window);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].modifierFlags, EventFlags::alphaShift);
}

TEST_F(KeyEventMonitorsTest, ModifierKeysReportTheModifiersHeldAfterThem)
{
    listen();
    struct Case {
        KeyInput input;
        quint64 after;
    };
    // Qt reports a modifier key's own change in its modifiers, except for Super.
    const Case cases[] = {
        {keyPress(Qt::Key_Shift), EventFlags::shift},
        {keyRelease(Qt::Key_Shift, Qt::ShiftModifier), 0},
        {keyPress(Qt::Key_Control, Qt::ShiftModifier), EventFlags::command | EventFlags::shift},
        {keyPress(Qt::Key_Alt), EventFlags::option},
        {keyPress(Qt::Key_Meta), EventFlags::control},
        {keyPress(Qt::Key_Super_L), EventFlags::control},
        {keyRelease(Qt::Key_Super_L, Qt::MetaModifier), 0},
        {keyPress(Qt::Key_Super_R, Qt::ControlModifier), EventFlags::control | EventFlags::command},
    };
    for (const Case& c : cases) {
        flags.clear();
        c.input.sendTo(&window);
        ASSERT_EQ(flags.size(), 1u) << c.input.key;
        EXPECT_EQ(flags[0].modifierFlags, c.after) << std::hex << c.input.key;
    }
    EXPECT_TRUE(keys.empty());
}

TEST_F(KeyEventMonitorsTest, CapsLockFromNativeStateTurnsOnAtThePressThatFindsItOffAndOffWithTheNext)
{
    listen();
    constexpr quint32 lock = 0x2;
    constexpr quint32 capsScanCode = 58 + 8;
    struct Case {
        QEvent::Type type;
        quint32 nativeModifiersBefore;
        bool capsAfter;
    };
    // The native state is the one before each event; the lock turns off only at the release
    // of the press that found it on.
    const Case cases[] = {
        {QEvent::KeyPress, 0, true},      {QEvent::KeyRelease, lock, true},
        {QEvent::KeyPress, lock, false},  {QEvent::KeyRelease, lock, false},
    };
    for (const Case& c : cases) {
        flags.clear();
        KeyInput{c.type, Qt::Key_CapsLock, {}, QString(), capsScanCode, c.nativeModifiersBefore}.sendTo(&window);
        ASSERT_EQ(flags.size(), 1u);
        EXPECT_EQ(flags[0].modifierFlags & EventFlags::alphaShift, c.capsAfter ? EventFlags::alphaShift : 0);
    }
    // Any other native key carries the lock state itself.
    KeyInput{QEvent::KeyPress, Qt::Key_A, {}, QStringLiteral("A"), 30 + 8, lock}.sendTo(&window);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].modifierFlags, EventFlags::alphaShift);
}

TEST_F(KeyEventMonitorsTest, AConsumedKeyReachesNoWidgetAndAPassedOneDoes)
{
    QLineEdit edit;
    auto token = monitors.addLocalKeyDownMonitor([](const KeyEvent&) { return EventDisposition::consume; });
    EXPECT_TRUE(keyPress(Qt::Key_X, {}, QStringLiteral("x")).sendTo(&edit));
    EXPECT_EQ(edit.text(), QString());

    monitors.removeMonitor(token);
    monitors.addLocalKeyDownMonitor([](const KeyEvent&) { return EventDisposition::pass; });
    keyPress(Qt::Key_Y, {}, QStringLiteral("y")).sendTo(&edit);
    EXPECT_EQ(edit.text(), QStringLiteral("y"));
}

TEST_F(KeyEventMonitorsTest, AKeyHandedFromWidgetToParentIsReportedOnce)
{
    listen();
    // A plain widget ignores keys, so Qt hands the same event on to its parent.
    QWidget child(&window);
    keyPress(Qt::Key_B, {}, QStringLiteral("b")).sendTo(&child);
    keyPress(Qt::Key_Shift).sendTo(&child);
    EXPECT_EQ(keys.size(), 1u);
    EXPECT_EQ(flags.size(), 1u);
    // The next press of the same key is a new event.
    keyPress(Qt::Key_B, {}, QStringLiteral("b")).sendTo(&child);
    EXPECT_EQ(keys.size(), 2u);
}

TEST_F(KeyEventMonitorsTest, AMonitorThatTakesShortcutsGetsKeysBoundToThem)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int fired = 0;
    QShortcut shortcut(QKeySequence(Qt::CTRL | Qt::Key_C), &window);
    QObject::connect(&shortcut, &QShortcut::activated, [&] { ++fired; });

    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);

    const auto token = monitors.addLocalKeyDownMonitor(
        [this](const KeyEvent& event) {
            keys.push_back(event);
            return EventDisposition::consume;
        },
        KeyEventMonitors::Shortcuts::take);
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].keyCode, 8);
    EXPECT_EQ(keys[0].modifierFlags, EventFlags::command);

    monitors.removeMonitor(token);
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(fired, 2);
}

TEST_F(KeyEventMonitorsTest, RemovedMonitorsHearNothingAndHandlersMayRemoveThemselves)
{
    int local = 0, global = 0;
    KeyEventMonitors::MonitorToken self = 0;
    self = monitors.addLocalFlagsChangedMonitor([&](const auto&) {
        ++local;
        monitors.removeMonitor(self);
    });
    const auto globalToken = monitors.addGlobalFlagsChangedMonitor([&](const auto&) { ++global; });
    ASSERT_TRUE(globalToken);
    keyPress(Qt::Key_Shift).sendTo(&window);
    keyRelease(Qt::Key_Shift, Qt::ShiftModifier).sendTo(&window);
    OtherApplications::deliverOtherApplicationFlagsChanged({});
    monitors.removeMonitor(*globalToken);
    OtherApplications::deliverOtherApplicationFlagsChanged({});
    EXPECT_EQ(local, 1);
    EXPECT_EQ(global, 1);
    EXPECT_EQ(monitors.localMonitorCount() + monitors.globalMonitorCount(), 0);
}

TEST_F(KeyEventMonitorsTest, OtherApplicationsKeysReachTheGlobalMonitorsOnly)
{
    listen();
    std::vector<KeyEvent> global;
    std::vector<FlagsChangedEvent> globalFlags;
    ASSERT_TRUE(monitors.addGlobalKeyDownMonitor([&](const KeyEvent& event) { global.push_back(event); }));
    ASSERT_TRUE(monitors.addGlobalFlagsChangedMonitor([&](const FlagsChangedEvent& event) { globalFlags.push_back(event); }));

    const KeyEvent escape{53, EventFlags::shift, QString()};
    OtherApplications::deliverOtherApplicationKeyDown(escape);
    OtherApplications::deliverOtherApplicationFlagsChanged({EventFlags::option});
    EXPECT_EQ(global, std::vector<KeyEvent>{escape});
    EXPECT_EQ(globalFlags, std::vector<FlagsChangedEvent>{{EventFlags::option}});
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(flags.empty());
}

TEST_F(KeyEventMonitorsTest, WhereTheDesktopGrantsNoGlobalMonitorsNoneIsInstalledAndLocalOnesStillWork)
{
    OtherApplications::setGlobalMonitorsAvailable(false);
    EXPECT_EQ(monitors.addGlobalKeyDownMonitor([](const KeyEvent&) {}), std::nullopt);
    EXPECT_EQ(monitors.addGlobalFlagsChangedMonitor([](const FlagsChangedEvent&) {}), std::nullopt);
    EXPECT_EQ(monitors.globalMonitorCount(), 0);
    listen();
    keyPress(Qt::Key_A).sendTo(&window);
    EXPECT_EQ(keys.size(), 1u);
}

TEST_F(KeyEventMonitorsTest, TheModifiersHeldNowLeaveFnAndTheKeypadOut)
{
    SimulatedPlatform::session().setModifierFlags(EventSourceState::hidSystem,
                                                  EventFlags::command | EventFlags::alphaShift | EventFlags::secondaryFn
                                                      | EventFlags::numericPad | 0x1);
    EXPECT_EQ(monitors.currentModifierFlags(), EventFlags::command | EventFlags::alphaShift);
}
