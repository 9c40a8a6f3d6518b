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
class CapsLockState {
public:
    enum class Source {
        session, // the alpha-shift bit of the input session's HID state table
        leds,    // the keyboard's Caps Lock LED (any `*capslock*` LED under the root that is lit)
    };

    explicit CapsLockState(Source source = Source::session,
                           const QString& ledsRoot = QStringLiteral("/sys/class/leds"));

    Source source() const { return m_source; }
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
    bool ledIsLit() const;

    Source m_source;
    QString m_ledsRoot;
    MonitorToken m_nextToken = 1;
    std::map<MonitorToken, Handler> m_local;
    std::map<MonitorToken, Handler> m_global;
};

} // namespace Platform
