#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <map>

namespace Platform {

struct FlagsChangedEvent {
    quint64 modifierFlags = 0;
};

// The Caps Lock state and the modifier-flags monitors: local monitors see flags-changed events
// going to this application, global monitors those going to other applications.
//
// The desktop half reads the keyboard's Caps Lock LED: any `*capslock*` LED under the LEDs root
// that is lit. The simulated half reads the alpha-shift bit of the input session's HID state
// table and has no use for the root.
class CapsLockState {
public:
    explicit CapsLockState(const QString& ledsRoot = QStringLiteral("/sys/class/leds"));

    bool isOn() const;

    using MonitorToken = quint64;
    using Handler = std::function<void(const FlagsChangedEvent&)>;
    MonitorToken addLocalFlagsChangedMonitor(Handler handler);
    MonitorToken addGlobalFlagsChangedMonitor(Handler handler);
    void removeMonitor(MonitorToken token);
    int localMonitorCount() const { return static_cast<int>(m_local.size()); }
    int globalMonitorCount() const { return static_cast<int>(m_global.size()); }

    // Hands a flags-changed event to the monitors that would see it. Nothing on this desktop
    // feeds them in the running program (the poll reads the LED); tests call this.
    enum class Target { thisApplication, otherApplication };
    void deliverFlagsChanged(const FlagsChangedEvent& event, Target target);

private:
    QString m_ledsRoot;
    MonitorToken m_nextToken = 1;
    std::map<MonitorToken, Handler> m_local;
    std::map<MonitorToken, Handler> m_global;
};

} // namespace Platform
