#include "Core/Background/LaunchAtLoginManager.h"
#include "Core/EventTap/EventMonitor.h"
#include "Core/Settings/Settings.h"
#include "Core/Settings/SnapshotFields.h"
#include "UI/FeatureTabs/SettingsSnapshot.h"
#include "UI/SettingsView/SettingsViewState.h"

#include "support/SettingsViewServicesFixture.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

inline void PrintTo(const DefaultsValue& value, std::ostream* out)
{
    if (value.isNumber())
        *out << *value.number();
    else if (value.isBool())
        *out << (*value.boolean() ? "true" : "false");
    else if (value.isString())
        *out << '"' << value.string()->toStdString() << '"';
    else
        *out << (value.isAbsent() ? "absent" : "data");
}

namespace {

class SettingsSnapshotTest : public ::testing::Test, protected SettingsViewServicesFixture {
protected:
    Settings& settings() { return temp.settings(); }

    SettingsViewState state{services()};
};

// A snapshot field as a stored value, for tables that mix the three kinds.
using Field = std::function<DefaultsValue(const AppSettingsSnapshot&)>;
template <typename T>
Field field(T AppSettingsSnapshot::*member)
{
    return [member](const AppSettingsSnapshot& s) { return DefaultsValue(s.*member); };
}

// --- Export: each field from its source ---------------------------------------------------------

TEST_F(SettingsSnapshotTest, EachOfTheSeventeenFieldsIsTakenFromItsSourceAsItIsNow)
{
    struct Row {
        const char* field;
        // Puts a value other than the start's into the field's source.
        std::function<void()> set;
        Field read;
        DefaultsValue expected;
    };
    auto store = [this](SettingKey key, DefaultsValue value) {
        return [this, key, value] {
            if (value.isBool())
                settings().set(key, *value.boolean());
            else
                settings().set(key, *value.string());
        };
    };
    const bool horizontal = !monitor.horizontalScrollEnabled();
    const bool swap = !monitor.swapScrollDirection();
    const bool advanced = !monitor.advancedMouseSpeedEnabled();
    const std::vector<Row> rows = {
        {"notifyLowBattery", store(SettingKey::notifyLowBattery, false), field(&AppSettingsSnapshot::notifyLowBattery), false},
        {"notifyCapsLock", store(SettingKey::notifyCapsLock, false), field(&AppSettingsSnapshot::notifyCapsLock), false},
        {"notifyFCLock", store(SettingKey::notifyFCLock, true), field(&AppSettingsSnapshot::notifyFCLock), true},
        {"notifyMicMuteUnmute", store(SettingKey::notifyMicMuteUnmute, false), field(&AppSettingsSnapshot::notifyMicMuteUnmute), false},
        {"privacyStoreLocalOnly", store(SettingKey::privacyStoreLocalOnly, false), field(&AppSettingsSnapshot::privacyStoreLocalOnly), false},
        {"privacyShareUsageData", store(SettingKey::privacyShareUsageData, true), field(&AppSettingsSnapshot::privacyShareUsageData), true},
        // Raw texts, unvalidated: a theme no picker offers travels as it is.
        {"generalThemeRawValue", store(SettingKey::generalTheme, "Sepia"), field(&AppSettingsSnapshot::generalThemeRawValue), "Sepia"},
        {"generalLanguageRawValue", store(SettingKey::generalLanguage, QStringLiteral("Español")), field(&AppSettingsSnapshot::generalLanguageRawValue), QStringLiteral("Español")},
        {"scrollSpeedVertical", [this] { monitor.setScrollSpeedVertical(2.5, false); }, field(&AppSettingsSnapshot::scrollSpeedVertical), 2.5},
        {"horizontalScrollEnabled", [&] { monitor.setHorizontalScrollEnabled(horizontal, false); }, field(&AppSettingsSnapshot::horizontalScrollEnabled), horizontal},
        {"scrollSpeedHorizontal", [this] { monitor.setScrollSpeedHorizontal(0.4, false); }, field(&AppSettingsSnapshot::scrollSpeedHorizontal), 0.4},
        {"swapScrollDirection", [&] { monitor.setSwapScrollDirection(swap, false); }, field(&AppSettingsSnapshot::swapScrollDirection), swap},
        // Not yet saved in the footer: the live speed goes out, not the stored one.
        {"mouseSpeed", [this] { monitor.setMouseSpeed(1.7, false); }, field(&AppSettingsSnapshot::mouseSpeed), 1.7},
        {"advancedMouseSpeedEnabled", [&] { monitor.setAdvancedMouseSpeedEnabled(advanced, false); }, field(&AppSettingsSnapshot::advancedMouseSpeedEnabled), advanced},
        {"mouseAcceleration", [this] { monitor.setMouseAcceleration(0.25, false); }, field(&AppSettingsSnapshot::mouseAcceleration), 0.25},
        {"debugMode", [this] { monitor.setDebugMode(true); }, field(&AppSettingsSnapshot::debugMode), true},
        {"launchAtLoginEnabled", [this] { loginManager.toggle(); }, field(&AppSettingsSnapshot::launchAtLoginEnabled), true},
    };
    ASSERT_EQ(rows.size(), 17u);

    const AppSettingsSnapshot before = buildSettingsSnapshot(state);
    for (const Row& row : rows)
        row.set();
    const AppSettingsSnapshot after = buildSettingsSnapshot(state);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        EXPECT_NE(row.read(before), row.expected) << "the row changes its source";
        EXPECT_EQ(row.read(after), row.expected);
    }
    EXPECT_TRUE(settings().stored(SettingKey::trackballMouseSpeed).isAbsent()) << "building stores nothing";
}

TEST_F(SettingsSnapshotTest, TheLoginItemIsTakenAsLastReadWithoutAskingTheSystemAgain)
{
    // Another program registers the item; the manager has not refreshed since.
    LaunchAtLoginManager elsewhere(loginItem);
    elsewhere.toggle();
    ASSERT_TRUE(elsewhere.isEnabled());
    EXPECT_FALSE(buildSettingsSnapshot(state).launchAtLoginEnabled);
    EXPECT_FALSE(loginManager.isEnabled());
}

// --- Import: each field to its destination ---------------------------------------------------------

TEST_F(SettingsSnapshotTest, EachFieldGoesToItsDestinationClampedAndStoredUnderItsKey)
{
    struct Row {
        const char* field;
        std::function<void(AppSettingsSnapshot&)> set;
        // The value in force afterwards.
        std::function<DefaultsValue()> live;
        // Where it is stored; none for the debug mode and the login item, which are not.
        std::optional<SettingKey> key;
        DefaultsValue expected;
    };
    auto stored = [this](SettingKey key) { return [this, key] { return settings().stored(key); }; };
    const std::vector<Row> rows = {
        {"notifyLowBattery", [](auto& s) { s.notifyLowBattery = false; }, stored(SettingKey::notifyLowBattery), SettingKey::notifyLowBattery, false},
        {"notifyCapsLock", [](auto& s) { s.notifyCapsLock = false; }, stored(SettingKey::notifyCapsLock), SettingKey::notifyCapsLock, false},
        {"notifyFCLock", [](auto& s) { s.notifyFCLock = true; }, stored(SettingKey::notifyFCLock), SettingKey::notifyFCLock, true},
        {"notifyMicMuteUnmute", [](auto& s) { s.notifyMicMuteUnmute = false; }, stored(SettingKey::notifyMicMuteUnmute), SettingKey::notifyMicMuteUnmute, false},
        {"privacyStoreLocalOnly", [](auto& s) { s.privacyStoreLocalOnly = false; }, stored(SettingKey::privacyStoreLocalOnly), SettingKey::privacyStoreLocalOnly, false},
        {"privacyShareUsageData", [](auto& s) { s.privacyShareUsageData = true; }, stored(SettingKey::privacyShareUsageData), SettingKey::privacyShareUsageData, true},
        {"generalThemeRawValue", [](auto& s) { s.generalThemeRawValue = QStringLiteral("Dark"); }, stored(SettingKey::generalTheme), SettingKey::generalTheme, "Dark"},
        {"generalThemeRawValue unvalidated", [](auto& s) { s.generalThemeRawValue = QStringLiteral("dark "); }, stored(SettingKey::generalTheme), SettingKey::generalTheme, "dark "},
        {"generalLanguageRawValue", [](auto& s) { s.generalLanguageRawValue = QStringLiteral("Español"); }, stored(SettingKey::generalLanguage), SettingKey::generalLanguage, QStringLiteral("Español")},
        {"generalLanguageRawValue unvalidated", [](auto& s) { s.generalLanguageRawValue = QStringLiteral("Klingon"); }, stored(SettingKey::generalLanguage), SettingKey::generalLanguage, "Klingon"},
        {"scrollSpeedVertical", [](auto& s) { s.scrollSpeedVertical = 2.5; }, [this] { return DefaultsValue(monitor.scrollSpeedVertical()); }, SettingKey::trackballScrollSpeedVertical, 2.5},
        {"scrollSpeedVertical above", [](auto& s) { s.scrollSpeedVertical = 7.0; }, [this] { return DefaultsValue(monitor.scrollSpeedVertical()); }, SettingKey::trackballScrollSpeedVertical, 3.0},
        {"scrollSpeedVertical below", [](auto& s) { s.scrollSpeedVertical = 0.0; }, [this] { return DefaultsValue(monitor.scrollSpeedVertical()); }, SettingKey::trackballScrollSpeedVertical, 0.2},
        {"horizontalScrollEnabled", [](auto& s) { s.horizontalScrollEnabled = true; }, [this] { return DefaultsValue(monitor.horizontalScrollEnabled()); }, SettingKey::trackballHorizontalScrollEnabled, true},
        {"scrollSpeedHorizontal", [](auto& s) { s.scrollSpeedHorizontal = 0.75; }, [this] { return DefaultsValue(monitor.scrollSpeedHorizontal()); }, SettingKey::trackballScrollSpeedHorizontal, 0.75},
        {"scrollSpeedHorizontal above", [](auto& s) { s.scrollSpeedHorizontal = 3.01; }, [this] { return DefaultsValue(monitor.scrollSpeedHorizontal()); }, SettingKey::trackballScrollSpeedHorizontal, 3.0},
        {"scrollSpeedHorizontal below", [](auto& s) { s.scrollSpeedHorizontal = -4.0; }, [this] { return DefaultsValue(monitor.scrollSpeedHorizontal()); }, SettingKey::trackballScrollSpeedHorizontal, 0.2},
        {"swapScrollDirection", [](auto& s) { s.swapScrollDirection = true; }, [this] { return DefaultsValue(monitor.swapScrollDirection()); }, SettingKey::trackballSwapScrollDirection, true},
        {"mouseSpeed", [](auto& s) { s.mouseSpeed = 1.25; }, [this] { return DefaultsValue(monitor.mouseSpeed()); }, SettingKey::trackballMouseSpeed, 1.25},
        {"mouseSpeed above", [](auto& s) { s.mouseSpeed = 3.0; }, [this] { return DefaultsValue(monitor.mouseSpeed()); }, SettingKey::trackballMouseSpeed, 2.0},
        {"mouseSpeed below", [](auto& s) { s.mouseSpeed = 0.1; }, [this] { return DefaultsValue(monitor.mouseSpeed()); }, SettingKey::trackballMouseSpeed, 0.5},
        {"advancedMouseSpeedEnabled", [](auto& s) { s.advancedMouseSpeedEnabled = false; }, [this] { return DefaultsValue(monitor.advancedMouseSpeedEnabled()); }, SettingKey::trackballAdvancedMouseSpeedEnabled, false},
        {"mouseAcceleration", [](auto& s) { s.mouseAcceleration = 0.125; }, [this] { return DefaultsValue(monitor.mouseAcceleration()); }, SettingKey::trackballMouseAcceleration, 0.125},
        {"mouseAcceleration above", [](auto& s) { s.mouseAcceleration = 1.5; }, [this] { return DefaultsValue(monitor.mouseAcceleration()); }, SettingKey::trackballMouseAcceleration, 1.0},
        {"mouseAcceleration below", [](auto& s) { s.mouseAcceleration = -0.5; }, [this] { return DefaultsValue(monitor.mouseAcceleration()); }, SettingKey::trackballMouseAcceleration, 0.0},
        {"debugMode", [](auto& s) { s.debugMode = true; }, [this] { return DefaultsValue(monitor.debugMode()); }, std::nullopt, true},
        {"launchAtLoginEnabled", [](auto& s) { s.launchAtLoginEnabled = true; }, [this] { return DefaultsValue(loginItem.status() == Platform::LoginItem::Status::enabled); }, std::nullopt, true},
    };

    // Every apply writes the fifteen keys of the stored and the monitor's fields, and no other:
    // the debug mode and the login item have no record in the defaults.
    QSet<QString> fieldKeys;
    for (const SnapshotField& f : SnapshotFields::fields) {
        if (f.key)
            fieldKeys.insert(SettingsTable::storedName(*f.key));
    }
    ASSERT_EQ(fieldKeys.size(), 15);

    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        // Everything else as it is now, so only the row's field changes.
        AppSettingsSnapshot snapshot = buildSettingsSnapshot(state);
        row.set(snapshot);
        QSet<QString> written;
        const QMetaObject::Connection spy = QObject::connect(&temp.defaults(), &UserDefaults::valueChanged,
                                                             [&written](const QString& key) { written.insert(key); });
        applySettingsSnapshot(state, snapshot);
        QObject::disconnect(spy);
        EXPECT_EQ(row.live(), row.expected);
        if (row.key) {
            EXPECT_EQ(settings().stored(*row.key), row.expected);
        }
        EXPECT_EQ(written, fieldKeys);
    }
}

TEST_F(SettingsSnapshotTest, AnImportedSpeedCountsAsSavedAndThePendingRevertNeverFires)
{
    state.setSavedMouseSpeedValue(1.0);
    monitor.setMouseSpeed(1.4, false);
    state.scheduleMouseSpeedRevertIfNeeded();
    ASSERT_TRUE(state.hasPendingMouseSpeedRevert());

    AppSettingsSnapshot snapshot = buildSettingsSnapshot(state);
    snapshot.mouseSpeed = 3.0;
    applySettingsSnapshot(state, snapshot);
    EXPECT_DOUBLE_EQ(state.savedMouseSpeedValue(), 2.0) << "the clamped speed";
    EXPECT_FALSE(state.hasPendingMouseSpeedRevert());
    clock.advance(10.0);
    EXPECT_DOUBLE_EQ(monitor.mouseSpeed(), 2.0);
    EXPECT_EQ(settings().stored(SettingKey::trackballMouseSpeed), DefaultsValue(2.0));
}

TEST_F(SettingsSnapshotTest, TheLoginItemIsToggledOnceOnlyWhenTheRefreshedStateDiffers)
{
    struct Row {
        const char* name;
        bool registeredBefore;
        // Registered or removed by another program since the manager last looked.
        bool changedElsewhere;
        bool wanted;
        bool registeredAfter;
        int toggles;
    };
    const Row rows[] = {
        {"off, wanted off", false, false, false, false, 0},
        {"off, wanted on", false, false, true, true, 1},
        {"on, wanted off", true, false, false, false, 1},
        {"on, wanted on", true, false, true, true, 0},
        // Without the refresh these two would toggle against the real state.
        {"turned on elsewhere, wanted on", false, true, true, true, 0},
        {"turned off elsewhere, wanted off", true, true, false, false, 0},
    };
    using Status = Platform::LoginItem::Status;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (loginItem.status() == Status::enabled)
            loginItem.unregisterItem();
        loginManager.refresh();
        if (row.registeredBefore)
            loginManager.toggle();
        if (row.changedElsewhere) {
            LaunchAtLoginManager elsewhere(loginItem);
            elsewhere.toggle();
        }
        // The manager publishes at each reading: once for the refresh, once more per toggle.
        int readings = 0;
        const QMetaObject::Connection spy =
            QObject::connect(&loginManager, &LaunchAtLoginManager::isEnabledChanged, [&readings] { ++readings; });
        AppSettingsSnapshot snapshot = buildSettingsSnapshot(state);
        snapshot.launchAtLoginEnabled = row.wanted;
        applySettingsSnapshot(state, snapshot);
        QObject::disconnect(spy);
        EXPECT_EQ(loginItem.status() == Status::enabled, row.registeredAfter);
        EXPECT_EQ(loginManager.isEnabled(), row.registeredAfter);
        EXPECT_EQ(readings, 1 + row.toggles);
    }
}

} // namespace
