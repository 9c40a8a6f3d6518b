// The real input backend in a Wayland session, inside the virtual machine: a headless compositor
// with its X server for X clients (tests/vm/in-wayland-session.sh), Qt on either, and the process
// denied what its permissions deny (root's file-access override is dropped), as the seat's user.
// The desktop then tells the program nothing of the keys held in other windows: the modifier keys
// come from the keyboards, where the keyboard rule lets them be read.
#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "Core/Mapping/ButtonMapper.h"
#include "Core/Model/TrackballProfile.h"
#include "Platform/AccessibilityTrust.h"
#include "Platform/InputSession.h"

#include "support/LogCapture.h"
#include "support/TempSettings.h"
#include "vm/FakeKeyboard.h"
#include "vm/FakeTrackball.h"
#include "vm/InputNodes.h"

#include <QDir>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <libevdev/libevdev.h>
#include <linux/input-event-codes.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using Platform::Input::RawEvent;

// The keys our virtual keyboard types, read from the side as the desktop would.
class TypedKeys {
public:
    explicit TypedKeys(const QString& node) : m_fd(::open(node.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK))
    {
        if (m_fd >= 0)
            libevdev_new_from_fd(m_fd, &m_device);
    }
    ~TypedKeys()
    {
        if (m_device)
            libevdev_free(m_device);
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // The letters pressed within `milliseconds`.
    std::vector<quint16> letters(int milliseconds)
    {
        std::vector<quint16> pressed;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds) {
            pump(5);
            input_event event;
            while (m_device && libevdev_next_event(m_device, LIBEVDEV_READ_FLAG_NORMAL, &event) >= 0)
                if (event.type == EV_KEY && event.value == 1 && (event.code == KEY_C || event.code == KEY_V))
                    pressed.push_back(event.code);
        }
        return pressed;
    }

private:
    int m_fd = -1;
    libevdev* m_device = nullptr;
};

// Every keyboard of the machine becomes another user's node, which this process may not read: the
// fake one and whatever the machine has of its own.
void denyEveryKeyboard()
{
    for (const QString& entry : QDir(QStringLiteral("/dev/input")).entryList({QStringLiteral("event*")}, QDir::System)) {
        const QByteArray node = (QStringLiteral("/dev/input/") + entry).toLocal8Bit();
        const int fd = ::open(node.constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            continue;
        libevdev* dev = nullptr;
        bool keyboard = false;
        if (libevdev_new_from_fd(fd, &dev) == 0) {
            keyboard = libevdev_has_event_code(dev, EV_KEY, KEY_A) && libevdev_has_event_code(dev, EV_KEY, KEY_LEFTSHIFT);
            libevdev_free(dev);
        }
        ::close(fd);
        if (keyboard) {
            ASSERT_EQ(::chown(node.constData(), 65534, 65534), 0) << node.constData();
            ASSERT_EQ(::chmod(node.constData(), 0600), 0) << node.constData();
            ASSERT_NE(::access(node.constData(), R_OK), 0) << "root's override was not dropped";
        }
    }
}

// Side button: copy, and paste with Shift held.
class WaylandSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(qgetenv("XDG_SESSION_TYPE"), "wayland");
        ASSERT_TRUE(trackball.exists());
        ASSERT_TRUE(keys.exists());
        profile.mappings = {ButtonMapping{.buttonNumber = 3,
                                          .buttonLabel = QStringLiteral("Botón extra 1"),
                                          .action = ButtonAction::copy,
                                          .functionSlots = 2,
                                          .secondaryTrigger1 = ButtonModifierTrigger::shift,
                                          .secondaryAction = ButtonAction::paste}};
        mapper = ButtonMapper::create([this]() -> const TrackballProfile& { return profile; }, nullptr);
    }

    // The program as it starts: the session, then the services, then the tap.
    void startProgram()
    {
        session = std::make_unique<Platform::InputSession>();
        permissions = std::make_unique<PermissionsManager>();
        monitor = std::make_unique<EventMonitor>(temp.settings(), *permissions);
        monitor->onButtonEvent = [this](qint64 button, quint64 flags) { return mapper->execute(button, flags); };
        monitor->start();
        pump(100);
        ASSERT_TRUE(monitor->isRunning());
        const std::optional<QString> keyboard = findNode(QStringLiteral("Quillmarsh virtual keyboard"), true);
        ASSERT_TRUE(keyboard);
        typed = std::make_unique<TypedKeys>(*keyboard);
    }

    void TearDown() override
    {
        if (monitor)
            monitor->stop();
        pump(50);
    }

    std::vector<quint16> pressSideButton()
    {
        trackball.frame({{EV_KEY, BTN_SIDE, 1}});
        trackball.frame({{EV_KEY, BTN_SIDE, 0}});
        return typed->letters(600);
    }

    FakeTrackball trackball{"Session trackball"};
    FakeKeyboard keys;
    TempSettings temp;
    TrackballProfile profile;
    std::shared_ptr<ButtonMapper> mapper;
    std::unique_ptr<Platform::InputSession> session;
    std::unique_ptr<PermissionsManager> permissions;
    std::unique_ptr<EventMonitor> monitor;
    std::unique_ptr<TypedKeys> typed;
};

TEST_F(WaylandSession, WithKeyboardAccessAShiftHeldPressResolvesTheSecondarySlot)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    EXPECT_TRUE(Platform::AccessibilityTrust::modifierKeysReadable());
    EXPECT_EQ(pressSideButton(), (std::vector<quint16>{KEY_C}));
    keys.key(KEY_LEFTSHIFT, true);
    EXPECT_EQ(pressSideButton(), (std::vector<quint16>{KEY_V})) << "on " << QGuiApplication::platformName().toStdString();
    keys.key(KEY_LEFTSHIFT, false);
    EXPECT_EQ(pressSideButton(), (std::vector<quint16>{KEY_C}));
}

// Without the keyboard rule the seat's user may not read the keyboard: nothing tells the program
// of Shift, it says so once, and the press takes its primary slot.
TEST_F(WaylandSession, WithoutKeyboardAccessTheProgramSaysModifierSlotsNeedTheRule)
{
    ASSERT_NO_FATAL_FAILURE(denyEveryKeyboard());
    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(startProgram());
    EXPECT_FALSE(Platform::AccessibilityTrust::modifierKeysReadable());
    EXPECT_EQ(log.count(QStringLiteral("Sesión Wayland sin acceso a los teclados")), 1);
    keys.key(KEY_LEFTSHIFT, true);
    EXPECT_EQ(pressSideButton(), (std::vector<quint16>{KEY_C}));
    keys.key(KEY_LEFTSHIFT, false);
}

// The rule installed while the program runs: a node it could not read becomes readable, and the
// session sees it through the nodes' permissions, with no restart and no polling.
TEST_F(WaylandSession, APointingDeviceThatBecomesReadableIsTakenWithoutARestart)
{
    const QByteArray node = trackball.devnode().toLocal8Bit();
    ASSERT_EQ(::chown(node.constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(node.constData(), 0600), 0);
    session = std::make_unique<Platform::InputSession>();
    permissions = std::make_unique<PermissionsManager>();
    EXPECT_FALSE(permissions->accessibilityGranted());
    EXPECT_TRUE(Platform::AccessibilityTrust::untrustedReason().contains(QStringLiteral("permiso denegado")));

    ASSERT_EQ(::chown(node.constData(), 0, 0), 0);
    pump(200);
    permissions->refresh();
    EXPECT_TRUE(permissions->accessibilityGranted());
    monitor = std::make_unique<EventMonitor>(temp.settings(), *permissions);
    monitor->start();
    pump(100);
    EXPECT_TRUE(findNode(QStringLiteral("Session trackball"), true)) << "the device was not captured";
}

} // namespace
