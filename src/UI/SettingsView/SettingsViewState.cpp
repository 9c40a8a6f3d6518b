#include "UI/SettingsView/SettingsViewState.h"

#include "Core/EventTap/EventMonitor.h"
#include "Core/Settings/Language.h"
#include "Core/Settings/Settings.h"

#include <cmath>
#include <type_traits>

namespace Vocabulary = SettingsVocabulary;

SettingsViewState::SettingsViewState(const SettingsViewServices& services, ColorScheme systemScheme, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_systemScheme(systemScheme)
{
    m_lastUseLightGlass = useLightGlass();
    connect(&m_services.settings, &Settings::changed, this, &SettingsViewState::settingChanged);
    connect(&m_services.monitor, &EventMonitor::debugModeChanged, this, &SettingsViewState::availableTabsChanged);
}

SettingsViewState::~SettingsViewState() = default;

template <typename T, typename Signal>
void SettingsViewState::assign(T& field, const T& value, Signal signal)
{
    if (field == value)
        return;
    field = value;
    if constexpr (std::is_invocable_v<Signal, SettingsViewState*, const T&>)
        Q_EMIT(this->*signal)(field);
    else
        Q_EMIT(this->*signal)();
}

// --- Language ---------------------------------------------------------------------------

bool SettingsViewState::isEnglish() const { return Language::windowIsEnglish(m_services.settings); }

QString SettingsViewState::text(const QString& english, const QString& spanish) const
{
    return isEnglish() ? english : spanish;
}

SettingsViewState::AppLanguage SettingsViewState::selectedLanguage() const
{
    return isEnglish() ? AppLanguage::english : AppLanguage::spanish;
}

void SettingsViewState::setSelectedLanguage(AppLanguage language)
{
    m_services.settings.set(SettingKey::generalLanguage, Vocabulary::rawValue(language));
}

// --- Theme ------------------------------------------------------------------------------

SettingsViewState::AppTheme SettingsViewState::selectedTheme() const
{
    return Vocabulary::themeFromStored(generalThemeRawValue());
}

void SettingsViewState::setSelectedTheme(AppTheme theme)
{
    m_services.settings.set(SettingKey::generalTheme, Vocabulary::rawValue(theme));
}

void SettingsViewState::setSystemColorScheme(ColorScheme scheme)
{
    if (m_systemScheme == scheme)
        return;
    m_systemScheme = scheme;
    followGlass();
}

bool SettingsViewState::useLightGlass() const { return Vocabulary::useLightGlass(selectedTheme(), m_systemScheme); }

std::optional<SettingsViewState::ColorScheme> SettingsViewState::preferredColorScheme() const
{
    return Vocabulary::preferredColorScheme(selectedTheme());
}

void SettingsViewState::followGlass()
{
    const bool light = useLightGlass();
    if (light == m_lastUseLightGlass)
        return;
    m_lastUseLightGlass = light;
    Q_EMIT useLightGlassChanged(light);
}

// --- Tabs -------------------------------------------------------------------------------

QString SettingsViewState::tabTitle(Tab tab) const { return Vocabulary::tabTitle(tab, isEnglish()); }

QList<SettingsViewState::Tab> SettingsViewState::availableTabs() const
{
    return Vocabulary::availableTabs(m_services.monitor.debugMode());
}

QString SettingsViewState::appVersion() const { return Vocabulary::appVersion(m_services.bundleVersion); }

// --- Per-instance state -----------------------------------------------------------------

void SettingsViewState::setSelectedTab(Tab tab) { assign(m_selectedTab, tab, &SettingsViewState::selectedTabChanged); }
void SettingsViewState::setShowNewProfile(bool show) { assign(m_showNewProfile, show, &SettingsViewState::showNewProfileChanged); }
void SettingsViewState::setNewProfileName(const QString& name) { assign(m_newProfileName, name, &SettingsViewState::newProfileNameChanged); }
void SettingsViewState::setShowRenameProfile(bool show) { assign(m_showRenameProfile, show, &SettingsViewState::showRenameProfileChanged); }
void SettingsViewState::setRenameProfileName(const QString& name) { assign(m_renameProfileName, name, &SettingsViewState::renameProfileNameChanged); }
void SettingsViewState::setPendingRenameProfileID(const std::optional<QUuid>& id) { assign(m_pendingRenameProfileID, id, &SettingsViewState::pendingRenameProfileIDChanged); }
void SettingsViewState::setShowDeleteProfileAlert(bool show) { assign(m_showDeleteProfileAlert, show, &SettingsViewState::showDeleteProfileAlertChanged); }
void SettingsViewState::setPendingDeleteProfileID(const std::optional<QUuid>& id) { assign(m_pendingDeleteProfileID, id, &SettingsViewState::pendingDeleteProfileIDChanged); }
void SettingsViewState::setCapsLockEnabled(bool enabled) { assign(m_capsLockEnabled, enabled, &SettingsViewState::capsLockEnabledChanged); }
void SettingsViewState::setIsLowBattery(bool value) { assign(m_isLowBattery, value, &SettingsViewState::isLowBatteryChanged); }
void SettingsViewState::setIsFCLockEnabled(bool value) { assign(m_isFCLockEnabled, value, &SettingsViewState::isFCLockEnabledChanged); }
void SettingsViewState::setIsMicMuted(bool value) { assign(m_isMicMuted, value, &SettingsViewState::isMicMutedChanged); }
void SettingsViewState::setIsDoNotDisturbEnabled(bool value) { assign(m_isDoNotDisturbEnabled, value, &SettingsViewState::isDoNotDisturbEnabledChanged); }
void SettingsViewState::setCanDetectDoNotDisturb(bool value) { assign(m_canDetectDoNotDisturb, value, &SettingsViewState::canDetectDoNotDisturbChanged); }
void SettingsViewState::setShowDoNotDisturbAlert(bool show) { assign(m_showDoNotDisturbAlert, show, &SettingsViewState::showDoNotDisturbAlertChanged); }
void SettingsViewState::setShowShareUnavailableAlert(bool show) { assign(m_showShareUnavailableAlert, show, &SettingsViewState::showShareUnavailableAlertChanged); }
void SettingsViewState::setShowProfilesTransferAlert(bool show) { assign(m_showProfilesTransferAlert, show, &SettingsViewState::showProfilesTransferAlertChanged); }
void SettingsViewState::setProfilesTransferAlertTitle(const QString& title) { assign(m_profilesTransferAlertTitle, title, &SettingsViewState::profilesTransferAlertTitleChanged); }
void SettingsViewState::setProfilesTransferAlertMessage(const QString& message) { assign(m_profilesTransferAlertMessage, message, &SettingsViewState::profilesTransferAlertMessageChanged); }
void SettingsViewState::setSavedMouseSpeedValue(double value) { assign(m_savedMouseSpeedValue, value, &SettingsViewState::savedMouseSpeedValueChanged); }
void SettingsViewState::setButtonsSubTab(ButtonsSubTab subTab) { assign(m_buttonsSubTab, subTab, &SettingsViewState::buttonsSubTabChanged); }
void SettingsViewState::setSmartButtonWebAppsStatus(const QString& status) { assign(m_smartButtonWebAppsStatus, status, &SettingsViewState::smartButtonWebAppsStatusChanged); }
void SettingsViewState::setSmartButtonShortcutRecorderID(const std::optional<QString>& id) { assign(m_smartButtonShortcutRecorderID, id, &SettingsViewState::smartButtonShortcutRecorderIDChanged); }

void SettingsViewState::showProfilesTransferResult(const QString& title, const QString& message)
{
    setProfilesTransferAlertTitle(title);
    setProfilesTransferAlertMessage(message);
    setShowProfilesTransferAlert(true);
}

// --- The unsaved pointer-speed revert -----------------------------------------------------

void SettingsViewState::scheduleMouseSpeedRevertIfNeeded()
{
    cancelMouseSpeedRevertTimer();
    if (std::abs(m_services.monitor.mouseSpeed() - m_savedMouseSpeedValue) <= Vocabulary::mouseSpeedTolerance)
        return;
    m_mouseSpeedRevertTimer = m_services.clock.schedule(Vocabulary::mouseSpeedRevertDelay, false, [this] {
        // The saved value of this moment: a save in between moves it.
        m_services.monitor.setMouseSpeed(EventMonitor::clampMouseSpeed(m_savedMouseSpeedValue), false);
    });
}

void SettingsViewState::cancelMouseSpeedRevertTimer() { m_mouseSpeedRevertTimer.invalidate(); }

// --- Stored settings --------------------------------------------------------------------

bool SettingsViewState::notifyLowBattery() const { return m_services.settings.boolValue(SettingKey::notifyLowBattery); }
void SettingsViewState::setNotifyLowBattery(bool on) { m_services.settings.set(SettingKey::notifyLowBattery, on); }
bool SettingsViewState::notifyCapsLock() const { return m_services.settings.boolValue(SettingKey::notifyCapsLock); }
void SettingsViewState::setNotifyCapsLock(bool on) { m_services.settings.set(SettingKey::notifyCapsLock, on); }
bool SettingsViewState::notifyFCLock() const { return m_services.settings.boolValue(SettingKey::notifyFCLock); }
void SettingsViewState::setNotifyFCLock(bool on) { m_services.settings.set(SettingKey::notifyFCLock, on); }
bool SettingsViewState::notifyMicMuteUnmute() const { return m_services.settings.boolValue(SettingKey::notifyMicMuteUnmute); }
void SettingsViewState::setNotifyMicMuteUnmute(bool on) { m_services.settings.set(SettingKey::notifyMicMuteUnmute, on); }
bool SettingsViewState::privacyStoreLocalOnly() const { return m_services.settings.boolValue(SettingKey::privacyStoreLocalOnly); }
void SettingsViewState::setPrivacyStoreLocalOnly(bool on) { m_services.settings.set(SettingKey::privacyStoreLocalOnly, on); }
bool SettingsViewState::privacyShareUsageData() const { return m_services.settings.boolValue(SettingKey::privacyShareUsageData); }
void SettingsViewState::setPrivacyShareUsageData(bool on) { m_services.settings.set(SettingKey::privacyShareUsageData, on); }
QString SettingsViewState::generalThemeRawValue() const { return m_services.settings.string(SettingKey::generalTheme); }
void SettingsViewState::setGeneralThemeRawValue(const QString& raw) { m_services.settings.set(SettingKey::generalTheme, raw); }
QString SettingsViewState::generalLanguageRawValue() const { return m_services.settings.string(SettingKey::generalLanguage); }
void SettingsViewState::setGeneralLanguageRawValue(const QString& raw) { m_services.settings.set(SettingKey::generalLanguage, raw); }
double SettingsViewState::savedWindowWidth() const { return m_services.settings.number(SettingKey::windowSavedWidth); }
void SettingsViewState::setSavedWindowWidth(double width) { m_services.settings.set(SettingKey::windowSavedWidth, width); }
double SettingsViewState::savedWindowHeight() const { return m_services.settings.number(SettingKey::windowSavedHeight); }
void SettingsViewState::setSavedWindowHeight(double height) { m_services.settings.set(SettingKey::windowSavedHeight, height); }

void SettingsViewState::settingChanged(SettingKey key)
{
    Q_EMIT storedSettingChanged(key);
    if (key == SettingKey::generalLanguage)
        Q_EMIT languageChanged();
    if (key == SettingKey::generalTheme) {
        Q_EMIT themeChanged();
        followGlass();
    }
}
