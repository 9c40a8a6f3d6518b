#include "Platform/Linux/Input/Posting.h"

#include "Platform/KeyCodes.h"
#include "Platform/Linux/Input/KeyboardWatch.h"
#include "Utilities/Logger.h"

#include <linux/input-event-codes.h>

#include <array>
#include <optional>

namespace Platform::Input {
namespace {

constexpr std::array<quint64, 4> postedModifierFlags{EventFlags::command, EventFlags::control, EventFlags::option,
                                                     EventFlags::shift};

// The media keys of the program's system-defined events (subtype 8): the key type sits in the
// upper half of data1, the phase (0xA down, 0xB up) in its second byte.
std::optional<quint16> mediaKeyCode(qint64 keyType)
{
    switch (keyType) {
    case 0: return KEY_VOLUMEUP;
    case 1: return KEY_VOLUMEDOWN;
    case 7: return KEY_MUTE;
    case 16: return KEY_PLAYPAUSE;
    case 17: return KEY_NEXTSONG;
    case 18: return KEY_PREVIOUSSONG;
    default: return std::nullopt;
    }
}

std::optional<quint16> postedButtonCode(const InputEvent& event)
{
    switch (event.type()) {
    case EventType::leftMouseDown:
    case EventType::leftMouseUp: return BTN_LEFT;
    case EventType::rightMouseDown:
    case EventType::rightMouseUp: return BTN_RIGHT;
    default: return buttonCode(event.integerValueField(EventField::mouseEventButtonNumber));
    }
}

bool holds(const VirtualDevice& device, quint64 flag)
{
    for (quint16 code : {KEY_LEFTSHIFT, KEY_RIGHTSHIFT, KEY_LEFTCTRL, KEY_RIGHTCTRL, KEY_LEFTMETA, KEY_RIGHTMETA,
                         KEY_LEFTALT, KEY_RIGHTALT})
        if (modifierFlagOfKey(code) == flag && device.holds(code))
            return true;
    return false;
}

} // namespace

Posting::~Posting()
{
    const std::lock_guard lock(m_mutex);
    m_keyboard.reset();
}

VirtualDevice* Posting::keyboardLocked()
{
    if (!m_keyboard && !m_keyboardFailed) {
        QString error;
        m_keyboard = VirtualDevice::keyboard(&error);
        if (!m_keyboard) {
            m_keyboardFailed = true;
            AppLogger.error(QStringLiteral("No se pudo crear el teclado virtual: ") + error);
        }
    }
    return m_keyboard.get();
}

void Posting::prepare()
{
    const std::lock_guard lock(m_mutex);
    // A new chance for a keyboard that could not be made before (the rule installed since).
    m_keyboardFailed = false;
    keyboardLocked();
}

bool Posting::hasKeyboard() const
{
    const std::lock_guard lock(m_mutex);
    return m_keyboard != nullptr;
}

quint64 Posting::heldModifierFlags() const
{
    const std::lock_guard lock(m_mutex);
    quint64 flags = 0;
    if (m_keyboard)
        for (quint64 flag : postedModifierFlags)
            if (holds(*m_keyboard, flag))
                flags |= flag;
    return flags;
}

void Posting::releaseAll()
{
    const std::lock_guard lock(m_mutex);
    if (m_keyboard)
        m_keyboard->releaseAll();
    m_keyModifiers.clear();
}

bool Posting::postMotion(qint64 dx, qint64 dy)
{
    std::vector<RawEvent> frame;
    PointerFrames::writeMotion(dx, dy, frame);
    const std::lock_guard lock(m_mutex);
    VirtualDevice* device = keyboardLocked();
    if (!device)
        return false;
    device->writeFrame(frame);
    return true;
}

bool Posting::postKeyOrButton(const InputEvent& event)
{
    switch (event.type()) {
    case EventType::keyDown:
    case EventType::keyUp: {
        const auto code =
            KeyCodes::toEvdev(static_cast<quint16>(event.integerValueField(EventField::keyboardEventKeycode)));
        if (!code)
            return false;
        const std::lock_guard lock(m_mutex);
        return postKeyLocked(*code, event.flags(), event.type() == EventType::keyDown);
    }
    case EventType::leftMouseDown:
    case EventType::rightMouseDown:
    case EventType::otherMouseDown:
    case EventType::leftMouseUp:
    case EventType::rightMouseUp:
    case EventType::otherMouseUp: {
        const auto code = postedButtonCode(event);
        if (!code)
            return false;
        const bool down = event.type() == EventType::leftMouseDown || event.type() == EventType::rightMouseDown
            || event.type() == EventType::otherMouseDown;
        const std::lock_guard lock(m_mutex);
        VirtualDevice* device = keyboardLocked();
        if (!device)
            return false;
        device->writeFrame({{EV_KEY, *code, down ? 1 : 0}});
        return true;
    }
    case EventType::systemDefined: {
        if (event.subtype() != 8)
            return false;
        const auto code = mediaKeyCode(event.data1() >> 16);
        const qint64 phase = (event.data1() >> 8) & 0xFF;
        if (!code || (phase != 0xA && phase != 0xB))
            return false;
        const std::lock_guard lock(m_mutex);
        VirtualDevice* device = keyboardLocked();
        if (!device)
            return false;
        device->writeFrame({{EV_KEY, *code, phase == 0xA ? 1 : 0}});
        return true;
    }
    default: return false;
    }
}

bool Posting::postKeyLocked(quint16 code, quint64 flags, bool down)
{
    VirtualDevice* device = keyboardLocked();
    if (!device)
        return false;
    if (modifierFlagOfKey(code) != 0) {
        device->writeFrame({{EV_KEY, code, down ? 1 : 0}});
        return true;
    }
    // A key carries its modifiers in its flags: those not held already go down with it and come
    // up with it.
    std::vector<RawEvent> frame;
    if (down) {
        std::vector<quint16>& taken = m_keyModifiers[code];
        for (quint64 flag : postedModifierFlags) {
            if ((flags & flag) == 0 || holds(*device, flag))
                continue;
            frame.push_back({EV_KEY, keyOfModifierFlag(flag), 1});
            taken.push_back(keyOfModifierFlag(flag));
        }
        if (!frame.empty()) {
            device->writeFrame(frame);
            frame.clear();
        }
        device->writeFrame({{EV_KEY, code, 1}});
        return true;
    }
    device->writeFrame({{EV_KEY, code, 0}});
    const auto taken = m_keyModifiers.find(code);
    if (taken == m_keyModifiers.end())
        return true;
    for (auto it = taken->second.rbegin(); it != taken->second.rend(); ++it)
        frame.push_back({EV_KEY, *it, 0});
    m_keyModifiers.erase(taken);
    device->writeFrame(frame);
    return true;
}

} // namespace Platform::Input
