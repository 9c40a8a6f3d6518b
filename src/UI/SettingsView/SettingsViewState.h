#pragma once

#include "Core/Settings/SettingKey.h"
#include "Platform/Clock.h"
#include "UI/SettingsView/SettingsViewServices.h"
#include "UI/SettingsView/SettingsVocabulary.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

// The state of one settings view: everything its frame and tabs read and write that is not a
// service's. The per-instance fields start at their initial values with every instance and
// are never stored; the stored settings are read from and written to the shared settings at
// each use, so a write through one window is seen by the other at once, and each comes with
// a change signal that fires for writes made anywhere.
//
// Widgets bind to it: they read a field, listen to its signal and write through its setter.
// A setter that is given the value already held does nothing and emits nothing. Main thread.
class SettingsViewState : public QObject {
    Q_OBJECT
public:
    using Tab = SettingsVocabulary::Tab;
    using AppTheme = SettingsVocabulary::AppTheme;
    using AppLanguage = SettingsVocabulary::AppLanguage;
    using ButtonsSubTab = SettingsVocabulary::ButtonsSubTab;
    using ColorScheme = SettingsVocabulary::ColorScheme;

    // `systemScheme` is the desktop's scheme at the time; the view keeps it current.
    explicit SettingsViewState(const SettingsViewServices& services, ColorScheme systemScheme = ColorScheme::light,
                               QObject* parent = nullptr);
    ~SettingsViewState() override;

    const SettingsViewServices& services() const { return m_services; }

    // --- Language ---------------------------------------------------------------------
    // English unless `general_language` holds exactly "Español".
    bool isEnglish() const;
    // The English text while the window is in English, else the Spanish one. Not named tr:
    // Q_OBJECT's static tr(const char*, const char*) would take a call with two literals.
    QString text(const QString& english, const QString& spanish) const;
    AppLanguage selectedLanguage() const;
    void setSelectedLanguage(AppLanguage language);

    // --- Theme ------------------------------------------------------------------------
    AppTheme selectedTheme() const;
    void setSelectedTheme(AppTheme theme);
    ColorScheme systemColorScheme() const { return m_systemScheme; }
    void setSystemColorScheme(ColorScheme scheme);
    bool useLightGlass() const;
    std::optional<ColorScheme> preferredColorScheme() const;

    // --- Tabs -------------------------------------------------------------------------
    QString tabTitle(Tab tab) const;
    static QString iconName(Tab tab) { return SettingsVocabulary::iconName(tab); }
    // Read from the event monitor's debug mode now.
    QList<Tab> availableTabs() const;
    QString appVersion() const;

    // --- Per-instance state -------------------------------------------------------------
    Tab selectedTab() const { return m_selectedTab; }
    void setSelectedTab(Tab tab);

    bool showNewProfile() const { return m_showNewProfile; }
    void setShowNewProfile(bool show);
    QString newProfileName() const { return m_newProfileName; }
    void setNewProfileName(const QString& name);

    bool showRenameProfile() const { return m_showRenameProfile; }
    void setShowRenameProfile(bool show);
    QString renameProfileName() const { return m_renameProfileName; }
    void setRenameProfileName(const QString& name);
    // The profile whose name the rename overlay was opened with: it is the one renamed, even
    // when the other window changes the active profile meanwhile.
    std::optional<QUuid> pendingRenameProfileID() const { return m_pendingRenameProfileID; }
    void setPendingRenameProfileID(const std::optional<QUuid>& id);

    bool showDeleteProfileAlert() const { return m_showDeleteProfileAlert; }
    void setShowDeleteProfileAlert(bool show);
    std::optional<QUuid> pendingDeleteProfileID() const { return m_pendingDeleteProfileID; }
    void setPendingDeleteProfileID(const std::optional<QUuid>& id);

    bool capsLockEnabled() const { return m_capsLockEnabled; }
    void setCapsLockEnabled(bool enabled);

    bool isLowBattery() const { return m_isLowBattery; }
    void setIsLowBattery(bool value);
    bool isFCLockEnabled() const { return m_isFCLockEnabled; }
    void setIsFCLockEnabled(bool value);
    bool isMicMuted() const { return m_isMicMuted; }
    void setIsMicMuted(bool value);
    bool isDoNotDisturbEnabled() const { return m_isDoNotDisturbEnabled; }
    void setIsDoNotDisturbEnabled(bool value);
    // The only flag that starts true.
    bool canDetectDoNotDisturb() const { return m_canDetectDoNotDisturb; }
    void setCanDetectDoNotDisturb(bool value);

    bool showDoNotDisturbAlert() const { return m_showDoNotDisturbAlert; }
    void setShowDoNotDisturbAlert(bool show);
    bool showShareUnavailableAlert() const { return m_showShareUnavailableAlert; }
    void setShowShareUnavailableAlert(bool show);
    bool showProfilesTransferAlert() const { return m_showProfilesTransferAlert; }
    void setShowProfilesTransferAlert(bool show);
    QString profilesTransferAlertTitle() const { return m_profilesTransferAlertTitle; }
    void setProfilesTransferAlertTitle(const QString& title);
    QString profilesTransferAlertMessage() const { return m_profilesTransferAlertMessage; }
    void setProfilesTransferAlertMessage(const QString& message);
    // Title and message, then the flag.
    void showProfilesTransferResult(const QString& title, const QString& message);

    // The pointer speed remembered as saved: the revert returns to it.
    double savedMouseSpeedValue() const { return m_savedMouseSpeedValue; }
    void setSavedMouseSpeedValue(double value);

    ButtonsSubTab buttonsSubTab() const { return m_buttonsSubTab; }
    void setButtonsSubTab(ButtonsSubTab subTab);

    QString smartButtonWebAppsStatus() const { return m_smartButtonWebAppsStatus; }
    void setSmartButtonWebAppsStatus(const QString& status);
    // The id of the Smart Button tab's recorder that records now; none while none does.
    std::optional<QString> smartButtonShortcutRecorderID() const { return m_smartButtonShortcutRecorderID; }
    void setSmartButtonShortcutRecorderID(const std::optional<QString>& id);

    // --- The unsaved pointer-speed revert --------------------------------------------------
    // Drops a pending revert; then, when the monitor's pointer speed is more than 0.0001 away
    // from the saved one, schedules a new one 5.0 s away, which sets the speed back to the
    // saved value of that moment (clamped, not stored).
    void scheduleMouseSpeedRevertIfNeeded();
    // A pending revert never fires after this.
    void cancelMouseSpeedRevertTimer();
    bool hasPendingMouseSpeedRevert() const { return m_mouseSpeedRevertTimer.isValid(); }

    // --- Stored settings ------------------------------------------------------------------
    bool notifyLowBattery() const;
    void setNotifyLowBattery(bool on);
    bool notifyCapsLock() const;
    void setNotifyCapsLock(bool on);
    bool notifyFCLock() const;
    void setNotifyFCLock(bool on);
    bool notifyMicMuteUnmute() const;
    void setNotifyMicMuteUnmute(bool on);
    bool privacyStoreLocalOnly() const;
    void setPrivacyStoreLocalOnly(bool on);
    bool privacyShareUsageData() const;
    void setPrivacyShareUsageData(bool on);
    QString generalThemeRawValue() const;
    void setGeneralThemeRawValue(const QString& raw);
    QString generalLanguageRawValue() const;
    void setGeneralLanguageRawValue(const QString& raw);
    double savedWindowWidth() const;
    void setSavedWindowWidth(double width);
    double savedWindowHeight() const;
    void setSavedWindowHeight(double height);

Q_SIGNALS:
    void selectedTabChanged(SettingsVocabulary::Tab tab);
    void showNewProfileChanged(bool show);
    void newProfileNameChanged(const QString& name);
    void showRenameProfileChanged(bool show);
    void renameProfileNameChanged(const QString& name);
    void pendingRenameProfileIDChanged();
    void showDeleteProfileAlertChanged(bool show);
    void pendingDeleteProfileIDChanged();
    void capsLockEnabledChanged(bool enabled);
    void isLowBatteryChanged(bool value);
    void isFCLockEnabledChanged(bool value);
    void isMicMutedChanged(bool value);
    void isDoNotDisturbEnabledChanged(bool value);
    void canDetectDoNotDisturbChanged(bool value);
    void showDoNotDisturbAlertChanged(bool show);
    void showShareUnavailableAlertChanged(bool show);
    void showProfilesTransferAlertChanged(bool show);
    void profilesTransferAlertTitleChanged(const QString& title);
    void profilesTransferAlertMessageChanged(const QString& message);
    void savedMouseSpeedValueChanged(double value);
    void buttonsSubTabChanged(SettingsVocabulary::ButtonsSubTab subTab);
    void smartButtonWebAppsStatusChanged(const QString& status);
    void smartButtonShortcutRecorderIDChanged();

    // A stored setting was written, here or anywhere else, also to the value it held.
    void storedSettingChanged(SettingKey key);
    // `general_language` was written: every text is to be chosen again.
    void languageChanged();
    // `general_theme` was written.
    void themeChanged();
    // The light or dark colour set changed, through the theme or the system's scheme.
    void useLightGlassChanged(bool light);
    // The event monitor's debug mode changed: the sidebar lists other tabs.
    void availableTabsChanged();

private:
    template <typename T, typename Signal>
    void assign(T& field, const T& value, Signal signal);
    void settingChanged(SettingKey key);
    void followGlass();

    SettingsViewServices m_services;
    ColorScheme m_systemScheme;
    bool m_lastUseLightGlass;

    Tab m_selectedTab = Tab::settings;
    bool m_showNewProfile = false;
    QString m_newProfileName;
    bool m_showRenameProfile = false;
    QString m_renameProfileName;
    std::optional<QUuid> m_pendingRenameProfileID;
    bool m_showDeleteProfileAlert = false;
    std::optional<QUuid> m_pendingDeleteProfileID;
    bool m_capsLockEnabled = false;
    bool m_isLowBattery = false;
    bool m_isFCLockEnabled = false;
    bool m_isMicMuted = false;
    bool m_isDoNotDisturbEnabled = false;
    bool m_canDetectDoNotDisturb = true;
    bool m_showDoNotDisturbAlert = false;
    bool m_showShareUnavailableAlert = false;
    Platform::Timer m_mouseSpeedRevertTimer;
    double m_savedMouseSpeedValue = 1.0;
    ButtonsSubTab m_buttonsSubTab = ButtonsSubTab::buttons;
    QString m_smartButtonWebAppsStatus;
    std::optional<QString> m_smartButtonShortcutRecorderID;
    bool m_showProfilesTransferAlert = false;
    QString m_profilesTransferAlertTitle;
    QString m_profilesTransferAlertMessage;
};
