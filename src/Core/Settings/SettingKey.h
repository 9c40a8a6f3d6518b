#pragma once

#include <cstddef>

// Every key the program keeps in the user's defaults, in the order of the settings table
// (SettingsTable.h), which gives each its stored name, kind, default and rules.
enum class SettingKey {
    // The profile store's own records.
    trackballProfiles,
    trackballActiveProfile,
    // The event monitor's scroll and pointer settings.
    trackballScrollSpeedVertical,
    trackballHorizontalScrollEnabled,
    trackballScrollSpeedHorizontal,
    trackballSwapScrollDirection,
    trackballMouseSpeed,
    trackballAdvancedMouseSpeedEnabled,
    trackballMouseAcceleration,
    // Keep-awake.
    keepAwakeEnabled,
    keepAwakeIdleThresholdMinutes,
    keepAwakeMoveEveryMinutes,
    keepAwakeAutoStopPreset,
    // The settings window's switches, language, theme and size.
    notifyCapsLock,
    notifyMicMuteUnmute,
    notifyLowBattery,
    notifyFCLock,
    privacyStoreLocalOnly,
    privacyShareUsageData,
    generalLanguage,
    generalTheme,
    windowSavedWidth,
    windowSavedHeight,
};

inline constexpr std::size_t settingKeyCount = static_cast<std::size_t>(SettingKey::windowSavedHeight) + 1;
