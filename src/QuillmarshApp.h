#pragma once

#include "AppNotificationDelegate.h"
#include "Core/Settings/Settings.h"
#include "Platform/AlertPresenter.h"
#include "Platform/Appearance.h"
#include "Platform/AudioInput.h"
#include "Platform/CapsLockState.h"
#include "Platform/Clock.h"
#include "Platform/FilePresenter.h"
#include "Platform/InputSession.h"
#include "Platform/KeyEventMonitors.h"
#include "Platform/LoginItem.h"
#include "Platform/Notifications.h"
#include "Platform/UserDefaults.h"
#include "UI/FeatureTabs/SystemStatusReaders.h"

#include <QObject>
#include <QString>

#include <memory>

class ButtonMapper;
class FailureNotices;
class CapsLockNotifier;
class EventMonitor;
class KeepAwakeManager;
class LaunchAtLoginManager;
class MenuBarItem;
class MicMuteNotifier;
class PermissionsManager;
class ProfileManager;
class SmartButtonController;
class QWidget;
class SettingsView;
struct SettingsViewServices;

namespace UI {
class SmartButtonPanels;
}

// Where the program keeps and finds its state; tests point it at temporary places.
struct QuillmarshEnvironment {
    QString defaultsFilePath = UserDefaults::standardFilePath();
    QString autostartConfigRoot; // empty: $XDG_CONFIG_HOME, else ~/.config
    Platform::Clock::Mode clockMode = Platform::Clock::Mode::system;
    bool showMenuBarItem = true;
    QString bundleVersion = QStringLiteral(QUILLMARSH_VERSION);
};

// The program: owns the long-lived services, starts the notifiers shortly after launch, wires
// the event tap to a button mapper over the active profile, and keeps watching Accessibility
// so the tap starts as soon as it may. At exit it lets the keystrokes in flight finish, for a
// second at most, and releases any key still down; nothing else is torn down beyond what the
// process ending does.
class QuillmarshApp : public QObject {
    Q_OBJECT
public:

    explicit QuillmarshApp(QuillmarshEnvironment environment = QuillmarshEnvironment(), QObject* parent = nullptr);
    ~QuillmarshApp() override;

    // "v" and the version, "1.0" when the build carries none.
    static QString versionText(const QString& bundleVersion);

    // The wiring that runs each time the menu-bar label appears.
    void labelDidAppear();

    ProfileManager& profileManager() { return *m_profileManager; }
    EventMonitor& eventMonitor() { return *m_eventMonitor; }
    PermissionsManager& permissions() { return *m_permissions; }
    LaunchAtLoginManager& loginManager() { return *m_loginManager; }
    KeepAwakeManager& keepAwakeManager() { return *m_keepAwakeManager; }
    SmartButtonController& smartButtonController() { return *m_smartButtonController; }
    CapsLockNotifier& capsLockNotifier() { return *m_capsLockNotifier; }
    MicMuteNotifier& micMuteNotifier() { return *m_micMuteNotifier; }
    Platform::NotificationCenter& notificationCenter() { return m_notificationCenter; }
    Platform::Clock& clock() { return m_clock; }
    UserDefaults& defaults() { return m_defaults; }
    Settings& settings() { return m_settings; }
    Platform::Appearance& appearance() { return m_appearance; }
    Platform::KeyEventMonitors& keyEventMonitors() { return m_keyEventMonitors; }
    Platform::AlertPresenter& alertPresenter() { return m_alertPresenter; }
    Platform::FilePresenter& filePresenter() { return m_filePresenter; }
    MenuBarItem* menuBarItem() const { return m_menuBarItem.get(); }
    // What every settings view is lent.
    SettingsViewServices settingsViewServices();
    // A new settings view over the services, for the menu-bar window or the editor panel.
    SettingsView* makeSettingsView();
    // The mapper behind the installed button hook; none before the label first appears.
    std::weak_ptr<ButtonMapper> currentMapper() const { return m_currentMapper; }

private:
    void setupMonitor();
    void startNotifiers();
    void startTapIfPermitted();
    void accessibilityMayHaveChanged(bool granted);
    void finishInputBeforeQuit();

    QuillmarshEnvironment m_environment;

    // The desktop's input, first made and last gone: every tap and post goes through it.
    Platform::InputSession m_inputSession;
    // Platform roles the services share.
    UserDefaults m_defaults;
    // The one settings object over the defaults, lent to every service that reads a setting.
    Settings m_settings;
    Platform::Clock m_clock;
    Platform::NotificationCenter m_notificationCenter;
    AppNotificationDelegate m_notificationDelegate;
    Platform::CapsLockState m_capsLock;
    Platform::AudioInput m_audioInput;
    Platform::LoginItem m_loginItem;
    // What the settings windows share of the desktop.
    Platform::Appearance m_appearance;
    Platform::KeyEventMonitors m_keyEventMonitors;
    Platform::AlertPresenter m_alertPresenter;
    Platform::FilePresenter m_filePresenter;
    SystemStatusReaders m_statusReaders;

    // The long-lived services.
    std::unique_ptr<ProfileManager> m_profileManager;
    std::unique_ptr<PermissionsManager> m_permissions;
    std::unique_ptr<EventMonitor> m_eventMonitor;
    std::unique_ptr<LaunchAtLoginManager> m_loginManager;
    std::unique_ptr<KeepAwakeManager> m_keepAwakeManager;
    // The panels outlive the controller that shows them.
    std::unique_ptr<UI::SmartButtonPanels> m_smartButtonPanels;
    std::unique_ptr<SmartButtonController> m_smartButtonController;
    std::unique_ptr<CapsLockNotifier> m_capsLockNotifier;
    std::unique_ptr<MicMuteNotifier> m_micMuteNotifier;
    std::unique_ptr<FailureNotices> m_failureNotices;

    std::unique_ptr<MenuBarItem> m_menuBarItem;
    Platform::Timer m_notifierStart;
    Platform::Timer m_accessibilityWatch;
    bool m_lastAccessibilityGranted = false;
    bool m_notifiersStarted = false;
    std::weak_ptr<ButtonMapper> m_currentMapper;
};
