#include "Core/Status/SystemStatusRules.h"

#include <gtest/gtest.h>

#include <vector>

using Platform::PowerSupply;
using SystemStatusRules::doNotDisturbState;
using SystemStatusRules::fcLockState;
using SystemStatusRules::lowBatteryState;

namespace {

PowerSupply battery(std::optional<qint64> capacity, const char* status = "Discharging", const char* scope = "System")
{
    PowerSupply supply;
    supply.name = QStringLiteral("BAT0");
    supply.type = QStringLiteral("Battery");
    supply.scope = QString::fromLatin1(scope);
    supply.status = QString::fromLatin1(status);
    supply.capacity = capacity;
    return supply;
}

PowerSupply energyBattery(std::optional<qint64> now, std::optional<qint64> full, const char* status = "Discharging")
{
    PowerSupply supply = battery(std::nullopt, status);
    supply.energyNow = now;
    supply.energyFull = full;
    return supply;
}

PowerSupply mains(std::optional<qint64> online)
{
    PowerSupply supply;
    supply.name = QStringLiteral("AC");
    supply.type = QStringLiteral("Mains");
    supply.online = online;
    return supply;
}

PowerSupply mouseBattery(qint64 capacity) { return battery(capacity, "Discharging", "Device"); }

} // namespace

TEST(LowBatteryRule, FirstMachineBatteryWithAChargeDecidesOnBatteryPowerAtTwentyPercentOrLess)
{
    struct Case {
        const char* name;
        std::optional<std::vector<PowerSupply>> supplies;
        std::optional<bool> low;
    };
    const std::vector<Case> cases = {
        {"supplies cannot be listed", std::nullopt, std::nullopt},
        {"no supplies at all", std::vector<PowerSupply>{}, false},
        {"mains only", std::vector{mains(1)}, false},
        {"exactly 20 % discharging", std::vector{battery(20)}, true},
        {"21 % discharging", std::vector{battery(21)}, false},
        {"20 % charging on mains", std::vector{mains(1), battery(20, "Charging")}, false},
        {"20 % full on mains", std::vector{mains(1), battery(20, "Full")}, false},
        {"20 % not charging, mains offline", std::vector{mains(0), battery(20, "Not charging")}, true},
        {"20 % unknown status, no mains supply", std::vector{battery(20, "Unknown")}, true},
        {"discharging with mains online still counts", std::vector{mains(1), battery(10)}, true},
        {"energy at a fifth", std::vector{energyBattery(10, 50)}, true},
        {"energy just above a fifth", std::vector{energyBattery(1001, 5000)}, false},
        {"energy with a full energy of 0 is skipped", std::vector{energyBattery(0, 0)}, false},
        {"energy without a full energy is skipped", std::vector{energyBattery(3, std::nullopt)}, false},
        {"capacity wins over energy", std::vector{[] {
             PowerSupply supply = energyBattery(1, 100);
             supply.capacity = 80;
             return supply;
         }()},
         false},
        {"a battery without charge is skipped, the next decides",
         std::vector{battery(std::nullopt), [] {
                         PowerSupply second = battery(15);
                         second.name = QStringLiteral("BAT1");
                         return second;
                     }()},
         true},
        {"only the first battery with a charge is looked at",
         std::vector{battery(90), [] {
                         PowerSupply second = battery(5);
                         second.name = QStringLiteral("BAT1");
                         return second;
                     }()},
         false},
        {"a wireless mouse's battery never decides", std::vector{mouseBattery(5)}, false},
        {"a mouse before the machine's battery", std::vector{mouseBattery(90), battery(12)}, true},
        {"no scope counts as the machine's", std::vector{battery(12, "Discharging", "")}, true},
        {"a supply of another type with a capacity", std::vector{[] {
             PowerSupply ups = battery(5);
             ups.type = QStringLiteral("UPS");
             return ups;
         }()},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lowBatteryState(c.supplies), c.low);
    }
}

TEST(FnLockRule, OnlyTheInteger1IsOn)
{
    struct Case {
        std::optional<QByteArray> attribute;
        bool on;
    };
    const std::vector<Case> cases = {
        {QByteArray("1\n"), true}, {QByteArray("1"), true},    {QByteArray(" 1 \n"), true},
        {QByteArray("0\n"), false}, {QByteArray("2\n"), false}, {QByteArray("on\n"), false},
        {QByteArray("true"), false}, {QByteArray(""), false},   {std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute.value_or("(absent)").toStdString());
        EXPECT_EQ(fcLockState(c.attribute), c.on);
    }
}

TEST(DoNotDisturbRule, BannerSettingFirstThenTheServersInhibition)
{
    struct Case {
        const char* name;
        std::optional<bool> bannersShown;
        std::optional<QVariant> inhibited;
        std::optional<bool> on;
    };
    const std::vector<Case> cases = {
        {"banners shown", true, std::nullopt, false},
        {"banners hidden", false, std::nullopt, true},
        {"the banner setting wins over the server", true, QVariant(true), false},
        {"inhibited", std::nullopt, QVariant(true), true},
        {"not inhibited", std::nullopt, QVariant(false), false},
        {"an integer other than 0", std::nullopt, QVariant(2), true},
        {"a negative integer", std::nullopt, QVariant(qint64(-1)), true},
        {"an unsigned 0", std::nullopt, QVariant(0u), false},
        {"a byte 1", std::nullopt, QVariant::fromValue(uchar(1)), true},
        {"a string", std::nullopt, QVariant(QStringLiteral("true")), std::nullopt},
        {"a double", std::nullopt, QVariant(1.0), std::nullopt},
        {"no answer", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(doNotDisturbState(c.bannersShown, c.inhibited), c.on);
    }
}
