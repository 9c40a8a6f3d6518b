#include "Core/Settings/Language.h"
#include "Core/Settings/Settings.h"

#include "support/LogCapture.h"
#include "support/TempSettings.h"

#include <gtest/gtest.h>

#include <vector>

using enum SettingKey;

namespace {

// A row's reading through the settings, whatever its kind, so one case table covers them all.
DefaultsValue reading(const Settings& settings, SettingKey key)
{
    switch (SettingsTable::row(key).kind) {
    case SettingKind::boolean: return settings.boolValue(key);
    case SettingKind::number: return settings.number(key);
    case SettingKind::text: return settings.string(key);
    case SettingKind::raw: return settings.stored(key);
    }
    return {};
}

// Stores through the typed setter of the value's kind.
void setTyped(Settings& settings, SettingKey key, const DefaultsValue& value)
{
    if (const auto flag = value.boolean())
        settings.set(key, *flag);
    else if (const auto number = value.number())
        settings.set(key, *number);
    else if (const auto text = value.string())
        settings.set(key, *text);
}

std::string nameOf(SettingKey key) { return SettingsTable::storedName(key).toStdString(); }

} // namespace

TEST(SettingsTable, EveryKeyHasItsStoredNameKindAndDefault)
{
    struct Row {
        SettingKey key;
        const char* name;
        SettingKind kind;
        DefaultsValue fallback;
    };
    using K = SettingKind;
    const std::vector<Row> expected = {
        {trackballProfiles, "trackball_profiles", K::raw, {}},
        {trackballActiveProfile, "trackball_active_profile", K::raw, {}},
        {trackballScrollSpeedVertical, "trackball_scroll_speed_vertical", K::number, 1.0},
        {trackballHorizontalScrollEnabled, "trackball_horizontal_scroll_enabled", K::boolean, false},
        {trackballScrollSpeedHorizontal, "trackball_scroll_speed_horizontal", K::number, 1.0},
        {trackballSwapScrollDirection, "trackball_swap_scroll_direction", K::boolean, false},
        {trackballMouseSpeed, "trackball_mouse_speed", K::number, 1.0},
        {trackballAdvancedMouseSpeedEnabled, "trackball_advanced_mouse_speed_enabled", K::boolean, true},
        {trackballMouseAcceleration, "trackball_mouse_acceleration", K::number, 0.6},
        {keepAwakeEnabled, "keep_awake_enabled", K::boolean, false},
        {keepAwakeIdleThresholdMinutes, "keep_awake_idle_threshold_minutes", K::number, 3.0},
        {keepAwakeMoveEveryMinutes, "keep_awake_move_every_minutes", K::number, 1.0},
        {keepAwakeAutoStopPreset, "keep_awake_auto_stop_preset", K::text, "never"},
        {notifyCapsLock, "notify_caps_lock", K::boolean, true},
        {notifyMicMuteUnmute, "notify_mic_mute_unmute", K::boolean, true},
        {notifyLowBattery, "notify_low_battery", K::boolean, true},
        {notifyFCLock, "notify_fc_lock", K::boolean, false},
        {privacyStoreLocalOnly, "privacy_store_local_only", K::boolean, true},
        {privacyShareUsageData, "privacy_share_usage_data", K::boolean, false},
        {generalLanguage, "general_language", K::text, "English"},
        {generalTheme, "general_theme", K::text, "System"},
        {windowSavedWidth, "window_saved_width", K::number, 900.0},
        {windowSavedHeight, "window_saved_height", K::number, 960.0},
    };
    ASSERT_EQ(expected.size(), settingKeyCount);

    TempSettings temp;
    for (const Row& r : expected) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SettingsTable::storedName(r.key), QString::fromLatin1(r.name));
        EXPECT_EQ(SettingsTable::keyForStoredName(QString::fromLatin1(r.name)), r.key);
        EXPECT_EQ(SettingsTable::row(r.key).kind, r.kind);
        EXPECT_EQ(reading(temp.settings(), r.key), r.fallback) << "nothing stored";
    }
    for (const Row& r : expected)
        EXPECT_FALSE(temp.contains(r.key)) << r.name << ": a reading writes nothing";
    EXPECT_EQ(SettingsTable::keyForStoredName(QStringLiteral("trackball_mouse_speed ")), std::nullopt);
    EXPECT_EQ(SettingsTable::keyForStoredName(QStringLiteral("Notify_caps_lock")), std::nullopt);
}

TEST(SettingsReadings, AStoredValueOfAnotherKindReadsAsItsRowSays)
{
    struct Case {
        SettingKey key;
        DefaultsValue stored;
        DefaultsValue read;
    };
    const std::vector<Case> cases = {
        // The notifiers', the window's and keep-awake's switches: only a stored boolean counts.
        {notifyCapsLock, false, false},
        {notifyCapsLock, "off", true},
        {notifyMicMuteUnmute, 0, true},
        {notifyFCLock, "YES", false},
        {keepAwakeEnabled, true, true},
        {keepAwakeEnabled, "true", false},
        {keepAwakeEnabled, 1, false},
        // The event monitor's switches: the boolean reading of any stored value.
        {trackballSwapScrollDirection, 1, true},
        {trackballHorizontalScrollEnabled, "YES", true},
        {trackballAdvancedMouseSpeedEnabled, "no", false},
        {trackballAdvancedMouseSpeedEnabled, 0, false},
        // Numbers count only when stored as numbers.
        {trackballMouseAcceleration, 0.3, 0.3},
        {trackballScrollSpeedVertical, "fast", 1.0},
        {trackballScrollSpeedHorizontal, true, 1.0},
        {keepAwakeIdleThresholdMinutes, "10", 3.0},
        {windowSavedWidth, QByteArray("7"), 900.0},
        // Texts as stored, unvalidated; anything but a text gives the default.
        {generalTheme, "dark", "dark"},
        {generalLanguage, "", ""},
        {keepAwakeAutoStopPreset, 4, "never"},
        {generalTheme, false, "System"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c.key));
        TempSettings temp;
        temp.store(c.key, c.stored);
        EXPECT_EQ(reading(temp.settings(), c.key), c.read);
        EXPECT_EQ(temp.settings().stored(c.key), c.stored) << "left as it was";
    }
}

TEST(SettingsRanges, NumbersAreClampedOnLoadAndStoredClampedOrAsGivenByTheirRow)
{
    struct Case {
        SettingKey key;
        double value;
        double read;     // with `value` stored
        double storedBySet;
    };
    const std::vector<Case> cases = {
        {trackballScrollSpeedVertical, 5.0, 3.0, 3.0},
        {trackballScrollSpeedVertical, 0.2, 0.2, 0.2},
        {trackballScrollSpeedVertical, 0.19, 0.2, 0.2},
        {trackballScrollSpeedHorizontal, -1.0, 0.2, 0.2},
        {trackballScrollSpeedHorizontal, 3.0, 3.0, 3.0},
        {trackballMouseAcceleration, 1.5, 1.0, 1.0},
        {trackballMouseAcceleration, -0.5, 0.0, 0.0},
        {trackballMouseSpeed, 2.5, 1.0, 2.0},
        {trackballMouseSpeed, 0.3, 1.0, 0.5},
        // Keep-awake stores what it is given; only the next load clamps.
        {keepAwakeIdleThresholdMinutes, 500.0, 120.0, 500.0},
        {keepAwakeIdleThresholdMinutes, 0.5, 1.0, 0.5},
        {keepAwakeIdleThresholdMinutes, 45.5, 45.5, 45.5},
        {keepAwakeMoveEveryMinutes, 0.0, 1.0, 0.0},
        {keepAwakeMoveEveryMinutes, 90.0, 60.0, 90.0},
        // The window's size has no range here.
        {windowSavedWidth, 5000.0, 5000.0, 5000.0},
        {windowSavedHeight, 10.0, 10.0, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c.key) + " " + std::to_string(c.value));
        TempSettings temp;
        temp.store(c.key, c.value);
        EXPECT_EQ(temp.settings().number(c.key), c.read);
        EXPECT_EQ(temp.settings().stored(c.key), DefaultsValue(c.value)) << "a clamped reading is not written back";
        temp.settings().set(c.key, c.value);
        EXPECT_EQ(temp.settings().stored(c.key), DefaultsValue(c.storedBySet));
    }
}

TEST(SettingsStartUpReset, OnlyTheLoadWritesBackAPointerSpeedOutsideItsRangeOrAbove1_4)
{
    struct Case {
        DefaultsValue stored;
        double read;
        DefaultsValue storedAfterLoad;
    };
    const std::vector<Case> cases = {
        {DefaultsValue(), 1.0, DefaultsValue()},
        {1.2, 1.2, 1.2},
        {1.4, 1.4, 1.4},
        {0.5, 0.5, 0.5},
        {1.41, 1.0, 1.0},
        {1.8, 1.0, 1.0},
        {2.0, 1.0, 1.0},
        {2.5, 1.0, 1.0},
        {0.3, 1.0, 1.0},
        {"1.2", 1.0, "1.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.number().value_or(-1));
        TempSettings temp;
        if (!c.stored.isAbsent())
            temp.store(trackballMouseSpeed, c.stored);
        Settings& settings = temp.settings();
        EXPECT_EQ(settings.number(trackballMouseSpeed), c.read);
        EXPECT_EQ(settings.stored(trackballMouseSpeed), c.stored) << "a plain reading writes nothing";
        EXPECT_EQ(settings.loadNumber(trackballMouseSpeed), c.read);
        EXPECT_EQ(settings.stored(trackballMouseSpeed), c.storedAfterLoad);
    }

    // Other rows have no start-up reset: their load clamps without writing.
    TempSettings temp;
    temp.store(trackballScrollSpeedVertical, 5.0);
    temp.store(keepAwakeIdleThresholdMinutes, 500.0);
    EXPECT_EQ(temp.settings().loadNumber(trackballScrollSpeedVertical), 3.0);
    EXPECT_EQ(temp.settings().loadNumber(keepAwakeIdleThresholdMinutes), 120.0);
    EXPECT_EQ(temp.settings().stored(trackballScrollSpeedVertical), DefaultsValue(5.0));
    EXPECT_EQ(temp.settings().stored(keepAwakeIdleThresholdMinutes), DefaultsValue(500.0));
}

TEST(SettingsRoundTrip, EachKindIsStoredAsItselfAndReadBackAfterARestart)
{
    struct Case {
        SettingKey key;
        DefaultsValue value;
    };
    const std::vector<Case> cases = {
        {notifyFCLock, true},
        {notifyCapsLock, false},
        {keepAwakeEnabled, true},
        {trackballSwapScrollDirection, true},
        {trackballMouseSpeed, 1.25},
        {keepAwakeMoveEveryMinutes, 2.5},
        {windowSavedWidth, 1234.5},
        {generalLanguage, QStringLiteral("Español")},
        {generalTheme, "Dark"},
        {keepAwakeAutoStopPreset, "oneDay"},
    };
    TempSettings temp;
    for (const Case& c : cases)
        setTyped(temp.settings(), c.key, c.value);

    Settings& again = temp.reopen();
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c.key));
        EXPECT_EQ(again.stored(c.key), c.value) << "stored as its own kind";
        EXPECT_EQ(reading(again, c.key), c.value);
    }
}

TEST(SettingsKinds, UsingARowAsAnotherKindIsLoggedAndStoresNothing)
{
    LogCapture log;
    TempSettings temp;
    Settings& settings = temp.settings();

    settings.set(notifyCapsLock, 1.5);
    settings.set(windowSavedWidth, QStringLiteral("wide"));
    settings.set(generalTheme, true);
    settings.set(trackballProfiles, "[]");
    for (SettingKey key : {notifyCapsLock, windowSavedWidth, generalTheme, trackballProfiles})
        EXPECT_FALSE(temp.contains(key)) << nameOf(key);

    temp.store(windowSavedWidth, 1.0);
    EXPECT_FALSE(settings.boolValue(windowSavedWidth));
    EXPECT_EQ(settings.number(generalTheme), 0.0);
    EXPECT_EQ(settings.string(notifyCapsLock), QString());

    EXPECT_EQ(log.count(QStringLiteral("El ajuste")), 7);
    for (const LogCapture::Entry& entry : log.entries())
        EXPECT_EQ(entry.type, SystemLogType::Error) << entry.line.toStdString();
}

TEST(SettingsChanges, EveryWriteOfARowSignalsItsKeyWhoeverWritesIt)
{
    LogCapture log;
    TempSettings temp;
    Settings& settings = temp.settings();
    std::vector<SettingKey> seen;
    QObject::connect(&settings, &Settings::changed, [&](SettingKey key) { seen.push_back(key); });

    settings.set(notifyCapsLock, false);
    settings.set(notifyCapsLock, false); // unchanged, still written
    settings.set(windowSavedWidth, 1000.0);
    temp.defaults().set(QStringLiteral("general_language"), QStringLiteral("Español")); // another writer
    temp.defaults().set(QStringLiteral("not_a_setting"), true);
    temp.defaults().remove(QStringLiteral("general_language"));
    settings.set(notifyMicMuteUnmute, 1.5); // refused: nothing written
    EXPECT_EQ(seen, (std::vector<SettingKey>{notifyCapsLock, notifyCapsLock, windowSavedWidth, generalLanguage,
                                             generalLanguage}));

    seen.clear();
    temp.store(trackballMouseSpeed, 1.8);
    settings.number(trackballMouseSpeed);
    EXPECT_EQ(seen, (std::vector<SettingKey>{trackballMouseSpeed})) << "a reading signals nothing";
    settings.loadNumber(trackballMouseSpeed);
    EXPECT_EQ(seen, (std::vector<SettingKey>{trackballMouseSpeed, trackballMouseSpeed})) << "the reset writes";
}

TEST(Language, TheWindowAndTheCardsReadTheStoredLanguageByTheirOwnRules)
{
    struct Case {
        DefaultsValue stored;
        bool windowEnglish;
        bool cardEnglish;
    };
    const std::vector<Case> cases = {
        {DefaultsValue(), true, true},
        {"English", true, true},
        {QStringLiteral("Español"), false, false},
        {QStringLiteral("español"), true, false},
        {QString::fromUtf8("Espan\xcc\x83ol"), true, false}, // n with a combining tilde
        {"Spanish", true, false},
        {"english", true, false},
        {"English ", true, false},
        {"", true, false},
        {1, true, false},
        {false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.string().value_or(QStringLiteral("(not a text)")).toStdString());
        EXPECT_EQ(Language::windowIsEnglish(c.stored), c.windowEnglish);
        EXPECT_EQ(Language::cardIsEnglish(c.stored), c.cardEnglish);

        TempSettings temp;
        if (!c.stored.isAbsent())
            temp.store(generalLanguage, c.stored);
        EXPECT_EQ(Language::windowIsEnglish(temp.settings()), c.windowEnglish);
        EXPECT_EQ(Language::cardIsEnglish(temp.settings()), c.cardEnglish);
    }
    EXPECT_EQ(Language::spanish.toUtf8(), QByteArray("Espa\xc3\xb1ol"));
}
