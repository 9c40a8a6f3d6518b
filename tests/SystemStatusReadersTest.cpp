#include "UI/FeatureTabs/SystemStatusReaders.h"

#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/SimulatedPlatformFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

// The readers over sysfs-like folders made for each case: what the kernel shows of power
// supplies and platform devices, as files of one line each.

namespace {

using Attributes = std::map<QString, QByteArray>;
using Tree = std::map<QString, Attributes>; // folder -> its attribute files

void write(const QString& root, const Tree& tree)
{
    for (const auto& [folder, attributes] : tree) {
        ASSERT_TRUE(QDir(root).mkpath(folder));
        for (const auto& [name, text] : attributes) {
            QFile file(root + QLatin1Char('/') + folder + QLatin1Char('/') + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
    }
}

const Attributes kAcOnline = {{"type", "Mains\n"}, {"online", "1\n"}};
const Attributes kAcOffline = {{"type", "Mains\n"}, {"online", "0\n"}};

Attributes laptopBattery(const QByteArray& capacity, const QByteArray& status)
{
    return {{"type", "Battery\n"}, {"scope", "System\n"}, {"capacity", capacity + "\n"}, {"status", status + "\n"}};
}

} // namespace

TEST(SystemStatusReaders, LowBatteryOverPowerSupplyFolders)
{
    struct Case {
        const char* name;
        Tree supplies;
        std::optional<bool> low;
    };
    const std::vector<Case> cases = {
        {"desktop without supplies", {}, false},
        {"desktop on mains", {{"AC", kAcOnline}}, false},
        {"unplugged at 20 %", {{"AC", kAcOffline}, {"BAT0", laptopBattery("20", "Discharging")}}, true},
        {"unplugged at 21 %", {{"AC", kAcOffline}, {"BAT0", laptopBattery("21", "Discharging")}}, false},
        {"plugged in at 20 %", {{"AC", kAcOnline}, {"BAT0", laptopBattery("20", "Charging")}}, false},
        {"energy only, at 15 %",
         {{"BAT0", {{"type", "Battery\n"}, {"energy_now", "7500000\n"}, {"energy_full", "50000000\n"},
                    {"status", "Discharging\n"}}}},
         true},
        {"a wireless mouse low, the laptop full",
         {{"AC", kAcOffline},
          {"BAT0", laptopBattery("95", "Discharging")},
          {"hidpp_battery_0", {{"type", "Battery\n"}, {"scope", "Device\n"}, {"capacity", "5\n"}, {"status", "Discharging\n"}}}},
         false},
        {"only a wireless mouse, low",
         {{"AC", kAcOnline},
          {"hidpp_battery_0", {{"type", "Battery\n"}, {"scope", "Device\n"}, {"capacity", "5\n"}, {"status", "Discharging\n"}}}},
         false},
        {"the first battery by name decides",
         {{"BAT0", laptopBattery("50", "Discharging")}, {"BAT1", laptopBattery("3", "Discharging")}}, false},
        {"an unreadable capacity passes to the next battery",
         {{"BAT0", laptopBattery("?", "Discharging")}, {"BAT1", laptopBattery("3", "Discharging")}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        write(root.path(), c.supplies);
        const SystemStatusReaders readers{Platform::PowerSupplies(root.path()), Platform::FnLock(root.path())};
        EXPECT_EQ(readers.lowBattery(), c.low);
    }
}

TEST(SystemStatusReaders, WithoutAPowerSupplyFolderTheBatteryIsUnknown)
{
    QTemporaryDir root;
    const SystemStatusReaders readers{Platform::PowerSupplies(root.filePath(QStringLiteral("missing"))),
                                      Platform::FnLock(root.path())};
    EXPECT_EQ(readers.lowBattery(), std::nullopt);
}

TEST(SystemStatusReaders, FnLockOverPlatformDeviceFolders)
{
    struct Case {
        const char* name;
        Tree devices;
        bool on;
    };
    const std::vector<Case> cases = {
        {"no devices", {}, false},
        {"no device has the attribute", {{"serial8250", {{"driver_override", "(null)\n"}}}}, false},
        {"locked", {{"VPC2004:00", {{"fn_lock", "1\n"}}}}, true},
        {"unlocked", {{"VPC2004:00", {{"fn_lock", "0\n"}}}}, false},
        {"2 is not locked", {{"VPC2004:00", {{"fn_lock", "2\n"}}}}, false},
        {"found beside other devices",
         {{"alarmtimer.0.auto", {{"modalias", "platform:alarmtimer\n"}}}, {"huawei-wmi", {{"fn_lock", "1\n"}}}},
         true},
        {"the first device by name with the attribute decides",
         {{"a-laptop", {{"fn_lock", "0\n"}}}, {"b-laptop", {{"fn_lock", "1\n"}}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        write(root.path(), c.devices);
        const SystemStatusReaders readers{Platform::PowerSupplies(root.path()), Platform::FnLock(root.path())};
        EXPECT_EQ(readers.fcLock(), c.on);
    }
    const SystemStatusReaders missing{Platform::PowerSupplies(), Platform::FnLock(QStringLiteral("/nonexistent"))};
    EXPECT_FALSE(missing.fcLock());
}

TEST(SystemStatusReaders, MicrophoneFollowsTheDefaultInputEachCall)
{
    FreshPlatform fresh;
    const SystemStatusReaders readers;
    EXPECT_EQ(readers.micMuted(), std::nullopt);
    Platform::SimulatedAudioInput::setDefaultInput(Platform::AudioInput::Reading{{{0, 1}}, {{0, 1.0f}}});
    EXPECT_EQ(readers.micMuted(), true);
    Platform::SimulatedAudioInput::setDefaultInput(Platform::AudioInput::Reading{{}, {{1, 0.0f}, {2, 0.4f}}});
    EXPECT_EQ(readers.micMuted(), false);
}
