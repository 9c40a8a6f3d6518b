#pragma once

#include <QString>

namespace Platform {

// Whether Caps Lock is on now. Its changes as they happen come from the flags-changed monitors
// (Platform/KeyEventMonitors.h).
//
// The desktop half reads the keyboard's Caps Lock LED: any `*capslock*` LED under the LEDs root
// that is lit. The simulated half reads the alpha-shift bit of the input session's HID state
// table and has no use for the root.
class CapsLockState {
public:
    explicit CapsLockState(const QString& ledsRoot = QStringLiteral("/sys/class/leds")) : m_ledsRoot(ledsRoot) {}

    bool isOn() const;

private:
    QString m_ledsRoot;
};

} // namespace Platform
