#pragma once

#include "Core/Background/KeepAwakeManager.h"
#include "Core/Background/LaunchAtLoginManager.h"
#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "Core/Profiles/ProfileManager.h"
#include "Platform/AlertPresenter.h"
#include "Platform/Appearance.h"
#include "Platform/Clock.h"
#include "Platform/FilePresenter.h"
#include "Platform/KeyEventMonitors.h"
#include "Platform/LoginItem.h"
#include "Platform/Notifications.h"
#include "UI/SettingsView/SettingsViewServices.h"

#include "support/FakeStatusProbes.h"
#include "support/SimulatedPlatformFixture.h"
#include "support/TempSettings.h"

#include <QTemporaryDir>

// Everything a settings view is lent, over fresh defaults, a fresh autostart folder and a
// manual clock, as the application builds it. A base of settings-view tests: the services
// outlive the views a test makes.
class SettingsViewServicesFixture : protected FreshPlatform {
protected:
    SettingsViewServicesFixture() = default;

    SettingsViewServices services()
    {
        return SettingsViewServices{temp.settings(), monitor, profiles, permissions, loginManager, keepAwake,
                                    clock, notificationCenter, QStringLiteral("1.0"), appearance,
                                    keyMonitors, alerts, files, statusProbes};
    }

    TempSettings temp;
    Platform::Clock clock{Platform::Clock::Mode::manual};
    PermissionsManager permissions;
    EventMonitor monitor{temp.settings(), permissions};
    ProfileManager profiles{temp.defaults()};
    QTemporaryDir autostartRoot;
    Platform::LoginItem loginItem{autostartRoot.path()};
    LaunchAtLoginManager loginManager{loginItem};
    KeepAwakeManager keepAwake{temp.settings(), clock};
    Platform::NotificationCenter notificationCenter;
    Platform::Appearance appearance;
    Platform::KeyEventMonitors keyMonitors;
    Platform::AlertPresenter alerts;
    Platform::FilePresenter files;
    FakeStatusProbes statusProbes;
};
