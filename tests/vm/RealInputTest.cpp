// The real input backend end to end, inside a virtual machine that has uinput and evdev: a
// uinput "physical" trackball, the event monitor and the button mapper over it as the program
// wires them, and what comes out of the program's virtual devices.
#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "Core/Mapping/ButtonMapper.h"
#include "Core/Model/TrackballProfile.h"
#include "Platform/EventPosting.h"
#include "Platform/InputSession.h"
#include "Platform/Screens.h"

#include "support/LogCapture.h"
#include "support/TempSettings.h"
#include "vm/FakeKeyboard.h"
#include "vm/FakeTrackball.h"
#include "vm/InputNodes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <linux/input-event-codes.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using Platform::Input::RawEvent;

// A fake trackball, given the moment the session needs to notice it.
class TestTrackball : public FakeTrackball {
public:
    explicit TestTrackball(const char* name = "Test trackball") : FakeTrackball(name)
    {
        EXPECT_TRUE(exists()) << "uinput refused the fake trackball";
        pump(100);
    }
};

// One of our virtual devices, read from the side as the desktop would.
class Observer {
public:
    static std::optional<QString> find(const QString& name) { return findNode(name, true); }
    static std::optional<QString> waitFor(const QString& name) { return waitForNode(name, true); }

    explicit Observer(const QString& node)
    {
        m_fd = ::open(node.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
        EXPECT_GE(m_fd, 0) << node.toStdString();
        if (m_fd >= 0)
            libevdev_new_from_fd(m_fd, &m_device);
    }
    ~Observer()
    {
        if (m_device)
            libevdev_free(m_device);
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // Everything that arrives within `milliseconds`, SYN_REPORTs included as {0, 0, 0}.
    std::vector<RawEvent> read(int milliseconds = 400)
    {
        std::vector<RawEvent> events;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            input_event event;
            int rc;
            while (m_device && (rc = libevdev_next_event(m_device, LIBEVDEV_READ_FLAG_NORMAL, &event)) >= 0) {
                if (rc == LIBEVDEV_READ_STATUS_SUCCESS && event.type != EV_MSC)
                    events.push_back({event.type, event.code, event.value});
            }
            QThread::msleep(2);
        }
        return events;
    }

private:
    int m_fd = -1;
    libevdev* m_device = nullptr;
};

std::vector<RawEvent> withoutSync(const std::vector<RawEvent>& events)
{
    std::vector<RawEvent> kept;
    for (const RawEvent& event : events)
        if (event.type != EV_SYN)
            kept.push_back(event);
    return kept;
}

// The engine as the program wires it, over a profile the test sets.
class RealInput : public ::testing::Test {
protected:
    RealInput()
    {
        profile.mappings = {
            ButtonMapping{.buttonNumber = 3, .buttonLabel = QStringLiteral("Botón extra 1"), .action = ButtonAction::copy},
        };
        mapper = ButtonMapper::create([this]() -> const TrackballProfile& { return profile; }, nullptr);
        monitor.onButtonEvent = [this](qint64 button, quint64 flags) { return mapper->execute(button, flags); };
    }
    ~RealInput() override
    {
        monitor.stop();
        pump(50);
    }

    // Starts the tap and waits for the trackball's clone and the keyboard.
    void startCapturing()
    {
        monitor.start();
        pump(20);
        ASSERT_TRUE(monitor.isRunning());
        clone = Observer::waitFor(QStringLiteral("Test trackball"));
        ASSERT_TRUE(clone) << "the trackball was not captured";
        keyboardNode = Observer::waitFor(QStringLiteral("Quillmarsh virtual keyboard"));
        ASSERT_TRUE(keyboardNode);
        pointer = std::make_unique<Observer>(*clone);
        keyboard = std::make_unique<Observer>(*keyboardNode);
    }

    // Made as the program makes it, before anything that taps or posts.
    Platform::InputSession session;
    TestTrackball trackball;
    TempSettings temp;
    PermissionsManager permissions;
    EventMonitor monitor{temp.settings(), permissions};
    TrackballProfile profile;
    std::shared_ptr<ButtonMapper> mapper;
    std::optional<QString> clone;
    std::optional<QString> keyboardNode;
    std::unique_ptr<Observer> pointer;
    std::unique_ptr<Observer> keyboard;
};

TEST_F(RealInput, TheTrackballIsGrabbedWhileTheTapRunsAndGivenBackWhenItStops)
{
    ASSERT_NO_FATAL_FAILURE(startCapturing());
    EXPECT_TRUE(nodeIsGrabbed(trackball.devnode()));
    monitor.stop();
    pump(100);
    EXPECT_FALSE(nodeIsGrabbed(trackball.devnode()));
    // While the tap is off the desktop reads the trackball itself: the clone has nothing to say.
    trackball.frame({{EV_REL, REL_X, 5}});
    EXPECT_TRUE(pointer->read(200).empty());
    monitor.start();
    pump(100);
    EXPECT_TRUE(nodeIsGrabbed(trackball.devnode()));
    trackball.frame({{EV_REL, REL_X, 5}});
    EXPECT_EQ(withoutSync(pointer->read(200)), (std::vector<RawEvent>{{EV_REL, REL_X, 5}}));
}

TEST_F(RealInput, AMappedSideButtonTypesItsShortcutAndNothingReachesThePointer)
{
    ASSERT_NO_FATAL_FAILURE(startCapturing());
    trackball.frame({{EV_MSC, MSC_SCAN, 0x90004}, {EV_KEY, BTN_SIDE, 1}});
    trackball.frame({{EV_MSC, MSC_SCAN, 0x90004}, {EV_KEY, BTN_SIDE, 0}});
    const std::vector<RawEvent> keys = withoutSync(keyboard->read(800));
    const std::vector<RawEvent> expected{
        {EV_KEY, KEY_LEFTCTRL, 1}, {EV_KEY, KEY_RIGHTCTRL, 1}, {EV_KEY, KEY_C, 1},
        {EV_KEY, KEY_C, 0},        {EV_KEY, KEY_RIGHTCTRL, 0}, {EV_KEY, KEY_LEFTCTRL, 0},
    };
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(pointer->read(100).empty());
}

TEST_F(RealInput, AnUnmappedButtonPassesThroughWithItsFrame)
{
    ASSERT_NO_FATAL_FAILURE(startCapturing());
    trackball.frame({{EV_KEY, BTN_EXTRA, 1}});
    trackball.frame({{EV_KEY, BTN_EXTRA, 0}});
    const std::vector<RawEvent> expected{{EV_KEY, BTN_EXTRA, 1}, {EV_SYN, SYN_REPORT, 0}, {EV_KEY, BTN_EXTRA, 0},
                                         {EV_SYN, SYN_REPORT, 0}};
    EXPECT_EQ(pointer->read(), expected);
}

TEST_F(RealInput, MotionIsScaledByThePointerSpeedWithEitherCurve)
{
    for (const bool advanced : {false, true}) {
        SCOPED_TRACE(advanced ? "advanced" : "plain");
        monitor.setMouseSpeed(2.0, false);
        monitor.setAdvancedMouseSpeedEnabled(advanced, false);
        if (!pointer) {
            ASSERT_NO_FATAL_FAILURE(startCapturing());
        }
        trackball.frame({{EV_REL, REL_X, 16}, {EV_REL, REL_Y, -16}});
        const std::vector<RawEvent> expected{{EV_REL, REL_X, 32}, {EV_REL, REL_Y, -32}, {EV_SYN, SYN_REPORT, 0}};
        EXPECT_EQ(pointer->read(), expected);
    }
}

TEST_F(RealInput, TheWheelIsSwappedAndScaled)
{
    monitor.setSwapScrollDirection(true, false);
    monitor.setScrollSpeedVertical(2.0, false);
    ASSERT_NO_FATAL_FAILURE(startCapturing());
    trackball.frame({{EV_REL, REL_WHEEL, 1}, {EV_REL, REL_WHEEL_HI_RES, 120}});
    const std::vector<RawEvent> expected{{EV_REL, REL_WHEEL, -2}, {EV_REL, REL_WHEEL_HI_RES, -240},
                                         {EV_SYN, SYN_REPORT, 0}};
    EXPECT_EQ(pointer->read(), expected);
}

// A wheel with a resolution multiplier of 8: seven fine steps, then the notch with the eighth. Every
// fine step is swapped and scaled from the very first, and the notch's fine steps make 120 for each
// line written, so the desktop scrolls as many lines by the fine steps as by the notches.
TEST_F(RealInput, AFineSteppedWheelScrollsAsManyFineStepsAsLines)
{
    monitor.setSwapScrollDirection(true, false);
    monitor.setScrollSpeedVertical(2.0, false);
    ASSERT_NO_FATAL_FAILURE(startCapturing());
    for (int notch = 0; notch < 2; ++notch) {
        for (int step = 0; step < 7; ++step)
            trackball.frame({{EV_REL, REL_WHEEL_HI_RES, 15}});
        trackball.frame({{EV_REL, REL_WHEEL, 1}, {EV_REL, REL_WHEEL_HI_RES, 15}});
    }
    std::vector<RawEvent> expected;
    for (int notch = 0; notch < 2; ++notch) {
        for (int step = 0; step < 7; ++step)
            expected.insert(expected.end(), {{EV_REL, REL_WHEEL_HI_RES, -30}, {EV_SYN, SYN_REPORT, 0}});
        expected.insert(expected.end(), {{EV_REL, REL_WHEEL, -2}, {EV_REL, REL_WHEEL_HI_RES, -30}, {EV_SYN, SYN_REPORT, 0}});
    }
    EXPECT_EQ(pointer->read(600), expected);
}

// A key posted with modifiers that are not held takes them down with it and up again after it, each
// in a frame of its own, so nothing stays held at the desktop.
TEST_F(RealInput, AKeyPostedWithModifiersTakesThemDownAndUpAroundIt)
{
    ASSERT_NO_FATAL_FAILURE(startCapturing());
    for (const bool down : {true, false}) {
        const auto key = Platform::InputEvent::createKeyboardEvent(nullptr, 8, down);
        ASSERT_TRUE(key);
        Platform::InputEvent event = *key;
        event.setFlags(Platform::EventFlags::command | Platform::EventFlags::shift);
        EXPECT_TRUE(Platform::EventPosting::post(Platform::EventTapLocation::hid, event));
    }
    const std::vector<RawEvent> expected{
        {EV_KEY, KEY_LEFTCTRL, 1},  {EV_KEY, KEY_LEFTSHIFT, 1}, {EV_SYN, SYN_REPORT, 0}, {EV_KEY, KEY_C, 1},
        {EV_SYN, SYN_REPORT, 0},    {EV_KEY, KEY_C, 0},         {EV_SYN, SYN_REPORT, 0}, {EV_KEY, KEY_LEFTSHIFT, 0},
        {EV_KEY, KEY_LEFTCTRL, 0}, {EV_SYN, SYN_REPORT, 0},
    };
    EXPECT_EQ(keyboard->read(), expected);
}

// A button held when capture starts stays the desktop's until it is let go: grabbed under a held
// button, the device would leave the desktop waiting for a release it never sees.
TEST_F(RealInput, CaptureStartedMidPressWaitsForTheRelease)
{
    trackball.frame({{EV_KEY, BTN_TASK, 1}});
    pump(50);
    ASSERT_NO_FATAL_FAILURE(startCapturing());
    EXPECT_FALSE(nodeIsGrabbed(trackball.devnode()));
    trackball.frame({{EV_KEY, BTN_TASK, 0}});
    pump(50);
    EXPECT_TRUE(nodeIsGrabbed(trackball.devnode()));
    EXPECT_TRUE(pointer->read(100).empty()) << "the release went to the desktop with its press";
    trackball.frame({{EV_KEY, BTN_EXTRA, 1}});
    trackball.frame({{EV_KEY, BTN_EXTRA, 0}});
    EXPECT_EQ(withoutSync(pointer->read()), (std::vector<RawEvent>{{EV_KEY, BTN_EXTRA, 1}, {EV_KEY, BTN_EXTRA, 0}}));
}

// The modifiers of a press are those held at the press, also when nothing moved since they
// changed: a Shift-held press of the side button resolves its secondary slot.
TEST_F(RealInput, APressTakesTheModifiersHeldAtItWithoutMotionInBetween)
{
    profile.mappings = {ButtonMapping{.buttonNumber = 3,
                                      .buttonLabel = QStringLiteral("Botón extra 1"),
                                      .action = ButtonAction::copy,
                                      .functionSlots = 2,
                                      .secondaryTrigger1 = ButtonModifierTrigger::shift,
                                      .secondaryAction = ButtonAction::paste}};
    FakeKeyboard keys;
    ASSERT_TRUE(keys.exists()) << "uinput refused the fake keyboard";
    ASSERT_NO_FATAL_FAILURE(startCapturing());
    const auto press = [this] {
        trackball.frame({{EV_KEY, BTN_SIDE, 1}});
        trackball.frame({{EV_KEY, BTN_SIDE, 0}});
        std::vector<RawEvent> typed;
        for (const RawEvent& event : withoutSync(keyboard->read(600)))
            if (event.code != KEY_LEFTCTRL && event.code != KEY_RIGHTCTRL)
                typed.push_back(event);
        return typed;
    };
    EXPECT_EQ(press(), (std::vector<RawEvent>{{EV_KEY, KEY_C, 1}, {EV_KEY, KEY_C, 0}}));
    keys.key(KEY_LEFTSHIFT, true);
    EXPECT_EQ(press(), (std::vector<RawEvent>{{EV_KEY, KEY_V, 1}, {EV_KEY, KEY_V, 0}}));
    keys.key(KEY_LEFTSHIFT, false);
    EXPECT_EQ(press(), (std::vector<RawEvent>{{EV_KEY, KEY_C, 1}, {EV_KEY, KEY_C, 0}}));
}

TEST_F(RealInput, StoppingTheTapMidPressReleasesTheButton)
{
    ASSERT_NO_FATAL_FAILURE(startCapturing());
    trackball.frame({{EV_KEY, BTN_MIDDLE, 1}});
    ASSERT_EQ(withoutSync(pointer->read(200)), (std::vector<RawEvent>{{EV_KEY, BTN_MIDDLE, 1}}));
    monitor.stop();
    const std::vector<RawEvent> expected{{EV_KEY, BTN_MIDDLE, 0}};
    EXPECT_EQ(withoutSync(pointer->read(200)), expected);
}

TEST_F(RealInput, AnUnpluggedDeviceIsDroppedAndCapturedAgainWhenItComesBack)
{
    TestTrackball other("Second trackball");
    ASSERT_NO_FATAL_FAILURE(startCapturing());
    ASSERT_TRUE(Observer::waitFor(QStringLiteral("Second trackball")));
    trackball.unplug();
    pump(300);
    EXPECT_FALSE(Observer::find(QStringLiteral("Test trackball")));

    // The other one keeps working.
    Observer second(*Observer::find(QStringLiteral("Second trackball")));
    other.frame({{EV_REL, REL_X, 3}});
    EXPECT_EQ(withoutSync(second.read()), (std::vector<RawEvent>{{EV_REL, REL_X, 3}}));

    TestTrackball back;
    const auto again = Observer::waitFor(QStringLiteral("Test trackball"));
    ASSERT_TRUE(again) << "the device plugged back in was not captured";
    Observer replugged(*again);
    back.frame({{EV_KEY, BTN_EXTRA, 1}});
    EXPECT_EQ(withoutSync(replugged.read()), (std::vector<RawEvent>{{EV_KEY, BTN_EXTRA, 1}}));
    back.frame({{EV_KEY, BTN_EXTRA, 0}});
}

// A keyboard and pointer in one node, as some wireless receivers are, with its LEDs: what the
// kernel asks of it through its uinput handle is what a real one would light.
class KeyboardWithPointer {
public:
    static constexpr const char* name = "Test keyboard with a pointer";

    KeyboardWithPointer()
    {
        libevdev* dev = libevdev_new();
        libevdev_set_name(dev, name);
        libevdev_set_id_bustype(dev, BUS_USB);
        libevdev_enable_event_type(dev, EV_REL);
        libevdev_enable_event_code(dev, EV_REL, REL_X, nullptr);
        libevdev_enable_event_code(dev, EV_REL, REL_Y, nullptr);
        libevdev_enable_event_type(dev, EV_KEY);
        for (unsigned code = KEY_ESC; code <= KEY_KPDOT; ++code)
            libevdev_enable_event_code(dev, EV_KEY, code, nullptr);
        for (unsigned code : {BTN_LEFT, BTN_RIGHT, BTN_MIDDLE})
            libevdev_enable_event_code(dev, EV_KEY, code, nullptr);
        libevdev_enable_event_type(dev, EV_LED);
        for (unsigned code : {LED_NUML, LED_CAPSL, LED_SCROLLL})
            libevdev_enable_event_code(dev, EV_LED, code, nullptr);
        m_device = createUinput(dev, nullptr);
        libevdev_free(dev);
        EXPECT_TRUE(m_device) << "uinput refused the keyboard";
        pump(100);
    }
    ~KeyboardWithPointer()
    {
        if (m_device)
            destroyUinput(m_device);
    }
    KeyboardWithPointer(const KeyboardWithPointer&) = delete;
    KeyboardWithPointer& operator=(const KeyboardWithPointer&) = delete;

    // The LEDs it was told to light or put out within `milliseconds`, in order.
    std::vector<RawEvent> leds(int milliseconds)
    {
        std::vector<RawEvent> seen;
        QElapsedTimer timer;
        timer.start();
        while (m_device && timer.elapsed() < milliseconds) {
            pump(5);
            pollfd ready{libevdev_uinput_get_fd(m_device), POLLIN, 0};
            input_event event;
            while (::poll(&ready, 1, 0) == 1 && ::read(ready.fd, &event, sizeof event) == sizeof event)
                if (event.type == EV_LED)
                    seen.push_back({event.type, event.code, event.value});
        }
        return seen;
    }

private:
    libevdev_uinput* m_device = nullptr;
};

// The desktop lights Caps Lock on every keyboard it reads, the clone among them; the grab keeps
// it from the device itself.
TEST_F(RealInput, AnLedTheDesktopSetsOnTheCloneLightsTheDevice)
{
    KeyboardWithPointer device;
    ASSERT_NO_FATAL_FAILURE(startCapturing());
    const auto clone = Observer::waitFor(QString::fromLatin1(KeyboardWithPointer::name));
    ASSERT_TRUE(clone);
    const int fd = ::open(clone->toLocal8Bit().constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    libevdev* desktop = nullptr;
    ASSERT_EQ(libevdev_new_from_fd(fd, &desktop), 0);

    libevdev_kernel_set_led_value(desktop, LED_CAPSL, LIBEVDEV_LED_ON);
    EXPECT_EQ(device.leds(300), (std::vector<RawEvent>{{EV_LED, LED_CAPSL, 1}}));
    libevdev_kernel_set_led_value(desktop, LED_CAPSL, LIBEVDEV_LED_OFF);
    EXPECT_EQ(device.leds(300), (std::vector<RawEvent>{{EV_LED, LED_CAPSL, 0}}));
    // Quickly on and off, and on and off again: each reaches the device once, and nothing
    // comes back from it to the clone to be sent again.
    for (int i = 0; i < 2; ++i) {
        libevdev_kernel_set_led_value(desktop, LED_NUML, LIBEVDEV_LED_ON);
        libevdev_kernel_set_led_value(desktop, LED_NUML, LIBEVDEV_LED_OFF);
    }
    EXPECT_EQ(device.leds(600), (std::vector<RawEvent>{{EV_LED, LED_NUML, 1}, {EV_LED, LED_NUML, 0},
                                                       {EV_LED, LED_NUML, 1}, {EV_LED, LED_NUML, 0}}));
    libevdev_free(desktop);
    ::close(fd);
}

// A device names itself: a name with a line feed or a terminal escape neither splits a log line
// nor reaches the terminal that shows the log.
TEST_F(RealInput, ADevicesNameGoesIntoTheLogWithItsControlCharactersWrittenOut)
{
    LogCapture log;
    TestTrackball forged("Forged\n[00:00:00.000] \xe2\x9d\x8c ERROR \x1b[2Jtrackball");
    ASSERT_NO_FATAL_FAILURE(startCapturing());
    EXPECT_TRUE(log.contains(QStringLiteral("Dispositivo capturado: Forged\\x0a[00:00:00.000] ❌ ERROR \\x1b[2Jtrackball")));
    for (const LogCapture::Entry& entry : log.entries())
        EXPECT_FALSE(entry.line.contains(QLatin1Char('\n')) || entry.line.contains(QChar(0x1b))) << entry.line.toStdString();
}

// The keep-awake nudge as the manager posts it: a move to a point beside the pointer, then
// back to where it was, each posted as the move it is, whatever the desktop says of the pointer.
TEST_F(RealInput, ANudgeIsARelativeStepThereAndTheSameStepBack)
{
    ASSERT_NO_FATAL_FAILURE(startCapturing());
    const QPointF pointer = Platform::Screens::toEventCoordinates(Platform::Screens::pointerLocation());
    const QPointF beside = pointer + QPointF(1, 0);
    for (const auto& [from, to] : {std::pair{pointer, beside}, std::pair{beside, pointer}}) {
        const auto move = Platform::InputEvent::createMouseEvent(nullptr, Platform::EventType::mouseMoved, to,
                                                                 Platform::MouseButton::left);
        ASSERT_TRUE(move);
        EXPECT_TRUE(Platform::EventPosting::postNudge(*move, from));
    }
    EXPECT_EQ(withoutSync(keyboard->read()), (std::vector<RawEvent>{{EV_REL, REL_X, 1}, {EV_REL, REL_X, -1}}));
}

// The child of the next test: captures, holds the middle button down on its clone and waits
// to be killed.
TEST_F(RealInput, ChildHoldsAButtonUntilKilled)
{
    if (qEnvironmentVariableIsEmpty("QUILLMARSH_HOLD_UNTIL_KILLED"))
        GTEST_SKIP() << "run by the kill test";
    ASSERT_NO_FATAL_FAILURE(startCapturing());
    trackball.frame({{EV_KEY, BTN_MIDDLE, 1}});
    pump(100);
    std::printf("HOLDING\n");
    std::fflush(stdout);
    pump(60000);
}

TEST(RealInputKill, AKilledProgramLeavesNothingGrabbedAndNothingHeld)
{
    // The child captures every pointing device, this one too.
    TestTrackball ours("Parent trackball");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLMARSH_HOLD_UNTIL_KILLED"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RealInput.ChildHoldsAButtonUntilKilled")});
    ASSERT_TRUE(child.waitForStarted());
    QElapsedTimer timer;
    timer.start();
    QByteArray output;
    while (!output.contains("HOLDING") && timer.elapsed() < 10000) {
        child.waitForReadyRead(100);
        output += child.readAllStandardOutput();
    }
    ASSERT_TRUE(output.contains("HOLDING")) << output.toStdString();
    ASSERT_TRUE(nodeIsGrabbed(ours.devnode()));
    ASSERT_TRUE(Observer::find(QStringLiteral("Test trackball")));
    ASSERT_TRUE(Observer::find(QStringLiteral("Parent trackball")));

    child.kill();
    child.waitForFinished();
    pump(300);
    // The kernel took the clones away with the process, the held button with its device, and
    // gave the grabbed trackball back.
    EXPECT_FALSE(nodeIsGrabbed(ours.devnode()));
    EXPECT_FALSE(Observer::find(QStringLiteral("Test trackball")));
    EXPECT_FALSE(Observer::find(QStringLiteral("Parent trackball")));
}

} // namespace
