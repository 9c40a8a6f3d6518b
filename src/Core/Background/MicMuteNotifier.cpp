#include "Core/Background/MicMuteNotifier.h"

#include "Core/Settings/Language.h"
#include "Core/Settings/Settings.h"
#include "Platform/Notifications.h"

#include <algorithm>

namespace {

// Read at the start of every poll, so the window's switch takes effect at once.
constexpr SettingKey kSwitchKey = SettingKey::notifyMicMuteUnmute;
constexpr double kPollInterval = 1.0;
// Volumes at or below this count as silent.
constexpr float kSilentVolume = 0.0001f;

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
    const std::optional<Platform::AudioInput::DeviceID> device = audio.defaultInputDevice();
    if (!device)
        return std::nullopt;

    if (const std::optional<quint32> mute = readAudioUInt32(audio, *device, {0, 1, 2}))
        return *mute != 0;

    // Devices without a mute control: silent on every element that has a volume.
    std::optional<float> loudest;
    for (quint32 element : {0u, 1u, 2u}) {
        if (const std::optional<float> volume = readAudioFloat32(audio, *device, element))
            loudest = std::max(loudest.value_or(0.0f), *volume);
    }
    if (!loudest)
        return std::nullopt;
    return *loudest <= kSilentVolume;
}

std::optional<quint32> MicMuteNotifier::readAudioUInt32(const Platform::AudioInput& audio,
                                                        Platform::AudioInput::DeviceID device,
                                                        std::initializer_list<quint32> elements)
{
    for (quint32 element : elements) {
        if (const std::optional<quint32> value = audio.mute(device, element))
            return value;
    }
    return std::nullopt;
}

std::optional<float> MicMuteNotifier::readAudioFloat32(const Platform::AudioInput& audio,
                                                       Platform::AudioInput::DeviceID device, quint32 element)
{
    return audio.volumeScalar(device, element);
}

void MicMuteNotifier::postMicNotification(bool isMuted)
{
    const bool english = Language::cardIsEnglish(m_settings);
    const QString body = isMuted ? (english ? QStringLiteral("Microphone muted") : QStringLiteral("Microfono en mute"))
                                 : (english ? QStringLiteral("Microphone unmuted") : QStringLiteral("Microfono con audio"));
    BackgroundNotification::post(m_center, BackgroundNotification::title(m_bundle), body);
}

void MicMuteNotifier::requestNotificationPermission() { BackgroundNotification::requestPermission(m_center); }
