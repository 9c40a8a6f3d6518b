#pragma once

#include "Core/Settings/SettingKey.h"

#include <QString>

#include <array>
#include <optional>

// How a row's value is kept in the defaults.
enum class SettingKind {
    boolean,
    number,
    text,
    // Coded by its owner (the profile store); the table only names it.
    raw,
};

// What a boolean row makes of a stored value that is not a boolean.
enum class BooleanReading {
    // Only a stored boolean counts; anything else reads as the default.
    storedBoolean,
    // Any stored value gives its boolean reading (numbers non-zero, "YES", "true" and the
    // like); only a missing key reads as the default.
    anyValue,
};

// What a number row makes of a stored number when it is read. A stored value that is not a
// number always reads as the default.
enum class LoadRule {
    asStored,
    // Into the range; the clamped value is not written back.
    clamped,
    // A number outside the range, or above `resetAbove`, reads as the default; the start-up
    // load (Settings::loadNumber) then writes the default back, so it holds at the next start.
    startUpReset,
};

// What a number row does with a value it is given to store.
enum class StoreRule {
    // As given: callers keep it in range, and only the next load clamps it.
    unclamped,
    clamped,
};

struct SettingRange {
    double min;
    double max;
};

// One stored key. Only the default of the row's own kind means anything.
struct SettingRow {
    SettingKey key;
    const char* storedName;
    SettingKind kind;
    bool defaultBool = false;
    double defaultNumber = 0.0;
    const char* defaultText = ""; // UTF-8
    BooleanReading booleanReading = BooleanReading::storedBoolean;
    std::optional<SettingRange> range{};
    LoadRule load = LoadRule::asStored;
    StoreRule store = StoreRule::unclamped;
    double resetAbove = 0.0; // startUpReset only
};

namespace SettingsTable {

namespace detail {

constexpr SettingRow flag(SettingKey key, const char* name, bool fallback,
                          BooleanReading reading = BooleanReading::storedBoolean)
{
    SettingRow row{key, name, SettingKind::boolean};
    row.defaultBool = fallback;
    row.booleanReading = reading;
    return row;
}

constexpr SettingRow number(SettingKey key, const char* name, double fallback)
{
    SettingRow row{key, name, SettingKind::number};
    row.defaultNumber = fallback;
    return row;
}

constexpr SettingRow ranged(SettingKey key, const char* name, double fallback, SettingRange range, LoadRule load,
                            StoreRule store, double resetAbove = 0.0)
{
    SettingRow row = number(key, name, fallback);
    row.range = range;
    row.load = load;
    row.store = store;
    row.resetAbove = resetAbove;
    return row;
}

constexpr SettingRow text(SettingKey key, const char* name, const char* fallback)
{
    SettingRow row{key, name, SettingKind::text};
    row.defaultText = fallback;
    return row;
}

constexpr SettingRow raw(SettingKey key, const char* name) { return SettingRow{key, name, SettingKind::raw}; }

constexpr std::array<SettingRow, settingKeyCount> makeRows()
{
    using enum SettingKey;
    using enum BooleanReading;
    using Load = LoadRule;
    using Store = StoreRule;
    return {{
        raw(trackballProfiles, "trackball_profiles"),
        raw(trackballActiveProfile, "trackball_active_profile"),

        // Live in the event monitor, stored only on save, on import and by the start-up reset.
        ranged(trackballScrollSpeedVertical, "trackball_scroll_speed_vertical", 1.0, {0.2, 3.0},
               Load::clamped, Store::clamped),
        flag(trackballHorizontalScrollEnabled, "trackball_horizontal_scroll_enabled", false, anyValue),
        ranged(trackballScrollSpeedHorizontal, "trackball_scroll_speed_horizontal", 1.0, {0.2, 3.0},
               Load::clamped, Store::clamped),
        flag(trackballSwapScrollDirection, "trackball_swap_scroll_direction", false, anyValue),
        // A fast pointer left from the last session does not greet the next one.
        ranged(trackballMouseSpeed, "trackball_mouse_speed", 1.0, {0.5, 2.0},
               Load::startUpReset, Store::clamped, 1.4),
        flag(trackballAdvancedMouseSpeedEnabled, "trackball_advanced_mouse_speed_enabled", true, anyValue),
        ranged(trackballMouseAcceleration, "trackball_mouse_acceleration", 0.6, {0.0, 1.0},
               Load::clamped, Store::clamped),

        // The manager stores what its controls give it; only its load clamps.
        flag(keepAwakeEnabled, "keep_awake_enabled", false),
        ranged(keepAwakeIdleThresholdMinutes, "keep_awake_idle_threshold_minutes", 3.0, {1.0, 120.0},
               Load::clamped, Store::unclamped),
        ranged(keepAwakeMoveEveryMinutes, "keep_awake_move_every_minutes", 1.0, {1.0, 60.0},
               Load::clamped, Store::unclamped),
        text(keepAwakeAutoStopPreset, "keep_awake_auto_stop_preset", "never"),

        // Only a stored false switches one off.
        flag(notifyCapsLock, "notify_caps_lock", true),
        flag(notifyMicMuteUnmute, "notify_mic_mute_unmute", true),
        flag(notifyLowBattery, "notify_low_battery", true),
        flag(notifyFCLock, "notify_fc_lock", false),
        flag(privacyStoreLocalOnly, "privacy_store_local_only", true),
        flag(privacyShareUsageData, "privacy_share_usage_data", false),
        // Read through the two language rules of Language.h.
        text(generalLanguage, "general_language", "English"),
        text(generalTheme, "general_theme", "System"),
        number(windowSavedWidth, "window_saved_width", 900.0),
        number(windowSavedHeight, "window_saved_height", 960.0),
    }};
}

} // namespace detail

// The one table of stored keys, in SettingKey order.
inline constexpr std::array<SettingRow, settingKeyCount> rows = detail::makeRows();

constexpr bool rowsFollowKeyOrder()
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<std::size_t>(rows[i].key) != i)
            return false;
    }
    return true;
}
static_assert(rowsFollowKeyOrder(), "one row per key, in SettingKey order");

constexpr const SettingRow& row(SettingKey key) { return rows[static_cast<std::size_t>(key)]; }

// At or below the minimum gives the minimum; then above the maximum gives the maximum.
constexpr double clamp(double value, SettingRange range)
{
    if (value <= range.min)
        value = range.min;
    if (value > range.max)
        value = range.max;
    return value;
}

// Into the row's range; a row without one leaves the value as it is.
constexpr double clamp(SettingKey key, double value)
{
    const SettingRow& r = row(key);
    return r.range ? clamp(value, *r.range) : value;
}

QString storedName(SettingKey key);
std::optional<SettingKey> keyForStoredName(const QString& name);

} // namespace SettingsTable
