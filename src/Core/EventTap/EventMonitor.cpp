#include "Core/EventTap/EventMonitor.h"

#include "Core/EventTap/PermissionsManager.h"
#include "Core/Settings/Settings.h"
#include "Platform/Dispatch.h"
#include "Platform/EventTap.h"
#include "Utilities/Logger.h"

using Platform::EventType;
using Platform::InputEvent;

EventMonitor::EventMonitor(Settings& settings, PermissionsManager& permissions, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_permissions(permissions)
    , m_publishTurn(std::make_unique<Platform::Dispatch::MainQueueTurn>([this] { flushPublishedEvents(); }))
{
    m_handledOtherButtonsOnDown.reserve(8);
    m_pendingEvents.reserve(64);
    m_publishingEvents.reserve(64);
    loadSettings();
}

EventMonitor::~EventMonitor() = default;

double EventMonitor::clampSpeed(double value) { return SettingsTable::clamp(scrollSpeedVerticalKey, value); }

double EventMonitor::clampMouseSpeed(double value) { return SettingsTable::clamp(mouseSpeedKey, value); }

double EventMonitor::clampMouseAcceleration(double value) { return SettingsTable::clamp(mouseAccelerationKey, value); }

void EventMonitor::loadSettings()
{
    // Each row's load rule applies: numbers clamped, switches read from any stored value, and
    // the pointer speed's start-up reset, which alone writes back.
    assignScrollSpeedVertical(m_settings.loadNumber(scrollSpeedVerticalKey));
    assignHorizontalScrollEnabled(m_settings.boolValue(horizontalScrollEnabledKey));
    assignScrollSpeedHorizontal(m_settings.loadNumber(scrollSpeedHorizontalKey));
    assignSwapScrollDirection(m_settings.boolValue(swapScrollDirectionKey));
    assignMouseSpeed(m_settings.loadNumber(mouseSpeedKey));
    assignAdvancedMouseSpeedEnabled(m_settings.boolValue(advancedMouseSpeedEnabledKey));
    assignMouseAcceleration(m_settings.loadNumber(mouseAccelerationKey));
}

// --- Tap lifecycle ---

void EventMonitor::start()
{
    if (m_isRunning || m_eventTap)
        return;

    if (!m_permissions.accessibilityGranted()) {
        AppLogger.warning(QStringLiteral("No hay permiso de Accesibilidad — no se puede crear EventTap"));
        m_permissions.requestIfNeeded();
        setStartRefused(true);
        return;
    }

    // The tap lives inside this object and dies with it, so the callback can hold the monitor
    // plainly; a failed creation leaves nothing behind and the next start() simply tries again.
    m_eventTap = Platform::EventTap::create(eventMask, [this](EventType type, const InputEvent& event) {
        return eventTapCallback(type, event);
    });
    if (!m_eventTap) {
        AppLogger.error(QStringLiteral("CGEvent.tapCreate falló — verifica permisos de Accesibilidad"));
        return;
    }
    m_eventTap->setScrollRewrite([this](qint64 vertical, qint64 horizontal) { return rewrittenScroll(vertical, horizontal); });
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

// Only the tap calls this, and only while m_eventTap holds it.
std::optional<InputEvent> EventMonitor::eventTapCallback(EventType type, const InputEvent& event)
{
    if (type == EventType::tapDisabledByTimeout || type == EventType::tapDisabledByUserInput) {
        m_eventTap->setEnabled(true);
        AppLogger.warning(QStringLiteral("EventTap reactivado tras deshabilitación del sistema"));
        return event;
    }
    return handle(type, event);
}

void EventMonitor::setIsRunning(bool running)
{
    if (m_isRunning == running)
        return;
    m_isRunning = running;
    Q_EMIT isRunningChanged(running);
    if (running)
        setStartRefused(false);
}

void EventMonitor::setStartRefused(bool refused)
{
    if (m_startRefused == refused)
        return;
    m_startRefused = refused;
    Q_EMIT startRefusedChanged(refused);
}

void EventMonitor::setDebugMode(bool on)
{
    if (m_debugMode == on)
        return;
    m_debugMode = on;
    Q_EMIT debugModeChanged(on);
}

void EventMonitor::setDebugLog(QList<MouseEventInfo> log)
{
    m_debugLog = std::move(log);
    Q_EMIT debugLogChanged();
}

// --- Settings ---

void EventMonitor::persistSpeedSettings()
{
    const Settings::Batch oneWrite(m_settings);
    m_settings.set(scrollSpeedVerticalKey, m_scrollSpeedVertical);
    m_settings.set(horizontalScrollEnabledKey, m_horizontalScrollEnabled);
    m_settings.set(scrollSpeedHorizontalKey, m_scrollSpeedHorizontal);
    m_settings.set(swapScrollDirectionKey, m_swapScrollDirection);
    m_settings.set(mouseSpeedKey, m_mouseSpeed);
    m_settings.set(advancedMouseSpeedEnabledKey, m_advancedMouseSpeedEnabled);
    m_settings.set(mouseAccelerationKey, m_mouseAcceleration);
}

void EventMonitor::setScrollSpeedVertical(double value, bool persist)
{
    assignScrollSpeedVertical(clampSpeed(value));
    if (persist)
        m_settings.set(scrollSpeedVerticalKey, m_scrollSpeedVertical);
}

void EventMonitor::setHorizontalScrollEnabled(bool value, bool persist)
{
    assignHorizontalScrollEnabled(value);
    if (persist)
        m_settings.set(horizontalScrollEnabledKey, value);
}

void EventMonitor::setScrollSpeedHorizontal(double value, bool persist)
{
    assignScrollSpeedHorizontal(clampSpeed(value));
    if (persist)
        m_settings.set(scrollSpeedHorizontalKey, m_scrollSpeedHorizontal);
}

void EventMonitor::setSwapScrollDirection(bool value, bool persist)
{
    assignSwapScrollDirection(value);
    if (persist)
        m_settings.set(swapScrollDirectionKey, value);
}

void EventMonitor::setMouseSpeed(double value, bool persist)
{
    assignMouseSpeed(clampMouseSpeed(value));
    if (persist)
        m_settings.set(mouseSpeedKey, m_mouseSpeed);
}

void EventMonitor::setAdvancedMouseSpeedEnabled(bool value, bool persist)
{
    assignAdvancedMouseSpeedEnabled(value);
    if (persist)
        m_settings.set(advancedMouseSpeedEnabledKey, value);
}

void EventMonitor::setMouseAcceleration(double value, bool persist)
{
    assignMouseAcceleration(clampMouseAcceleration(value));
    if (persist)
        m_settings.set(mouseAccelerationKey, m_mouseAcceleration);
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
