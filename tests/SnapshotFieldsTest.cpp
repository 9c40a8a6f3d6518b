#include "Core/Settings/Settings.h"
#include "Core/Settings/SnapshotFields.h"

#include "support/TempSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <type_traits>

namespace {

// The kind a snapshot member needs of the row it carries.
SettingKind kindOf(const decltype(SnapshotField::member)& member)
{
    return std::visit(
        [](auto m) {
            using T = std::remove_cvref_t<decltype(AppSettingsSnapshot{}.*m)>;
            if constexpr (std::is_same_v<T, bool>)
                return SettingKind::boolean;
            else if constexpr (std::is_same_v<T, double>)
                return SettingKind::number;
            else
                return SettingKind::text;
        },
        member);
}

} // namespace

TEST(SnapshotFields, EachFieldCarriesOneKeyOfItsOwnKindOrNone)
{
    std::set<SettingKey> keys;
    std::map<SnapshotSource, int> perSource;
    for (std::size_t i = 0; i < SnapshotFields::fields.size(); ++i) {
        SCOPED_TRACE(i);
        const SnapshotField& field = SnapshotFields::fields[i];
        ++perSource[field.source];
        const bool carriesKey =
            field.source == SnapshotSource::storedSetting || field.source == SnapshotSource::eventMonitor;
        ASSERT_EQ(field.key.has_value(), carriesKey);
        if (!field.key)
            continue;
        EXPECT_EQ(SettingsTable::row(*field.key).kind, kindOf(field.member));
        EXPECT_TRUE(keys.insert(*field.key).second) << "one field per key";
    }
    EXPECT_EQ(perSource[SnapshotSource::storedSetting], 8);
    EXPECT_EQ(perSource[SnapshotSource::eventMonitor], 7);
    EXPECT_EQ(perSource[SnapshotSource::debugMode], 1);
    EXPECT_EQ(perSource[SnapshotSource::loginItem], 1);
}

TEST(SnapshotFields, TheStoredFieldsGoToTheirKeysAsTheyAreAndComeBack)
{
    AppSettingsSnapshot snapshot;
    snapshot.notifyLowBattery = false;
    snapshot.notifyCapsLock = true;
    snapshot.notifyFCLock = true;
    snapshot.notifyMicMuteUnmute = false;
    snapshot.privacyStoreLocalOnly = false;
    snapshot.privacyShareUsageData = true;
    snapshot.generalThemeRawValue = QStringLiteral("dark");
    snapshot.generalLanguageRawValue = QStringLiteral("Español");
    snapshot.mouseSpeed = 1.9;
    snapshot.debugMode = true;
    snapshot.launchAtLoginEnabled = true;

    TempSettings temp;
    SnapshotFields::writeStoredFields(temp.settings(), snapshot);

    const std::vector<std::pair<const char*, DefaultsValue>> stored = {
        {"notify_low_battery", false},
        {"notify_caps_lock", true},
        {"notify_fc_lock", true},
        {"notify_mic_mute_unmute", false},
        {"privacy_store_local_only", false},
        {"privacy_share_usage_data", true},
        {"general_theme", "dark"},
        {"general_language", QStringLiteral("Español")},
    };
    for (const auto& [name, value] : stored)
        EXPECT_EQ(temp.defaults().object(QString::fromLatin1(name)), value) << name;
    EXPECT_FALSE(temp.contains(SettingKey::trackballMouseSpeed)) << "the event monitor's fields are its own";

    AppSettingsSnapshot back;
    back.mouseSpeed = 0.7;
    SnapshotFields::readStoredFields(temp.reopen(), back);
    EXPECT_EQ(back.notifyLowBattery, false);
    EXPECT_EQ(back.notifyCapsLock, true);
    EXPECT_EQ(back.notifyFCLock, true);
    EXPECT_EQ(back.notifyMicMuteUnmute, false);
    EXPECT_EQ(back.privacyStoreLocalOnly, false);
    EXPECT_EQ(back.privacyShareUsageData, true);
    EXPECT_EQ(back.generalThemeRawValue, QStringLiteral("dark"));
    EXPECT_EQ(back.generalLanguageRawValue, QStringLiteral("Español"));
    EXPECT_EQ(back.mouseSpeed, 0.7);
    EXPECT_EQ(back.debugMode, false);
    EXPECT_EQ(back.launchAtLoginEnabled, false);
}

TEST(SnapshotFields, AnExportWithNothingStoredCarriesTheDefaults)
{
    TempSettings temp;
    AppSettingsSnapshot snapshot;
    SnapshotFields::readStoredFields(temp.settings(), snapshot);
    EXPECT_TRUE(snapshot.notifyLowBattery);
    EXPECT_TRUE(snapshot.notifyCapsLock);
    EXPECT_FALSE(snapshot.notifyFCLock);
    EXPECT_TRUE(snapshot.notifyMicMuteUnmute);
    EXPECT_TRUE(snapshot.privacyStoreLocalOnly);
    EXPECT_FALSE(snapshot.privacyShareUsageData);
    EXPECT_EQ(snapshot.generalThemeRawValue, QStringLiteral("System"));
    EXPECT_EQ(snapshot.generalLanguageRawValue, QStringLiteral("English"));
}
