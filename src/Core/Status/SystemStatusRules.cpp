#include "Core/Status/SystemStatusRules.h"

#include <algorithm>
#include <initializer_list>

namespace SystemStatusRules {
namespace {

const QString kBattery = QStringLiteral("Battery");
const QString kMains = QStringLiteral("Mains");

// Percent, or none when the supply cannot count as the machine's battery.
std::optional<double> machineBatteryCharge(const Platform::PowerSupply& supply)
{
    if (supply.type != kBattery || supply.scope == QStringLiteral("Device"))
        return std::nullopt;
    if (supply.capacity)
        return double(*supply.capacity);
    if (supply.energyNow && supply.energyFull && *supply.energyFull >= 1)
        return double(*supply.energyNow) / double(*supply.energyFull) * 100.0;
    return std::nullopt;
}

bool onBatteryPower(const std::vector<Platform::PowerSupply>& supplies, const Platform::PowerSupply& battery)
{
    if (battery.status == QStringLiteral("Discharging"))
        return true;
    return std::none_of(supplies.begin(), supplies.end(), [](const Platform::PowerSupply& supply) {
        return supply.type == kMains && supply.online == 1;
    });
}

std::optional<quint32> readAudioUInt32(const Platform::AudioInput::Reading& reading,
                                       std::initializer_list<quint32> elements)
{
    for (quint32 element : elements) {
        if (const auto found = reading.mute.find(element); found != reading.mute.end())
            return found->second;
    }
    return std::nullopt;
}

std::optional<float> readAudioFloat32(const Platform::AudioInput::Reading& reading, quint32 element)
{
    const auto found = reading.volumeScalar.find(element);
    return found == reading.volumeScalar.end() ? std::nullopt : std::optional<float>(found->second);
}

} // namespace

std::optional<bool> lowBatteryState(const std::optional<std::vector<Platform::PowerSupply>>& supplies)
{
    if (!supplies)
        return std::nullopt;
    for (const Platform::PowerSupply& supply : *supplies) {
        const std::optional<double> charge = machineBatteryCharge(supply);
        if (!charge)
            continue;
        return onBatteryPower(*supplies, supply) && *charge <= kLowBatteryPercent;
    }
    return false;
}

bool fcLockState(const std::optional<QByteArray>& attribute)
{
    if (!attribute)
        return false;
    bool ok = false;
    const int value = attribute->trimmed().toInt(&ok);
    return ok && value == 1;
}

std::optional<bool> micMuteState(const std::optional<Platform::AudioInput::Reading>& reading)
{
    if (!reading)
        return std::nullopt;
    if (const std::optional<quint32> mute = readAudioUInt32(*reading, {0, 1, 2}))
        return *mute != 0;

    // Devices without a mute control: silent on every element that has a volume.
    std::optional<float> loudest;
    for (quint32 element : {0u, 1u, 2u}) {
        if (const std::optional<float> volume = readAudioFloat32(*reading, element))
            loudest = std::max(loudest.value_or(0.0f), *volume);
    }
    if (!loudest)
        return std::nullopt;
    return *loudest <= kSilentVolume;
}

std::optional<bool> doNotDisturbState(std::optional<bool> bannersShown, const std::optional<QVariant>& inhibited)
{
    if (bannersShown)
        return !*bannersShown;
    if (!inhibited)
        return std::nullopt;
    switch (inhibited->typeId()) {
    case QMetaType::Bool:
        return inhibited->toBool();
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return inhibited->toLongLong() != 0;
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return inhibited->toULongLong() != 0;
    default:
        return std::nullopt;
    }
}

} // namespace SystemStatusRules
