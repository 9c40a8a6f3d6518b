#include "Core/Background/CapsLockNotifier.h"

#include "Core/Settings/Language.h"
#include "Core/Settings/Settings.h"
#include "Platform/InputEvent.h"
#include "Platform/Notifications.h"

#include <QPointer>

namespace {

// Read after each change seen, so the window's switch takes effect at once.
constexpr SettingKey kSwitchKey = SettingKey::notifyCapsLock;
constexpr double kPollInterval = 0.4;

} // namespace

CapsLockNotifier::CapsLockNotifier(Settings& settings, Platform::NotificationCenter& center,
                                   Platform::CapsLockState& capsLock, Platform::KeyEventMonitors& monitors,
                                   Platform::Clock& clock,
                                   BackgroundNotification::BundleInfo bundle, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_center(center)
    , m_capsLock(capsLock)
    , m_monitors(monitors)
    , m_clock(clock)
    , m_bundle(std::move(bundle))
{
}

CapsLockNotifier::~CapsLockNotifier()
{
    // The monitors call back into this object; they go with it.
    if (m_localMonitor)
        m_monitors.removeMonitor(*m_localMonitor);
    if (m_globalMonitor)
        m_monitors.removeMonitor(*m_globalMonitor);
}

void CapsLockNotifier::start()
{
    if (m_localMonitor || m_globalMonitor)
        return;
    requestNotificationPermission();
    // The state at start is taken silently.
    m_lastCapsState = currentCapsLockState();
    m_localMonitor = m_monitors.addLocalFlagsChangedMonitor([this](const auto& event) { handle(event); });
    // None where the desktop offers no global monitors: the poll then sees other applications' presses.
    m_globalMonitor = m_monitors.addGlobalFlagsChangedMonitor([this](const auto& event) { handle(event); });
    m_pollingTimer = m_clock.schedule(kPollInterval, true, [this] { pollCapsLockState(); });
}

void CapsLockNotifier::handle(const Platform::FlagsChangedEvent& event)
{
    noteState((event.modifierFlags & Platform::EventFlags::alphaShift) != 0);
}

void CapsLockNotifier::pollCapsLockState() { noteState(currentCapsLockState()); }

bool CapsLockNotifier::currentCapsLockState() const { return m_capsLock.isOn(); }

void CapsLockNotifier::noteState(bool isOn)
{
    if (m_lastCapsState == isOn)
        return;
    // Remembered even while notifications are off, so switching them on again never
    // announces a change made meanwhile.
    m_lastCapsState = isOn;
    if (m_settings.boolValue(kSwitchKey))
        postCapsNotification(isOn);
}

void CapsLockNotifier::postCapsNotification(bool isOn)
{
    // Ask again if the first request never got an answer; the notification does not wait.
    QPointer<CapsLockNotifier> self(this);
    m_center.getAuthorizationStatus([self](Platform::AuthorizationStatus status) {
        if (self && status == Platform::AuthorizationStatus::notDetermined)
            self->requestNotificationPermission();
    });

    const bool english = Language::cardIsEnglish(m_settings);
    const QString body = isOn ? (english ? QStringLiteral("Caps On") : QStringLiteral("Caps activado"))
                              : (english ? QStringLiteral("Caps Off") : QStringLiteral("Caps desactivado"));
    BackgroundNotification::post(m_center, BackgroundNotification::title(m_bundle), body);
}

void CapsLockNotifier::requestNotificationPermission() { BackgroundNotification::requestPermission(m_center); }
