#pragma once

#include "Core/Background/KeepAwakeManager.h"
#include "Core/Background/LaunchAtLoginManager.h"
#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "Core/Profiles/ProfileManager.h"
#include "Core/Settings/Settings.h"
#include "Platform/AlertPresenter.h"
#include "Platform/Appearance.h"
#include "Platform/Clock.h"
#include "Platform/FilePresenter.h"
#include "Platform/KeyEventMonitors.h"
#include "Platform/LoginItem.h"
#include "Platform/Notifications.h"
#include "Platform/UserDefaults.h"
#include "UI/FeatureTabs/SystemStatusReaders.h"
#include "UI/SettingsView/SettingsViewServices.h"

#include <QTemporaryDir>

// What the program lends every settings view, over a temporary folder and a manual clock, so
// none of the program's timers fires between iterations. The status poll reads the machine
// unless other probes are given.
struct ViewServices {
    explicit ViewServices(SystemStatusProbes* otherProbes = nullptr) : probes(otherProbes ? *otherProbes : statusReaders) {}

    SettingsViewServices lent()
    {
        return {settings, monitor,   profiles,  permissions, loginManager, keepAwake, clock,
                notificationCenter, QStringLiteral("1.0"), appearance, keyMonitors, alerts, files, probes};
    }

    // Extra buttons, numbered from 10 up, until the active profile holds `mappings` mappings.
    void fillProfile(int mappings)
    {
        for (qint64 number = 10; profiles.activeProfile().mappings.size() < mappings; ++number)
            profiles.addExtraButtonMapping(number);
    }

    QTemporaryDir folder;
    UserDefaults defaults{folder.path() + QStringLiteral("/defaults.json")};
    Settings settings{defaults};
    Platform::Clock clock{Platform::Clock::Mode::manual};
    PermissionsManager permissions;
    EventMonitor monitor{settings, permissions};
    ProfileManager profiles{defaults};
    Platform::LoginItem loginItem{folder.path()};
    LaunchAtLoginManager loginManager{loginItem};
    KeepAwakeManager keepAwake{settings, clock};
    Platform::NotificationCenter notificationCenter;
    Platform::Appearance appearance;
    Platform::KeyEventMonitors keyMonitors;
    Platform::AlertPresenter alerts;
    Platform::FilePresenter files;
    SystemStatusReaders statusReaders;
    SystemStatusProbes& probes;
};
