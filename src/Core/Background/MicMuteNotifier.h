#pragma once

#include "Core/Background/BackgroundNotification.h"
#include "Platform/AudioInput.h"
#include "Platform/Clock.h"

#include <QObject>

#include <optional>

class Settings;

namespace Platform {
class NotificationCenter;
}

// Posts a notification whenever the default microphone is muted or unmuted, found by a 1.0 s
// poll. While its switch is off the microphone is not read at all.
class MicMuteNotifier : public QObject {
    Q_OBJECT
public:
    MicMuteNotifier(Settings& settings, Platform::NotificationCenter& center, Platform::AudioInput& audio,
                    Platform::Clock& clock,
                    BackgroundNotification::BundleInfo bundle = BackgroundNotification::BundleInfo::main(),
                    QObject* parent = nullptr);

    // Only the first call does anything.
    void start();

    // The default input device's mute state, judged as the settings window judges it
    // (SystemStatusRules::micMuteState); none when it cannot be read.
    static std::optional<bool> currentMicMuteState(const Platform::AudioInput& audio);

private:
    void pollMicMuteState();
    void postMicNotification(bool isMuted);
    void requestNotificationPermission();

    Settings& m_settings;
    Platform::NotificationCenter& m_center;
    Platform::AudioInput& m_audio;
    Platform::Clock& m_clock;
    BackgroundNotification::BundleInfo m_bundle;

    Platform::Timer m_pollingTimer;
    std::optional<bool> m_lastMutedState;
};
