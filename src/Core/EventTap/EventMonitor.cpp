#include "Core/EventTap/EventMonitor.h"

#include "Core/EventTap/PermissionsManager.h"
#include "Platform/Dispatch.h"
#include "Platform/EventTap.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Logger.h"

using Platform::EventType;
using Platform::InputEvent;

EventMonitor::EventMonitor(UserDefaults& defaults, PermissionsManager& permissions, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_permissions(permissions)
    , m_publishTurn(std::make_unique<Platform::Dispatch::MainQueueTurn>([this] { flushPublishedEvents(); }))
{
    m_handledOtherButtonsOnDown.reserve(8);
    m_pendingEvents.reserve(64);
    m_publishingEvents.reserve(64);
    loadSettings();
}

EventMonitor::~EventMonitor() = default;

double EventMonitor::clampSpeed(double value)
{
    if (value <= 0.2)
        value = 0.2;
    if (value > 3.0)
        value = 3.0;
    return value;
}

double EventMonitor::clampMouseSpeed(double value)
{
    if (value <= minMouseSpeed)
        value = minMouseSpeed;
    if (value > maxMouseSpeed)
        value = maxMouseSpeed;
    return value;
}

double EventMonitor::clampMouseAcceleration(double value)
{
    if (value <= 0.0)
        value = 0.0;
    if (value > 1.0)
        value = 1.0;
    return value;
}

void EventMonitor::loadSettings()
{
    const auto number = [this](const QString& key) { return m_defaults.object(key).number(); };
    const auto flag = [this](const QString& key) -> std::optional<bool> {
        if (m_defaults.object(key).isAbsent())
            return std::nullopt;
        return m_defaults.boolValue(key);
    };

    if (const auto value = number(scrollSpeedVerticalKey))
        assignScrollSpeedVertical(clampSpeed(*value));
    if (const auto value = flag(horizontalScrollEnabledKey))
        assignHorizontalScrollEnabled(*value);
    if (const auto value = number(scrollSpeedHorizontalKey))
        assignScrollSpeedHorizontal(clampSpeed(*value));
    if (const auto value = flag(swapScrollDirectionKey))
        assignSwapScrollDirection(*value);

    // Start-up reset: a stored speed outside the range, or above 1.4, comes back as 1.0.
    if (const auto value = number(mouseSpeedKey)) {
        if (*value > maxMouseSpeed || *value < minMouseSpeed) {
            assignMouseSpeed(defaultMouseSpeed);
            m_defaults.set(mouseSpeedKey, defaultMouseSpeed);
        } else {
            assignMouseSpeed(clampMouseSpeed(*value));
        }
    }
    if (m_mouseSpeed > 1.4) {
        assignMouseSpeed(defaultMouseSpeed);
        m_defaults.set(mouseSpeedKey, defaultMouseSpeed);
    }

    if (const auto value = flag(advancedMouseSpeedEnabledKey))
        assignAdvancedMouseSpeedEnabled(*value);
    if (const auto value = number(mouseAccelerationKey))
        assignMouseAcceleration(clampMouseAcceleration(*value));
}

// --- Tap lifecycle ---

void EventMonitor::start()
{
    if (m_isRunning || m_eventTap)
        return;

    if (!m_permissions.accessibilityGranted()) {
        AppLogger.warning(QStringLiteral("No hay permiso de Accesibilidad — no se puede crear EventTap"));
        m_permissions.requestIfNeeded();
        return;
    }

    // The tap lives inside this object and dies with it, so the callback can hold the monitor
    // plainly; a failed creation leaves nothing behind and the next start() simply tries again.
    m_eventTap = Platform::EventTap::create(eventMask, [this](EventType type, const InputEvent& event) {
        return eventTapCallback(this, type, event);
    });
    if (!m_eventTap) {
        AppLogger.error(QStringLiteral("CGEvent.tapCreate falló — verifica permisos de Accesibilidad"));
        return;
    }
    m_eventTap->setEnabled(true);

    Platform::Dispatch::mainAsync(this, [this] { setIsRunning(true); });
    AppLogger.info(QStringLiteral("EventMonitor iniciado ✅"));
}

void EventMonitor::stop()
{
    if (m_eventTap)
        m_eventTap->setEnabled(false);
    m_eventTap.reset();

    m_handledOtherButtonsOnDown.clear();
    m_residuals = {};

    Platform::Dispatch::mainAsync(this, [this] { setIsRunning(false); });
    AppLogger.info(QStringLiteral("EventMonitor detenido 🛑"));
}

std::optional<InputEvent> EventMonitor::eventTapCallback(EventMonitor* monitor, EventType type, const InputEvent& event)
{
    if (type == EventType::tapDisabledByTimeout || type == EventType::tapDisabledByUserInput) {
        if (monitor && monitor->m_eventTap) {
            monitor->m_eventTap->setEnabled(true);
            AppLogger.warning(QStringLiteral("EventTap reactivado tras deshabilitación del sistema"));
        }
        return event;
    }
    if (!monitor)
        return event;
    return monitor->handle(type, event);
}

void EventMonitor::setIsRunning(bool running)
{
    if (m_isRunning == running)
        return;
    m_isRunning = running;
    Q_EMIT isRunningChanged(running);
}

void EventMonitor::setDebugMode(bool on)
{
    m_debugMode = on;
}

void EventMonitor::setDebugLog(QList<MouseEventInfo> log)
{
    m_debugLog = std::move(log);
    Q_EMIT debugLogChanged();
}

// --- Settings ---

void EventMonitor::persistSpeedSettings()
{
    m_defaults.set(scrollSpeedVerticalKey, m_scrollSpeedVertical);
    m_defaults.set(horizontalScrollEnabledKey, m_horizontalScrollEnabled);
    m_defaults.set(scrollSpeedHorizontalKey, m_scrollSpeedHorizontal);
    m_defaults.set(swapScrollDirectionKey, m_swapScrollDirection);
    m_defaults.set(mouseSpeedKey, m_mouseSpeed);
    m_defaults.set(advancedMouseSpeedEnabledKey, m_advancedMouseSpeedEnabled);
    m_defaults.set(mouseAccelerationKey, m_mouseAcceleration);
}

void EventMonitor::setScrollSpeedVertical(double value, bool persist)
{
    assignScrollSpeedVertical(clampSpeed(value));
    if (persist)
        m_defaults.set(scrollSpeedVerticalKey, m_scrollSpeedVertical);
}

void EventMonitor::setHorizontalScrollEnabled(bool value, bool persist)
{
    assignHorizontalScrollEnabled(value);
    if (persist)
        m_defaults.set(horizontalScrollEnabledKey, value);
}

void EventMonitor::setScrollSpeedHorizontal(double value, bool persist)
{
    assignScrollSpeedHorizontal(clampSpeed(value));
    if (persist)
        m_defaults.set(scrollSpeedHorizontalKey, m_scrollSpeedHorizontal);
}

void EventMonitor::setSwapScrollDirection(bool value, bool persist)
{
    assignSwapScrollDirection(value);
    if (persist)
        m_defaults.set(swapScrollDirectionKey, value);
}

void EventMonitor::setMouseSpeed(double value, bool persist)
{
    assignMouseSpeed(clampMouseSpeed(value));
    if (persist)
        m_defaults.set(mouseSpeedKey, m_mouseSpeed);
}

void EventMonitor::setAdvancedMouseSpeedEnabled(bool value, bool persist)
{
    assignAdvancedMouseSpeedEnabled(value);
    if (persist)
        m_defaults.set(advancedMouseSpeedEnabledKey, value);
}

void EventMonitor::setMouseAcceleration(double value, bool persist)
{
    assignMouseAcceleration(clampMouseAcceleration(value));
    if (persist)
        m_defaults.set(mouseAccelerationKey, m_mouseAcceleration);
}

void EventMonitor::assignScrollSpeedVertical(double value)
{
    if (m_scrollSpeedVertical == value)
        return;
    m_scrollSpeedVertical = value;
    Q_EMIT scrollSpeedVerticalChanged(value);
}

void EventMonitor::assignHorizontalScrollEnabled(bool value)
{
    if (m_horizontalScrollEnabled == value)
        return;
    m_horizontalScrollEnabled = value;
    Q_EMIT horizontalScrollEnabledChanged(value);
}

void EventMonitor::assignScrollSpeedHorizontal(double value)
{
    if (m_scrollSpeedHorizontal == value)
        return;
    m_scrollSpeedHorizontal = value;
    Q_EMIT scrollSpeedHorizontalChanged(value);
}

void EventMonitor::assignSwapScrollDirection(bool value)
{
    if (m_swapScrollDirection == value)
        return;
    m_swapScrollDirection = value;
    Q_EMIT swapScrollDirectionChanged(value);
}

void EventMonitor::assignMouseSpeed(double value)
{
    if (m_mouseSpeed == value)
        return;
    m_mouseSpeed = value;
    Q_EMIT mouseSpeedChanged(value);
}

void EventMonitor::assignAdvancedMouseSpeedEnabled(bool value)
{
    if (m_advancedMouseSpeedEnabled == value)
        return;
    m_advancedMouseSpeedEnabled = value;
    Q_EMIT advancedMouseSpeedEnabledChanged(value);
}

void EventMonitor::assignMouseAcceleration(double value)
{
    if (m_mouseAcceleration == value)
        return;
    m_mouseAcceleration = value;
    Q_EMIT mouseAccelerationChanged(value);
}
