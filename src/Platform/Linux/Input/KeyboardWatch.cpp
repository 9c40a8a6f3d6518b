#include "Platform/Linux/Input/KeyboardWatch.h"

#include "Platform/InputEvent.h"

#include <QSocketNotifier>

#include <libevdev/libevdev.h>
#include <linux/input.h>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Platform::Input {
namespace {

struct ModifierKey {
    quint16 code;
    quint64 flag;
};

constexpr std::array<ModifierKey, 8> modifierKeys{{
    {KEY_LEFTSHIFT, EventFlags::shift},
    {KEY_RIGHTSHIFT, EventFlags::shift},
    {KEY_LEFTCTRL, EventFlags::command},
    {KEY_RIGHTCTRL, EventFlags::command},
    {KEY_LEFTMETA, EventFlags::control},
    {KEY_RIGHTMETA, EventFlags::control},
    {KEY_LEFTALT, EventFlags::option},
    {KEY_RIGHTALT, EventFlags::option},
}};

// Asks the kernel to deliver only the modifier keys and the LEDs from this node.
void maskToModifiers(int fd)
{
    std::array<quint8, KEY_MAX / 8 + 1> keys{};
    for (const ModifierKey& key : modifierKeys)
        keys[key.code / 8] |= quint8(1u << (key.code % 8));
    input_mask mask{};
    mask.type = EV_KEY;
    mask.codes_size = keys.size();
    mask.codes_ptr = reinterpret_cast<quint64>(keys.data());
    ioctl(fd, EVIOCSMASK, &mask);
    // Nothing of the other event types but the LEDs.
    for (unsigned type : {EV_REL, EV_ABS, EV_MSC, EV_SW, EV_SND, EV_REP}) {
        input_mask none{};
        none.type = type;
        none.codes_size = 0;
        none.codes_ptr = 0;
        ioctl(fd, EVIOCSMASK, &none);
    }
}

} // namespace

quint64 modifierFlagOfKey(quint16 code)
{
    for (const ModifierKey& key : modifierKeys)
        if (key.code == code)
            return key.flag;
    return 0;
}

quint16 keyOfModifierFlag(quint64 flag)
{
    for (const ModifierKey& key : modifierKeys)
        if (key.flag == flag)
            return key.code;
    return 0;
}

struct KeyboardWatch::Keyboard {
    QString devnode;
    int fd = -1;
    libevdev* device = nullptr;
    std::unique_ptr<QSocketNotifier> notifier;
    quint64 flags = 0;

    ~Keyboard()
    {
        notifier.reset();
        if (device)
            libevdev_free(device);
        if (fd >= 0)
            ::close(fd);
    }
};

KeyboardWatch::KeyboardWatch() = default;
KeyboardWatch::~KeyboardWatch() = default;

bool KeyboardWatch::add(const QString& devnode)
{
    remove(devnode);
    auto keyboard = std::make_unique<Keyboard>();
    keyboard->devnode = devnode;
    keyboard->fd = ::open(devnode.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (keyboard->fd < 0 || libevdev_new_from_fd(keyboard->fd, &keyboard->device) < 0)
        return false;
    if (!libevdev_has_event_code(keyboard->device, EV_KEY, KEY_LEFTSHIFT)
        || !libevdev_has_event_code(keyboard->device, EV_KEY, KEY_A))
        return false;
    maskToModifiers(keyboard->fd);
    Keyboard* raw = keyboard.get();
    keyboard->notifier = std::make_unique<QSocketNotifier>(keyboard->fd, QSocketNotifier::Read);
    QObject::connect(keyboard->notifier.get(), &QSocketNotifier::activated, [this, raw] { readAvailable(*raw); });
    m_keyboards.push_back(std::move(keyboard));
    readAvailable(*raw);
    return true;
}

bool KeyboardWatch::remove(const QString& devnode)
{
    const auto removed =
        std::erase_if(m_keyboards, [&devnode](const auto& keyboard) { return keyboard->devnode == devnode; });
    recompute();
    return removed != 0;
}

void KeyboardWatch::readAvailable(Keyboard& keyboard)
{
    input_event event;
    for (;;) {
        const int rc = libevdev_next_event(keyboard.device, LIBEVDEV_READ_FLAG_NORMAL, &event);
        if (rc == LIBEVDEV_READ_STATUS_SYNC) {
            while (libevdev_next_event(keyboard.device, LIBEVDEV_READ_FLAG_SYNC, &event) == LIBEVDEV_READ_STATUS_SYNC) {
            }
            continue;
        }
        if (rc == -ENODEV)
            keyboard.notifier->setEnabled(false);
        if (rc != LIBEVDEV_READ_STATUS_SUCCESS)
            break;
    }
    // libevdev keeps each key's and LED's state; only the modifiers and Caps Lock are asked.
    quint64 flags = 0;
    for (const ModifierKey& key : modifierKeys)
        if (libevdev_get_event_value(keyboard.device, EV_KEY, key.code))
            flags |= key.flag;
    if (libevdev_get_event_value(keyboard.device, EV_LED, LED_CAPSL))
        flags |= EventFlags::alphaShift;
    keyboard.flags = flags;
    recompute();
}

void KeyboardWatch::recompute()
{
    quint64 flags = 0;
    for (const auto& keyboard : m_keyboards)
        flags |= keyboard->flags;
    m_flags.store(flags, std::memory_order_relaxed);
}

} // namespace Platform::Input
