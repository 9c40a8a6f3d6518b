#pragma once

#include <QString>

class EventMonitor;
class KeepAwakeManager;
class LaunchAtLoginManager;
class PermissionsManager;
class ProfileManager;
class Settings;

namespace Platform {
class CapsLockState;
class Clock;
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
    // The Caps Lock state with its flags-changed monitors.
    Platform::CapsLockState& capsLock;
    // The build's version; the header shows "1.0" when it is empty.
    QString bundleVersion;
};
