#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <map>
#include <optional>

namespace Platform {

// A key press as the monitors report it.
struct KeyEvent {
    // The program's virtual key code (KeyCodes.h).
    quint16 keyCode = 0;
    // The modifiers held with the key, in the program's flag bits (EventFlags): Ctrl is
    // command, Super control, Alt option, Shift shift, and Caps Lock while it is on. Fn is
    // never reported.
    quint64 modifierFlags = 0;
    // What the key types with no modifier but Shift; empty for keys that type nothing.
    QString charactersIgnoringModifiers;
    bool isAutoRepeat = false;

    bool operator==(const KeyEvent&) const = default;
};

// A modifier key went down or up: the modifiers held after it, in the same flag bits, Caps
// Lock included.
struct FlagsChangedEvent {
    quint64 modifierFlags = 0;

    bool operator==(const FlagsChangedEvent&) const = default;
};

enum class EventDisposition { pass, consume };

// Key-down and flags-changed monitors. Local monitors see the keys that go to this
// application's own windows, through one application event filter: a key-down handler may
// consume the key (no widget sees it then) or pass it on, flags-changed handlers always pass.
// Global monitors see the keys that go to other applications; this desktop offers none, so
// installing one returns no token, which every caller tolerates. The simulated session grants
// them and lets tests deliver "another application's" events (SimulatedPlatform.h).
//
// Monitors of one kind are asked in the order they were installed, and a key consumed by one
// reaches no later one. Handlers run on the main thread, inside the event delivery; they may
// add and remove monitors, their own included. Removing a monitor that is gone does nothing.
// The monitors live with this object, which the composition root owns and lends to whoever
// monitors.
class KeyEventMonitors : public QObject {
    Q_OBJECT
public:
    explicit KeyEventMonitors(QObject* parent = nullptr);
    ~KeyEventMonitors() override;

    using MonitorToken = quint64;
    using KeyDownHandler = std::function<EventDisposition(const KeyEvent&)>;
    using FlagsChangedHandler = std::function<void(const FlagsChangedEvent&)>;

    // What a local key-down monitor does with shortcuts. With `take`, while it is installed
    // every key press reaches the monitors before any shortcut of the application could
    // claim it (a recorder must see Escape or Ctrl+C as plain keys).
    enum class Shortcuts { leave, take };

    MonitorToken addLocalKeyDownMonitor(KeyDownHandler handler, Shortcuts shortcuts = Shortcuts::leave);
    MonitorToken addLocalFlagsChangedMonitor(FlagsChangedHandler handler);
    // None where the desktop offers no global monitors. Global key-down events cannot be
    // consumed.
    std::optional<MonitorToken> addGlobalKeyDownMonitor(std::function<void(const KeyEvent&)> handler);
    std::optional<MonitorToken> addGlobalFlagsChangedMonitor(FlagsChangedHandler handler);
    void removeMonitor(MonitorToken token);

    int localMonitorCount() const;
    int globalMonitorCount() const;

    // The modifiers held now, in the program's flag bits, Caps Lock included; Fn never.
    quint64 currentModifierFlags() const;

private:
    class Filter;
    struct Global;
    friend class Filter;
    friend struct Global;

    // The local monitors, fed by the filter.
    EventDisposition deliverLocalKeyDown(const KeyEvent& event);
    void deliverLocalFlagsChanged(const FlagsChangedEvent& event);
    bool takesShortcuts() const;
    void updateFilter();
    // Each half: Caps Lock now, for events that do not carry it; whether the desktop grants
    // global monitors; and the start and end of its feed of them.
    bool isCapsLockOn() const;
    bool globalMonitorsAvailable() const;
    void startGlobal();
    void stopGlobal();
    // The global monitors, fed by the half.
    void deliverGlobalKeyDown(const KeyEvent& event);
    void deliverGlobalFlagsChanged(const FlagsChangedEvent& event);

    MonitorToken m_nextToken = 1;
    struct LocalKeyDown {
        KeyDownHandler handler;
        Shortcuts shortcuts;
    };
    std::map<MonitorToken, LocalKeyDown> m_localKeyDown;
    std::map<MonitorToken, FlagsChangedHandler> m_localFlags;
    std::map<MonitorToken, std::function<void(const KeyEvent&)>> m_globalKeyDown;
    std::map<MonitorToken, FlagsChangedHandler> m_globalFlags;
    // Installed while a local monitor exists; deleted later, since a handler may remove the
    // last monitor from inside the filter.
    Filter* m_filter = nullptr;
    Global* m_global = nullptr;
};

// Qt's modifiers as the program's flag bits: Ctrl is command, Meta (Super) is control.
quint64 modifierFlags(Qt::KeyboardModifiers modifiers);

} // namespace Platform
