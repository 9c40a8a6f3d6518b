#pragma once

#include "Core/EventTap/MouseEventInfo.h"
#include "Core/EventTap/PointerSpeedCurve.h"
#include "Core/Settings/SettingsTable.h"
#include "Platform/InputEvent.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PermissionsManager;
class Settings;

namespace Platform {
class EventTap;
namespace Dispatch {
class MainQueueTurn;
}
} // namespace Platform

// Owns the program's only event tap: its lifecycle, the filter that every tapped event goes
// through, and the seven scroll and pointer settings. Main thread only. Values the filter
// changes, and isRunning, are published one turn of the main queue after the fact.
class EventMonitor : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
    Q_PROPERTY(double scrollSpeedVertical READ scrollSpeedVertical NOTIFY scrollSpeedVerticalChanged)
    Q_PROPERTY(bool horizontalScrollEnabled READ horizontalScrollEnabled NOTIFY horizontalScrollEnabledChanged)
    Q_PROPERTY(double scrollSpeedHorizontal READ scrollSpeedHorizontal NOTIFY scrollSpeedHorizontalChanged)
    Q_PROPERTY(bool swapScrollDirection READ swapScrollDirection NOTIFY swapScrollDirectionChanged)
    Q_PROPERTY(double mouseSpeed READ mouseSpeed NOTIFY mouseSpeedChanged)
    Q_PROPERTY(bool advancedMouseSpeedEnabled READ advancedMouseSpeedEnabled NOTIFY advancedMouseSpeedEnabledChanged)
    Q_PROPERTY(double mouseAcceleration READ mouseAcceleration NOTIFY mouseAccelerationChanged)
    Q_PROPERTY(bool debugMode READ debugMode WRITE setDebugMode NOTIFY debugModeChanged)
public:
    // Button number (0 left, 1 right, 2 and up others, -100/-101 scroll up/down) and the
    // event's flags; true when the hook consumed the event, which is then swallowed. Asked
    // about presses and scroll steps only: an other button's release follows its press.
    using ButtonHook = std::function<bool(qint64 buttonNumber, quint64 flags)>;

    static constexpr SettingKey scrollSpeedVerticalKey = SettingKey::trackballScrollSpeedVertical;
    static constexpr SettingKey horizontalScrollEnabledKey = SettingKey::trackballHorizontalScrollEnabled;
    static constexpr SettingKey scrollSpeedHorizontalKey = SettingKey::trackballScrollSpeedHorizontal;
    static constexpr SettingKey swapScrollDirectionKey = SettingKey::trackballSwapScrollDirection;
    static constexpr SettingKey mouseSpeedKey = SettingKey::trackballMouseSpeed;
    static constexpr SettingKey advancedMouseSpeedEnabledKey = SettingKey::trackballAdvancedMouseSpeedEnabled;
    static constexpr SettingKey mouseAccelerationKey = SettingKey::trackballMouseAcceleration;

    // Written into the source user-data field of every motion event we re-post, so the tap
    // lets its own copies through. No device or program puts "QMSHMOTN" there.
    static constexpr qint64 scaledMotionMarker = 0x514D53484D4F544E;

    static constexpr double defaultMouseSpeed = SettingsTable::row(mouseSpeedKey).defaultNumber;
    static constexpr double minMouseSpeed = SettingsTable::row(mouseSpeedKey).range->min;
    static constexpr double maxMouseSpeed = SettingsTable::row(mouseSpeedKey).range->max;

    // Left, right and other presses, other releases, motion, drags and scroll.
    static constexpr quint64 eventMask = 0x0E4000EA;
    static constexpr int debugLogLimit = 50;

    // Loads the settings (resetting a stored pointer speed outside 0.5 to 1.4 to 1.0); makes
    // no tap. The settings are read only here and written only by the setters' persist, by
    // persistSpeedSettings() and by the start-up reset.
    EventMonitor(Settings& settings, PermissionsManager& permissions, QObject* parent = nullptr);
    ~EventMonitor() override;

    static double clampSpeed(double value);
    static double clampMouseSpeed(double value);
    static double clampMouseAcceleration(double value);

    bool isRunning() const { return m_isRunning; }
    const std::optional<MouseEventInfo>& lastEvent() const { return m_lastEvent; }
    // Newest first, at most 50, filled only while debugMode is on. The Debug tab clears it by
    // assigning an empty list.
    const QList<MouseEventInfo>& debugLog() const { return m_debugLog; }
    void setDebugLog(QList<MouseEventInfo> log);

    double scrollSpeedVertical() const { return m_scrollSpeedVertical; }
    bool horizontalScrollEnabled() const { return m_horizontalScrollEnabled; }
    double scrollSpeedHorizontal() const { return m_scrollSpeedHorizontal; }
    bool swapScrollDirection() const { return m_swapScrollDirection; }
    double mouseSpeed() const { return m_mouseSpeed; }
    bool advancedMouseSpeedEnabled() const { return m_advancedMouseSpeedEnabled; }
    double mouseAcceleration() const { return m_mouseAcceleration; }

    // Off at every start and never stored here; the backup settings carry it. Published at
    // once, so a switch made anywhere (a tab, an import) reaches every window.
    bool debugMode() const { return m_debugMode; }
    void setDebugMode(bool on);

    // Installed by the start-up wiring; setting it again replaces the earlier hook. Empty
    // means nothing is consumed.
    ButtonHook onButtonEvent;

    // Without Accessibility, start() makes no tap and says so through startRefused() until a
    // tap runs.
    void start();
    void stop();
    bool startRefused() const { return m_startRefused; }

    // Writes the seven settings as they are, in their table order, without clamping.
    void persistSpeedSettings();
    void setScrollSpeedVertical(double value, bool persist);
    void setHorizontalScrollEnabled(bool value, bool persist);
    void setScrollSpeedHorizontal(double value, bool persist);
    void setSwapScrollDirection(bool value, bool persist);
    void setMouseSpeed(double value, bool persist);
    void setAdvancedMouseSpeedEnabled(bool value, bool persist);
    void setMouseAcceleration(double value, bool persist);

    // The per-event filter: the event to pass on (maybe edited) or none to swallow it.
    std::optional<Platform::InputEvent> handle(Platform::EventType type, const Platform::InputEvent& event);

    // The filter's state between events, read by tests.
    const std::vector<qint64>& handledOtherButtonsOnDown() const { return m_handledOtherButtonsOnDown; }
    double mouseResidualX() const { return m_residuals.x; }
    double mouseResidualY() const { return m_residuals.y; }

Q_SIGNALS:
    void isRunningChanged(bool running);
    void lastEventChanged();
    void debugLogChanged();
    void scrollSpeedVerticalChanged(double value);
    void horizontalScrollEnabledChanged(bool value);
    void scrollSpeedHorizontalChanged(double value);
    void swapScrollDirectionChanged(bool value);
    void mouseSpeedChanged(double value);
    void advancedMouseSpeedEnabledChanged(bool value);
    void mouseAccelerationChanged(double value);
    // Emitted only when the mode really changes.
    void debugModeChanged(bool on);
    void startRefusedChanged(bool refused);

private:
    std::optional<Platform::InputEvent> eventTapCallback(Platform::EventType type, const Platform::InputEvent& event);
    void loadSettings();
    void setIsRunning(bool running);
    void setStartRefused(bool refused);
    void assignScrollSpeedVertical(double value);
    void assignHorizontalScrollEnabled(bool value);
    void assignScrollSpeedHorizontal(double value);
    void assignSwapScrollDirection(bool value);
    void assignMouseSpeed(double value);
    void assignAdvancedMouseSpeedEnabled(bool value);
    void assignMouseAcceleration(double value);

    // The filter (EventMonitorFilter.cpp).
    std::optional<Platform::InputEvent> handleButton(Platform::EventType type, const Platform::InputEvent& event);
    std::optional<Platform::InputEvent> handleScroll(const Platform::InputEvent& event);
    // The swap and the scale of a passed scroll step's line deltas (vertical, horizontal).
    std::pair<qint64, qint64> rewrittenScroll(qint64 vertical, qint64 horizontal) const;
    std::optional<Platform::InputEvent> handleMotion(const Platform::InputEvent& event);
    bool isPointerInsideAppWindow(const Platform::InputEvent& event) const;
    bool shouldBypassMapping(Platform::EventType type, const Platform::InputEvent& event) const;
    std::pair<qint64, qint64> scaledMouseDeltas(qint64 dx, qint64 dy);
    bool removeHandledOtherButton(qint64 button);
    void publishEvent(const MouseEventInfo& info);
    void flushPublishedEvents();
    void logEvent(const MouseEventInfo& info) const;

    Settings& m_settings;
    PermissionsManager& m_permissions;

    bool m_isRunning = false;
    bool m_startRefused = false;
    std::optional<MouseEventInfo> m_lastEvent;
    QList<MouseEventInfo> m_debugLog;
    double m_scrollSpeedVertical = SettingsTable::row(scrollSpeedVerticalKey).defaultNumber;
    bool m_horizontalScrollEnabled = SettingsTable::row(horizontalScrollEnabledKey).defaultBool;
    double m_scrollSpeedHorizontal = SettingsTable::row(scrollSpeedHorizontalKey).defaultNumber;
    bool m_swapScrollDirection = SettingsTable::row(swapScrollDirectionKey).defaultBool;
    double m_mouseSpeed = defaultMouseSpeed;
    bool m_advancedMouseSpeedEnabled = SettingsTable::row(advancedMouseSpeedEnabledKey).defaultBool;
    double m_mouseAcceleration = SettingsTable::row(mouseAccelerationKey).defaultNumber;
    bool m_debugMode = false;
    std::unique_ptr<Platform::EventTap> m_eventTap;
    std::vector<qint64> m_handledOtherButtonsOnDown;
    PointerSpeedCurve::Residuals m_residuals;

    // Recorded events waiting for their turn of the main queue. One turn carries every event
    // of a burst, in order, and queueing it costs no allocation, so recording stays off the
    // heap at pointer rate.
    std::vector<MouseEventInfo> m_pendingEvents;
    std::vector<MouseEventInfo> m_publishingEvents;
    std::unique_ptr<Platform::Dispatch::MainQueueTurn> m_publishTurn;
};
