#pragma once

#include "Platform/Clock.h"

#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class Settings;

// Keeps the session from going idle while the user is away by nudging the pointer one point
// sideways and back at a fixed interval, optionally switching itself off after a chosen
// duration. The synthetic movement is its only means: it holds no power assertion.
class KeepAwakeManager : public QObject {
    Q_OBJECT
public:
    enum class AutoStopPreset { never, oneHour, twoHours, fourHours, eightHours, oneDay };
    Q_ENUM(AutoStopPreset)
    static constexpr std::array<AutoStopPreset, 6> allAutoStopPresets{
        AutoStopPreset::never,      AutoStopPreset::oneHour,    AutoStopPreset::twoHours,
        AutoStopPreset::fourHours, AutoStopPreset::eightHours, AutoStopPreset::oneDay};
    // "never", "oneHour", ...: the stored form and the identity of a preset.
    static QString rawValue(AutoStopPreset preset);
    static std::optional<AutoStopPreset> autoStopPresetFromRawValue(const QString& rawValue);
    // The duration; none for `never`.
    static std::optional<int> seconds(AutoStopPreset preset);

    static constexpr const char* noScreenMessage = "No active screen available.";
    static constexpr const char* noEventMessage = "Unable to create mouse event.";
    // The event was made but the system's input would not take it (no access to it).
    static constexpr const char* notPostedMessage = "Unable to post mouse event: no access to the input devices.";

    // Seconds the session has been idle; the default reads the input session.
    using IdleSource = std::function<double()>;
    static double sessionIdleSeconds();

    // Loads the four settings and starts monitoring when keep-awake was left on.
    KeepAwakeManager(Settings& settings, Platform::Clock& clock, IdleSource idleSeconds = &sessionIdleSeconds,
                     QObject* parent = nullptr);

    // Every setter stores its value (unclamped) and notifies, also when the value is unchanged.
    bool isEnabled() const { return m_isEnabled; }
    void setEnabled(bool enabled);
    double idleThresholdMinutes() const { return m_idleThresholdMinutes; }
    void setIdleThresholdMinutes(double minutes);
    double moveEveryMinutes() const { return m_moveEveryMinutes; }
    void setMoveEveryMinutes(double minutes);
    AutoStopPreset autoStopPreset() const { return m_autoStopPreset; }
    // While on, restarts the auto-stop countdown from now with the new duration.
    void setAutoStopPreset(AutoStopPreset preset);

    bool isCurrentlyAway() const { return m_isCurrentlyAway; }
    // While present: seconds until the user counts as away; while away: until the next nudge.
    std::optional<int> nextMoveInSeconds() const { return m_nextMoveInSeconds; }
    std::optional<int> remainingAutoStopSeconds() const { return m_remainingAutoStopSeconds; }
    std::optional<QDateTime> lastMoveDate() const { return m_lastMoveDate; }
    std::optional<QString> lastErrorMessage() const { return m_lastErrorMessage; }

    void stopNow();

    static double clampedIdleThreshold(double minutes);
    static double clampedMoveEvery(double minutes);

Q_SIGNALS:
    void isEnabledChanged(bool isEnabled);
    void idleThresholdMinutesChanged(double minutes);
    void moveEveryMinutesChanged(double minutes);
    void autoStopPresetChanged(KeepAwakeManager::AutoStopPreset preset);
    void isCurrentlyAwayChanged(bool isAway);
    void nextMoveInSecondsChanged();
    void remainingAutoStopSecondsChanged();
    void lastMoveDateChanged();
    void lastErrorMessageChanged();

private:
    void startMonitoring();
    void stopMonitoring(bool resetCountdown);
    void scheduleAutoStop();
    void tick();
    void performJiggle();
    // False when the system refused the move; one whose event could not be made counts as
    // made, as a nudge always has.
    bool movePointer(QPointF from, QPointF target);
    double secondsSince(const QDateTime& date) const;

    void setCurrentlyAway(bool away);
    void setNextMoveInSeconds(std::optional<int> seconds);
    void setRemainingAutoStopSeconds(std::optional<int> seconds);
    void setLastMoveDate(std::optional<QDateTime> date);
    void setLastErrorMessage(std::optional<QString> message);

    Settings& m_settings;
    Platform::Clock& m_clock;
    IdleSource m_idleSeconds;

    bool m_isEnabled = false;
    double m_idleThresholdMinutes = 3.0;
    double m_moveEveryMinutes = 1.0;
    AutoStopPreset m_autoStopPreset = AutoStopPreset::never;
    bool m_isCurrentlyAway = false;
    std::optional<int> m_nextMoveInSeconds;
    std::optional<int> m_remainingAutoStopSeconds;
    std::optional<QDateTime> m_lastMoveDate;
    std::optional<QString> m_lastErrorMessage;

    Platform::Timer m_pollTimer;
    Platform::Timer m_autoStopTimer;
    Platform::Timer m_pointerReturn;
    std::optional<QDateTime> m_enabledAt;
    std::optional<QDateTime> m_lastSyntheticMoveDate;
    double m_jiggleDirection = 1.0;
};
