#pragma once

#include "Core/Background/BackgroundNotification.h"
#include "Platform/CapsLockState.h"
#include "Platform/Clock.h"
#include "Platform/KeyEventMonitors.h"

#include <QObject>

#include <optional>

class Settings;

namespace Platform {
class NotificationCenter;
}

// Posts a notification whenever Caps Lock turns on or off. Three sources watch it (the local
// and global modifier-flags monitors and a 0.4 s poll); whichever sees a change first
// announces it and the others then find nothing new, so one press gives one notification.
// The Caps Lock state and the monitors it is given must outlive it (its monitors are removed
// with it).
class CapsLockNotifier : public QObject {
    Q_OBJECT
public:
    CapsLockNotifier(Settings& settings, Platform::NotificationCenter& center, Platform::CapsLockState& capsLock,
                     Platform::KeyEventMonitors& monitors, Platform::Clock& clock,
                     BackgroundNotification::BundleInfo bundle = BackgroundNotification::BundleInfo::main(),
                     QObject* parent = nullptr);
    ~CapsLockNotifier() override;

    // Only the first call does anything.
    void start();

private:
    void handle(const Platform::FlagsChangedEvent& event);
    void pollCapsLockState();
    bool currentCapsLockState() const;
    void noteState(bool isOn);
    void postCapsNotification(bool isOn);
    void requestNotificationPermission();

    Settings& m_settings;
    Platform::NotificationCenter& m_center;
    Platform::CapsLockState& m_capsLock;
    Platform::KeyEventMonitors& m_monitors;
    Platform::Clock& m_clock;
    BackgroundNotification::BundleInfo m_bundle;

    std::optional<Platform::KeyEventMonitors::MonitorToken> m_localMonitor;
    std::optional<Platform::KeyEventMonitors::MonitorToken> m_globalMonitor;
    std::optional<bool> m_lastCapsState;
    Platform::Timer m_pollingTimer;
};
