// The real input backend on a machine that runs a desktop's input stack (run-in-vm.sh --usb
// --udev, with the project's rules): systemd-udevd with the distribution's rules and hwdb, a
// USB trackball on the dummy host controller, and libinput reading the nodes as a desktop
// does. What the desktop makes of the program's clone of a device must be what it made of the
// device itself; and the rules must grant what they say and nothing more.
#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "Platform/InputSession.h"

#include "support/TempSettings.h"
#include "vm/DesktopPointer.h"
#include "vm/FakeTrackball.h"
#include "vm/InputNodes.h"
#include "vm/UdevDevice.h"
#include "vm/UsbTrackball.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <linux/input-event-codes.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A device made through uinput with the capabilities `describe` gives it.
class UinputNode {
public:
    UinputNode(const char* name, const std::function<void(libevdev*)>& describe)
    {
        libevdev* dev = libevdev_new();
        libevdev_set_name(dev, name);
        libevdev_set_id_bustype(dev, BUS_USB);
        libevdev_set_id_vendor(dev, 0x1234);
        libevdev_set_id_product(dev, 0x5678);
        describe(dev);
        m_device = createUinput(dev, nullptr);
        libevdev_free(dev);
        EXPECT_TRUE(m_device) << "uinput refused " << name;
        UdevDevice::settle();
    }
    ~UinputNode()
    {
        if (m_device)
            destroyUinput(m_device);
    }
    UinputNode(const UinputNode&) = delete;
    UinputNode& operator=(const UinputNode&) = delete;

    QString devnode() const
    {
        return m_device ? QString::fromLocal8Bit(libevdev_uinput_get_devnode(m_device)) : QString();
    }

private:
    libevdev_uinput* m_device = nullptr;
};

void enableKeys(libevdev* dev, std::initializer_list<unsigned> codes)
{
    libevdev_enable_event_type(dev, EV_KEY);
    for (unsigned code : codes)
        libevdev_enable_event_code(dev, EV_KEY, code, nullptr);
}

void enableKeyRange(libevdev* dev, unsigned first, unsigned last)
{
    libevdev_enable_event_type(dev, EV_KEY);
    for (unsigned code = first; code <= last; ++code)
        libevdev_enable_event_code(dev, EV_KEY, code, nullptr);
}

// Relative X, Y and the wheel, with three buttons.
void describeMouse(libevdev* dev)
{
    libevdev_enable_event_type(dev, EV_REL);
    for (unsigned code : {REL_X, REL_Y, REL_WHEEL})
        libevdev_enable_event_code(dev, EV_REL, code, nullptr);
    enableKeys(dev, {BTN_LEFT, BTN_RIGHT, BTN_MIDDLE});
}

void describeAbsolute(libevdev* dev, unsigned code, int maximum, int resolution)
{
    const input_absinfo info{.value = 0, .minimum = 0, .maximum = maximum, .fuzz = 0, .flat = 0, .resolution = resolution};
    libevdev_enable_event_type(dev, EV_ABS);
    libevdev_enable_event_code(dev, EV_ABS, code, &info);
}

// The properties that belong to a node itself and not to the device it is: where it sits, its
// links, tags and seat, the USB device's serial number, revision and interface behind it, and
// libinput's group, which pairs a node with the other nodes of its device.
bool belongsToTheNode(const std::string& name)
{
    static const std::initializer_list<const char*> own{
        "DEVPATH", "DEVNAME", "MAJOR", "MINOR", "SUBSYSTEM", "USEC_INITIALIZED", "DEVLINKS", "TAGS", "CURRENT_TAGS",
        "ID_PATH", "ID_PATH_TAG", "ID_FOR_SEAT", "LIBINPUT_DEVICE_GROUP", "ID_SERIAL", "ID_SERIAL_SHORT", "ID_REVISION",
        "ID_TYPE"};
    for (const char* key : own)
        if (name == key)
            return true;
    return name.starts_with("ID_USB_");
}

std::map<std::string, std::string> deviceProperties(const QString& node)
{
    std::map<std::string, std::string> kept;
    for (const auto& [name, value] : UdevDevice(node).properties())
        if (!belongsToTheNode(name))
            kept[name] = value;
    return kept;
}

// The engine as the program wires it, at speed 1.0 with nothing mapped: every frame passes as
// it came.
class DesktopInput : public ::testing::Test {
protected:
    DesktopInput() { monitor.setMouseSpeed(1.0, false); }
    ~DesktopInput() override
    {
        monitor.stop();
        pump(50);
    }

    // Starts the tap; the clone of the device called `name`, once udev has handled it.
    std::optional<QString> captureAndFindClone(const QString& name)
    {
        monitor.start();
        pump(20);
        EXPECT_TRUE(monitor.isRunning());
        const auto clone = waitForNode(name, true);
        UdevDevice::settle();
        return clone;
    }

    Platform::InputSession session;
    TempSettings temp;
    PermissionsManager permissions;
    EventMonitor monitor{temp.settings(), permissions};
};

// The event loop runs until `deadline`, handling what comes as it comes: the program reads a
// device's frame as soon as it is there, as it would when nothing else runs.
void runUntil(const QDeadlineTimer& deadline)
{
    QEventLoop loop;
    QTimer::singleShot(std::max<qint64>(deadline.remainingTime(), 0), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The reports of a trackball rolled steadily faster and slower, down and to the right, at 125
// reports a second, the wheel turned now and then; the desktop reads them as they come.
void roll(UsbTrackball& trackball, DesktopPointer& desktop, int reports)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < reports; ++i) {
        const int step = i % 40 < 20 ? i % 40 : 40 - i % 40;
        const qint8 dx = qint8(1 + step / 2);
        const qint8 dy = qint8(1 + step / 4);
        const qint8 wheel = i % 15 == 0 ? (i % 30 == 0 ? 1 : -2) : 0;
        ASSERT_TRUE(trackball.report(0, dx, dy, wheel)) << "the host took no report " << i;
        runUntil(QDeadlineTimer(8 * (i + 1) - clock.elapsed()));
        desktop.dispatch();
    }
    pump(200);
}

// What the desktop makes of 120 reports on `node`. A few reports go first, not counted: the
// first reports after a device is opened come late and together (the host starts polling it,
// the program looks up its first pointer place), and acceleration is judged from their times.
DesktopPointer::Totals rollAndRead(UsbTrackball& trackball, DesktopPointer& desktop, const QString& node)
{
    roll(trackball, desktop, 10);
    desktop.take(node);
    roll(trackball, desktop, 120);
    return desktop.take(node);
}

void expectWithinOnePercent(double clone, double device, const char* what)
{
    EXPECT_NEAR(clone, device, std::abs(device) * 0.01) << what << ": the clone moved " << clone << ", the device "
                                                        << device;
}

TEST_F(DesktopInput, TheCloneCarriesWhatUdevKnowsOfTheDevice)
{
    UsbTrackball usb;
    ASSERT_TRUE(usb.exists());
    FakeTrackball uinput("Test uinput trackball");
    ASSERT_TRUE(uinput.exists());
    UdevDevice::settle();

    // The hwdb and usb_id saw the USB one as the hardware it claims to be.
    const UdevDevice device(usb.devnode());
    EXPECT_EQ(device.property("ID_INPUT_TRACKBALL"), "1");
    EXPECT_NE(device.property("MOUSE_DPI"), "");
    EXPECT_NE(device.property("MOUSE_WHEEL_CLICK_ANGLE"), "");
    EXPECT_EQ(device.property("ID_BUS"), "usb");
    EXPECT_EQ(device.property("ID_VENDOR_ID"), "3057");
    EXPECT_EQ(device.property("ID_MODEL_ID"), "0001");

    monitor.start();
    for (const auto& [name, node] : {std::pair{QString::fromLatin1(UsbTrackball::name), usb.devnode()},
                                     std::pair{QStringLiteral("Test uinput trackball"), uinput.devnode()}}) {
        SCOPED_TRACE(name.toStdString());
        const auto clone = waitForNode(name, true);
        ASSERT_TRUE(clone);
        UdevDevice::settle();
        EXPECT_EQ(deviceProperties(*clone), deviceProperties(node));
        // Each keeps a libinput group of its own: the desktop pairs neither with the other.
        const std::string group = UdevDevice(node).property("LIBINPUT_DEVICE_GROUP");
        const std::string cloneGroup = UdevDevice(*clone).property("LIBINPUT_DEVICE_GROUP");
        EXPECT_NE(cloneGroup, "");
        EXPECT_NE(cloneGroup, group);
    }
}

TEST_F(DesktopInput, LibinputOffersTheCloneWhatItOffersTheTrackball)
{
    UsbTrackball usb;
    ASSERT_TRUE(usb.exists());
    UdevDevice::settle();
    DesktopPointer desktop;
    ASSERT_TRUE(desktop.add(usb.devnode()));
    const auto clone = captureAndFindClone(QString::fromLatin1(UsbTrackball::name));
    ASSERT_TRUE(clone);
    ASSERT_TRUE(desktop.add(*clone));
    EXPECT_TRUE(desktop.options(usb.devnode()).rotation) << "libinput took the device for no trackball";
    EXPECT_EQ(desktop.options(*clone), desktop.options(usb.devnode()));
}

// At speed 1.0 the program passes motion and the wheel as they come; the desktop must then make
// of the clone's what it makes of the device's: its resolution and click angle apply.
TEST_F(DesktopInput, AtSpeedOneTheDesktopMovesAndScrollsTheCloneAsTheTrackball)
{
    UsbTrackball usb;
    ASSERT_TRUE(usb.exists());
    UdevDevice::settle();
    DesktopPointer desktop;
    ASSERT_TRUE(desktop.add(usb.devnode()));
    const DesktopPointer::Totals device = rollAndRead(usb, desktop, usb.devnode());
    desktop.remove(usb.devnode());
    ASSERT_EQ(device.motions, 120);

    const auto clone = captureAndFindClone(QString::fromLatin1(UsbTrackball::name));
    ASSERT_TRUE(clone);
    ASSERT_TRUE(desktop.add(*clone));
    const DesktopPointer::Totals cloned = rollAndRead(usb, desktop, *clone);
    EXPECT_EQ(cloned.motions, 120);
    EXPECT_EQ(cloned.rawDx, device.rawDx);
    EXPECT_EQ(cloned.rawDy, device.rawDy);
    expectWithinOnePercent(cloned.dx, device.dx, "x");
    expectWithinOnePercent(cloned.dy, device.dy, "y");
    EXPECT_DOUBLE_EQ(cloned.wheel, device.wheel);
}

TEST_F(DesktopInput, TouchpadsAndPensAreLeftAlone)
{
    UinputNode touchpad("Test touchpad", [](libevdev* dev) {
        describeAbsolute(dev, ABS_X, 1200, 12);
        describeAbsolute(dev, ABS_Y, 800, 12);
        describeAbsolute(dev, ABS_MT_SLOT, 4, 0);
        describeAbsolute(dev, ABS_MT_POSITION_X, 1200, 12);
        describeAbsolute(dev, ABS_MT_POSITION_Y, 800, 12);
        describeAbsolute(dev, ABS_MT_TRACKING_ID, 65535, 0);
        enableKeys(dev, {BTN_LEFT, BTN_TOUCH, BTN_TOOL_FINGER, BTN_TOOL_DOUBLETAP, BTN_TOOL_TRIPLETAP});
        libevdev_enable_property(dev, INPUT_PROP_POINTER);
        libevdev_enable_property(dev, INPUT_PROP_BUTTONPAD);
    });
    UinputNode pen("Test pen tablet", [](libevdev* dev) {
        describeAbsolute(dev, ABS_X, 20000, 100);
        describeAbsolute(dev, ABS_Y, 12000, 100);
        describeAbsolute(dev, ABS_PRESSURE, 2047, 0);
        enableKeys(dev, {BTN_TOOL_PEN, BTN_TOOL_RUBBER, BTN_TOUCH, BTN_STYLUS, BTN_STYLUS2});
        libevdev_enable_property(dev, INPUT_PROP_POINTER);
    });
    EXPECT_EQ(UdevDevice(touchpad.devnode()).property("ID_INPUT_TOUCHPAD"), "1");
    EXPECT_EQ(UdevDevice(pen.devnode()).property("ID_INPUT_TABLET"), "1");
    UsbTrackball usb;
    ASSERT_TRUE(usb.exists());

    // The trackball beside them is captured.
    ASSERT_TRUE(captureAndFindClone(QString::fromLatin1(UsbTrackball::name)));
    EXPECT_TRUE(nodeIsGrabbed(usb.devnode()));
    for (const auto& [name, node] : {std::pair{"Test touchpad", touchpad.devnode()}, std::pair{"Test pen tablet", pen.devnode()}}) {
        EXPECT_FALSE(findNode(QString::fromLatin1(name), true)) << name << " was cloned";
        EXPECT_FALSE(nodeIsGrabbed(node)) << name << " was grabbed";
    }
}

// The keyboard rule, installed for one test and taken away after it.
class KeyboardRule {
public:
    KeyboardRule() : m_installed(QStringLiteral("/run/udev/rules.d/") + QFileInfo(QStringLiteral(QUILLMARSH_KEYBOARD_RULE)).fileName())
    {
        EXPECT_TRUE(QFile::copy(QStringLiteral(QUILLMARSH_KEYBOARD_RULE), m_installed));
        EXPECT_TRUE(UdevDevice::retrigger());
    }
    ~KeyboardRule()
    {
        QFile::remove(m_installed);
        UdevDevice::retrigger();
    }
    KeyboardRule(const KeyboardRule&) = delete;
    KeyboardRule& operator=(const KeyboardRule&) = delete;

private:
    QString m_installed;
};

// The nodes each rule lets the seat's user open ("uaccess"): the input rule every pointing
// device and no keyboard, nor a node that could type; the keyboard rule, which only adds,
// whatever udev calls a keyboard.
TEST(DesktopInputRules, TheInputRuleTagsPointingDevicesOnlyAndTheKeyboardRuleKeyboards)
{
    UsbTrackball usb;
    ASSERT_TRUE(usb.exists());
    UinputNode combo("Test keyboard and touch stick", [](libevdev* dev) {
        describeMouse(dev);
        enableKeyRange(dev, KEY_ESC, KEY_KPDOT);
    });
    UinputNode letters("Test mouse with every letter", [](libevdev* dev) {
        describeMouse(dev);
        enableKeyRange(dev, KEY_Q, KEY_P);
        enableKeyRange(dev, KEY_A, KEY_L);
        enableKeyRange(dev, KEY_Z, KEY_M);
    });
    UinputNode media("Test mouse with media keys", [](libevdev* dev) {
        describeMouse(dev);
        enableKeys(dev, {KEY_MUTE, KEY_VOLUMEDOWN, KEY_VOLUMEUP, KEY_PLAYPAUSE, KEY_BACK, KEY_FORWARD});
    });
    UinputNode macros("Test mouse with macro keys", [](libevdev* dev) {
        describeMouse(dev);
        enableKeyRange(dev, KEY_F13, KEY_F24);
        enableKeyRange(dev, KEY_MACRO1, KEY_MACRO30);
    });
    UinputNode numbers("Test mouse with a number pad on its side", [](libevdev* dev) {
        describeMouse(dev);
        enableKeyRange(dev, KEY_1, KEY_EQUAL);
        enableKeyRange(dev, KEY_KP7, KEY_KPDOT);
    });
    const auto keyboard = findNode(QStringLiteral("AT Translated Set 2 keyboard"), false);
    ASSERT_TRUE(keyboard) << "the machine's own keyboard";
    EXPECT_EQ(UdevDevice(*keyboard).property("ID_INPUT_KEYBOARD"), "1");
    EXPECT_EQ(UdevDevice(letters.devnode()).property("ID_INPUT_KEYBOARD"), "") << "udev calls it a keyboard now";

    struct Case {
        const char* what;
        QString node;
        bool byInputRule;
        bool byBoth;
    };
    const std::vector<Case> cases{
        {"the USB trackball", usb.devnode(), true, true},
        {"a mouse with media keys", media.devnode(), true, true},
        {"a mouse with macro keys", macros.devnode(), true, true},
        {"a mouse with number keys", numbers.devnode(), true, true},
        {"the machine's keyboard", *keyboard, false, true},
        {"a keyboard with a pointer", combo.devnode(), false, true},
        {"a mouse with every letter but no Escape", letters.devnode(), false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UdevDevice(c.node).hasTag("uaccess"), c.byInputRule) << c.what << ", the input rule alone";
    const KeyboardRule keyboards;
    for (const Case& c : cases)
        EXPECT_EQ(UdevDevice(c.node).hasTag("uaccess"), c.byBoth) << c.what << ", with the keyboard rule";
}

} // namespace
