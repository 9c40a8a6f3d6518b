#pragma once

#include "Platform/AudioInput.h"
#include "Platform/PowerSupplies.h"

#include <QByteArray>
#include <QVariant>

#include <optional>
#include <vector>

// How the machine's raw status readings are judged: whether the battery is low, the Fn lock is
// on, the microphone muted and notifications held back. None is unknown. Pure functions; the
// readers feed them what the platform roles read.
namespace SystemStatusRules {

// Charge at or below this percentage, on battery power, is low.
inline constexpr double kLowBatteryPercent = 20.0;
// Volumes at or below this count as silent.
inline constexpr float kSilentVolume = 0.0001f;

// Unknown when the supplies could not be listed; false for a machine without supplies. The
// first supply in order that is a battery of the machine itself (a peripheral's own battery,
// scope "Device", never decides) with a charge (its capacity, else energy now over a full
// energy of at least 1) decides; none such: false. It is low on battery power (no online mains
// supply, or the battery discharging) at or below 20 %.
std::optional<bool> lowBatteryState(const std::optional<std::vector<Platform::PowerSupply>>& supplies);

// On exactly when the attribute holds the integer 1; absent or anything else is off.
bool fcLockState(const std::optional<QByteArray>& attribute);

// The mute flag of the first of the elements 0, 1 and 2 that answers decides (the volume is
// then not looked at); else silence on the loudest readable volume of those elements. Unknown
// without a device, or when neither property answers.
std::optional<bool> micMuteState(const std::optional<Platform::AudioInput::Reading>& reading);

// GNOME's banner switch decides where it exists (banners off is do not disturb); else the
// notification server's inhibition, a Boolean or an integer other than 0; anything else, or
// no answer, is unknown.
std::optional<bool> doNotDisturbState(std::optional<bool> bannersShown, const std::optional<QVariant>& inhibited);

} // namespace SystemStatusRules
