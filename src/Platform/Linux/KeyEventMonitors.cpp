#include "Platform/KeyEventMonitors.h"

#include "Platform/CapsLockState.h"
#include "Platform/InputEvent.h"

#include <QGuiApplication>

// This desktop gives no application the key events of others, so global monitors are never
// granted. The modifiers held now come from the windowing system, Caps Lock from its LED.
namespace Platform {

struct KeyEventMonitors::Global {};

void KeyEventMonitors::startGlobal() {}

void KeyEventMonitors::stopGlobal() {}

bool KeyEventMonitors::globalMonitorsAvailable() const { return false; }

bool KeyEventMonitors::isCapsLockOn() const { return CapsLockState().isOn(); }

quint64 KeyEventMonitors::currentModifierFlags() const
{
    quint64 flags = modifierFlags(QGuiApplication::queryKeyboardModifiers());
    if (isCapsLockOn())
        flags |= EventFlags::alphaShift;
    return flags;
}

} // namespace Platform
