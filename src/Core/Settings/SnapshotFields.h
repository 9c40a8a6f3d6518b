#pragma once

#include "Core/Profiles/BackupPackage.h"
#include "Core/Settings/SettingKey.h"

#include <QString>

#include <array>
#include <optional>
#include <variant>

class Settings;

// Where each of the 17 settings a backup carries is taken from on export and goes to on import.
enum class SnapshotSource {
    // A stored setting, read and written under its key as it is.
    storedSetting,
    // The event monitor's live value, applied through its setter with persist on, which clamps
    // it and stores it under its key.
    eventMonitor,
    // The event monitor's debug flag, assigned directly and never stored.
    debugMode,
    // The login item's registration, the only record of it.
    loginItem,
};

struct SnapshotField {
    std::variant<bool AppSettingsSnapshot::*, double AppSettingsSnapshot::*, QString AppSettingsSnapshot::*> member;
    SnapshotSource source;
    std::optional<SettingKey> key;
};

namespace SnapshotFields {

// In the snapshot's field order.
inline constexpr std::array<SnapshotField, 17> fields{{
    {&AppSettingsSnapshot::notifyLowBattery, SnapshotSource::storedSetting, SettingKey::notifyLowBattery},
    {&AppSettingsSnapshot::notifyCapsLock, SnapshotSource::storedSetting, SettingKey::notifyCapsLock},
    {&AppSettingsSnapshot::notifyFCLock, SnapshotSource::storedSetting, SettingKey::notifyFCLock},
    {&AppSettingsSnapshot::notifyMicMuteUnmute, SnapshotSource::storedSetting, SettingKey::notifyMicMuteUnmute},
    {&AppSettingsSnapshot::privacyStoreLocalOnly, SnapshotSource::storedSetting, SettingKey::privacyStoreLocalOnly},
    {&AppSettingsSnapshot::privacyShareUsageData, SnapshotSource::storedSetting, SettingKey::privacyShareUsageData},
    // The raw texts, unvalidated both ways.
    {&AppSettingsSnapshot::generalThemeRawValue, SnapshotSource::storedSetting, SettingKey::generalTheme},
    {&AppSettingsSnapshot::generalLanguageRawValue, SnapshotSource::storedSetting, SettingKey::generalLanguage},
    {&AppSettingsSnapshot::scrollSpeedVertical, SnapshotSource::eventMonitor, SettingKey::trackballScrollSpeedVertical},
    {&AppSettingsSnapshot::horizontalScrollEnabled, SnapshotSource::eventMonitor,
     SettingKey::trackballHorizontalScrollEnabled},
    {&AppSettingsSnapshot::scrollSpeedHorizontal, SnapshotSource::eventMonitor,
     SettingKey::trackballScrollSpeedHorizontal},
    {&AppSettingsSnapshot::swapScrollDirection, SnapshotSource::eventMonitor, SettingKey::trackballSwapScrollDirection},
    {&AppSettingsSnapshot::mouseSpeed, SnapshotSource::eventMonitor, SettingKey::trackballMouseSpeed},
    {&AppSettingsSnapshot::advancedMouseSpeedEnabled, SnapshotSource::eventMonitor,
     SettingKey::trackballAdvancedMouseSpeedEnabled},
    {&AppSettingsSnapshot::mouseAcceleration, SnapshotSource::eventMonitor, SettingKey::trackballMouseAcceleration},
    {&AppSettingsSnapshot::debugMode, SnapshotSource::debugMode, std::nullopt},
    {&AppSettingsSnapshot::launchAtLoginEnabled, SnapshotSource::loginItem, std::nullopt},
}};

// The stored-setting fields of a snapshot, read from the settings (for an export) and written
// to them (for an import). The other fields are left to their own owners.
void readStoredFields(const Settings& settings, AppSettingsSnapshot& snapshot);
void writeStoredFields(Settings& settings, const AppSettingsSnapshot& snapshot);

} // namespace SnapshotFields
