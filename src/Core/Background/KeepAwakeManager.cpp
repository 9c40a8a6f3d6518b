#include "Core/Background/KeepAwakeManager.h"

#include "Core/Settings/Settings.h"
#include "Platform/EventPosting.h"
#include "Platform/EventSource.h"
#include "Platform/InputEvent.h"
#include "Platform/Screens.h"
#include "Utilities/RawValueTable.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr SettingKey kEnabledKey = SettingKey::keepAwakeEnabled;
constexpr SettingKey kIdleThresholdKey = SettingKey::keepAwakeIdleThresholdMinutes;
constexpr SettingKey kMoveEveryKey = SettingKey::keepAwakeMoveEveryMinutes;
constexpr SettingKey kAutoStopPresetKey = SettingKey::keepAwakeAutoStopPreset;

constexpr double kPollInterval = 1.0;
constexpr double kPointerReturnDelay = 0.12;
// Keeps the nudged pointer this far inside the edges of its screen.
constexpr double kEdgeInset = 2.0;

using Preset = KeepAwakeManager::AutoStopPreset;
constexpr auto presets = makeRawValueTable<Preset>({
    {Preset::never, u"never"},
    {Preset::oneHour, u"oneHour"},
    {Preset::twoHours, u"twoHours"},
    {Preset::fourHours, u"fourHours"},
    {Preset::eightHours, u"eightHours"},
    {Preset::oneDay, u"oneDay"},
});
static_assert(presets.allCases() == KeepAwakeManager::allAutoStopPresets);

int wholeSecondsUp(double seconds) { return std::max(0, static_cast<int>(std::ceil(seconds))); }

} // namespace

QString KeepAwakeManager::rawValue(AutoStopPreset preset) { return presets.text(preset); }

std::optional<KeepAwakeManager::AutoStopPreset> KeepAwakeManager::autoStopPresetFromRawValue(const QString& raw)
{
    return presets.fromRawValue(raw);
}

std::optional<int> KeepAwakeManager::seconds(AutoStopPreset preset)
{
    switch (preset) {
    case AutoStopPreset::never: return std::nullopt;
    case AutoStopPreset::oneHour: return 3600;
    case AutoStopPreset::twoHours: return 7200;
    case AutoStopPreset::fourHours: return 14400;
    case AutoStopPreset::eightHours: return 28800;
    case AutoStopPreset::oneDay: return 86400;
    }
    return std::nullopt;
}

double KeepAwakeManager::sessionIdleSeconds()
{
    // Only movement, the two main clicks and key presses end idleness; scrolling, other
    // buttons, drags and modifier keys do not.
    using Platform::EventType;
    double idle = Platform::EventSource::secondsSinceLastEventType(Platform::EventSourceState::combinedSession,
                                                                   EventType::mouseMoved);
    for (EventType type : {EventType::leftMouseDown, EventType::rightMouseDown, EventType::keyDown}) {
        idle = std::min(idle, Platform::EventSource::secondsSinceLastEventType(
                                  Platform::EventSourceState::combinedSession, type));
    }
    return idle;
}

double KeepAwakeManager::clampedIdleThreshold(double minutes)
{
    return SettingsTable::clamp(kIdleThresholdKey, minutes);
}

double KeepAwakeManager::clampedMoveEvery(double minutes)
{
    return SettingsTable::clamp(kMoveEveryKey, minutes);
}

KeepAwakeManager::KeepAwakeManager(Settings& settings, Platform::Clock& clock, IdleSource idleSeconds,
                                   QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_clock(clock)
    , m_idleSeconds(idleSeconds ? std::move(idleSeconds) : IdleSource(&sessionIdleSeconds))
{
    // Values of the wrong type count as missing; the two durations are clamped by their rows
    // and not written back.
    m_isEnabled = m_settings.boolValue(kEnabledKey);
    m_idleThresholdMinutes = m_settings.number(kIdleThresholdKey);
    m_moveEveryMinutes = m_settings.number(kMoveEveryKey);
    m_autoStopPreset =
        autoStopPresetFromRawValue(m_settings.string(kAutoStopPresetKey)).value_or(AutoStopPreset::never);

    if (m_isEnabled)
        startMonitoring();
}

void KeepAwakeManager::setEnabled(bool enabled)
{
    m_isEnabled = enabled;
    m_settings.set(kEnabledKey, enabled);
    Q_EMIT isEnabledChanged(enabled);
    if (enabled)
        startMonitoring();
    else
        stopMonitoring(true);
}

void KeepAwakeManager::setIdleThresholdMinutes(double minutes)
{
    m_idleThresholdMinutes = minutes;
    m_settings.set(kIdleThresholdKey, minutes);
    Q_EMIT idleThresholdMinutesChanged(minutes);
}

void KeepAwakeManager::setMoveEveryMinutes(double minutes)
{
    m_moveEveryMinutes = minutes;
    m_settings.set(kMoveEveryKey, minutes);
    Q_EMIT moveEveryMinutesChanged(minutes);
}

void KeepAwakeManager::setAutoStopPreset(AutoStopPreset preset)
{
    m_autoStopPreset = preset;
    m_settings.set(kAutoStopPresetKey, rawValue(preset));
    Q_EMIT autoStopPresetChanged(preset);
    if (m_isEnabled)
        scheduleAutoStop();
}

void KeepAwakeManager::stopNow() { setEnabled(false); }

void KeepAwakeManager::startMonitoring()
{
    // Switched on while already on: only the auto-stop countdown starts again.
    if (m_pollTimer.isValid()) {
        scheduleAutoStop();
        return;
    }
    setLastErrorMessage(std::nullopt);
    m_enabledAt = m_clock.now();
    m_lastSyntheticMoveDate.reset();
    scheduleAutoStop();

    m_pollTimer = m_clock.schedule(kPollInterval, true, [this] { tick(); });
    tick();
}

void KeepAwakeManager::stopMonitoring(bool resetCountdown)
{
    m_pollTimer.invalidate();
    m_autoStopTimer.invalidate();
    setCurrentlyAway(false);
    setNextMoveInSeconds(std::nullopt);
    setLastErrorMessage(std::nullopt);
    if (resetCountdown) {
        setRemainingAutoStopSeconds(std::nullopt);
        m_enabledAt.reset();
    }
}

void KeepAwakeManager::scheduleAutoStop()
{
    m_autoStopTimer.invalidate();
    m_enabledAt = m_clock.now();
    const std::optional<int> duration = seconds(m_autoStopPreset);
    if (!duration) {
        setRemainingAutoStopSeconds(std::nullopt);
        return;
    }
    setRemainingAutoStopSeconds(*duration);
    m_autoStopTimer = m_clock.schedule(*duration, false, [this] { stopNow(); });
}

void KeepAwakeManager::tick()
{
    if (!m_isEnabled)
        return;

    const double idle = m_idleSeconds();
    const double threshold = m_idleThresholdMinutes * 60.0;
    const double interval = m_moveEveryMinutes * 60.0;

    const bool away = idle >= threshold;
    setCurrentlyAway(away);

    const std::optional<int> duration = seconds(m_autoStopPreset);
    if (duration && m_enabledAt)
        setRemainingAutoStopSeconds(std::max(0, static_cast<int>(std::trunc(*duration - secondsSince(*m_enabledAt)))));
    else
        setRemainingAutoStopSeconds(std::nullopt);

    if (!away) {
        setNextMoveInSeconds(wholeSecondsUp(threshold - idle));
        return;
    }

    // The interval runs from the last nudge, also one of an earlier away period; before the
    // first nudge it runs from the moment the user counted as away.
    const double since = m_lastSyntheticMoveDate ? secondsSince(*m_lastSyntheticMoveDate)
                                                 : std::max(0.0, idle - threshold);
    setNextMoveInSeconds(wholeSecondsUp(interval - since));
    if (since >= interval)
        performJiggle();
}

void KeepAwakeManager::performJiggle()
{
    // Everything here is in windowing coordinates (bottom-left origin); the pointer stays on
    // the screen that holds it, so a pointer on a second display is nudged there. A screen
    // holds the rows above its bottom edge up to its top edge, as pointer locations come.
    const QPointF pointer = Platform::Screens::pointerLocation();
    std::optional<Platform::Screen> screen =
        Platform::Screens::screenUnderPointer(Platform::Screens::OwnedEdge::maximumY);
    if (!screen && !Platform::Screens::screens().empty())
        screen = Platform::Screens::screens().front();
    if (!screen) {
        setLastErrorMessage(QString::fromLatin1(noScreenMessage));
        return;
    }

    const QRectF frame = screen->frame;
    const double minX = frame.x() + kEdgeInset;
    const double maxX = frame.x() + frame.width() - kEdgeInset;
    const double minY = frame.y() + kEdgeInset;
    const double maxY = frame.y() + frame.height() - kEdgeInset;
    const QPointF target(std::max(std::min(pointer.x() + m_jiggleDirection, maxX), minX),
                         std::max(std::min(pointer.y(), maxY), minY));

    const bool posted = movePointer(pointer, target);
    // Put the pointer back where it was, even when keep-awake is switched off meanwhile; a move
    // the system refused has no way back.
    if (posted)
        m_pointerReturn =
            m_clock.schedule(kPointerReturnDelay, false, [this, pointer, target] { movePointer(target, pointer); });

    m_jiggleDirection = -m_jiggleDirection;
    m_lastSyntheticMoveDate = m_clock.now();
    // A nudge the system did not take is no movement; the error says why.
    if (posted)
        setLastMoveDate(m_clock.now());
}

bool KeepAwakeManager::movePointer(QPointF from, QPointF target)
{
    const auto event = Platform::InputEvent::createMouseEvent(nullptr, Platform::EventType::mouseMoved,
                                                              Platform::Screens::toEventCoordinates(target),
                                                              Platform::MouseButton::left);
    if (!event) {
        setLastErrorMessage(QString::fromLatin1(noEventMessage));
        return true;
    }
    if (!Platform::EventPosting::postNudge(*event, Platform::Screens::toEventCoordinates(from))) {
        setLastErrorMessage(QString::fromLatin1(notPostedMessage));
        return false;
    }
    return true;
}

double KeepAwakeManager::secondsSince(const QDateTime& date) const
{
    return static_cast<double>(date.msecsTo(m_clock.now())) / 1000.0;
}

void KeepAwakeManager::setCurrentlyAway(bool away)
{
    m_isCurrentlyAway = away;
    Q_EMIT isCurrentlyAwayChanged(away);
}

void KeepAwakeManager::setNextMoveInSeconds(std::optional<int> seconds)
{
    m_nextMoveInSeconds = seconds;
    Q_EMIT nextMoveInSecondsChanged();
}

void KeepAwakeManager::setRemainingAutoStopSeconds(std::optional<int> seconds)
{
    m_remainingAutoStopSeconds = seconds;
    Q_EMIT remainingAutoStopSecondsChanged();
}

void KeepAwakeManager::setLastMoveDate(std::optional<QDateTime> date)
{
    m_lastMoveDate = date;
    Q_EMIT lastMoveDateChanged();
}

void KeepAwakeManager::setLastErrorMessage(std::optional<QString> message)
{
    m_lastErrorMessage = message;
    Q_EMIT lastErrorMessageChanged();
}
