#pragma once

#include <QString>

class EventMonitor;
class KeepAwakeManager;
class LaunchAtLoginManager;
class PermissionsManager;
class ProfileManager;
class Settings;
class SystemStatusProbes;

namespace Platform {
class AlertPresenter;
class Appearance;
class Clock;
class FilePresenter;
class KeyEventMonitors;
class NotificationCenter;
} // namespace Platform

// What the application lends every settings view: the long-lived services, the one settings
// object and the platform roles the window uses. Both windows share them; each view keeps
// its own state. Everything here outlives the views.
struct SettingsViewServices {
    Settings& settings;
    EventMonitor& monitor;
    ProfileManager& profiles;
    PermissionsManager& permissions;
    LaunchAtLoginManager& loginManager;
    KeepAwakeManager& keepAwakeManager;
    Platform::Clock& clock;
    Platform::NotificationCenter& notificationCenter;
    // The build's version; the header shows "1.0" when it is empty.
    QString bundleVersion;
    // The system's scheme and the application's look.
    Platform::Appearance& appearance;
    // The window's own key and flags monitors, and the recorders'.
    Platform::KeyEventMonitors& keyMonitors;
    Platform::AlertPresenter& alerts;
    Platform::FilePresenter& files;
    // The machine's status, read by the status poll.
    SystemStatusProbes& statusProbes;
};
