#include "Core/Background/MicMuteNotifier.h"

#include "Core/Settings/Language.h"
#include "Core/Settings/Settings.h"
#include "Core/Status/SystemStatusRules.h"
#include "Platform/Notifications.h"

namespace {

// Read at the start of every poll, so the window's switch takes effect at once.
constexpr SettingKey kSwitchKey = SettingKey::notifyMicMuteUnmute;
constexpr double kPollInterval = 1.0;

} // namespace

MicMuteNotifier::MicMuteNotifier(Settings& settings, Platform::NotificationCenter& center,
                                 Platform::AudioInput& audio, Platform::Clock& clock,
                                 BackgroundNotification::BundleInfo bundle, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_center(center)
    , m_audio(audio)
    , m_clock(clock)
    , m_bundle(std::move(bundle))
{
}

void MicMuteNotifier::start()
{
    if (m_pollingTimer.isValid())
        return;
    requestNotificationPermission();
    // The state at start is taken silently.
    m_lastMutedState = currentMicMuteState(m_audio);
    m_pollingTimer = m_clock.schedule(kPollInterval, true, [this] { pollMicMuteState(); });
}

void MicMuteNotifier::pollMicMuteState()
{
    if (!m_settings.boolValue(kSwitchKey))
        return;
    const std::optional<bool> state = currentMicMuteState(m_audio);
    if (!state)
        return;
    if (!m_lastMutedState) {
        m_lastMutedState = state;
        return;
    }
    if (*m_lastMutedState != *state) {
        m_lastMutedState = state;
        postMicNotification(*state);
    }
}

std::optional<bool> MicMuteNotifier::currentMicMuteState(const Platform::AudioInput& audio)
{
    return SystemStatusRules::micMuteState(audio.defaultInput());
}

void MicMuteNotifier::postMicNotification(bool isMuted)
{
    const bool english = Language::cardIsEnglish(m_settings);
    const QString body = isMuted ? (english ? QStringLiteral("Microphone muted") : QStringLiteral("Microfono en mute"))
                                 : (english ? QStringLiteral("Microphone unmuted") : QStringLiteral("Microfono con audio"));
    BackgroundNotification::post(m_center, BackgroundNotification::title(m_bundle), body);
}

void MicMuteNotifier::requestNotificationPermission() { BackgroundNotification::requestPermission(m_center); }
