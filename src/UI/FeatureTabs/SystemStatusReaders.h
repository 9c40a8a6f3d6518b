#pragma once

#include "Platform/AudioInput.h"
#include "Platform/DoNotDisturb.h"
#include "Platform/FnLock.h"
#include "Platform/PowerSupplies.h"
#include "UI/FeatureTabs/SystemStatusProbes.h"

// The probes over the machine: each call reads its platform role afresh and judges the reading
// by SystemStatusRules. Keeps nothing between calls.
class SystemStatusReaders : public SystemStatusProbes {
public:
    SystemStatusReaders() = default;
    // Over other sysfs roots (fixtures).
    SystemStatusReaders(Platform::PowerSupplies supplies, Platform::FnLock fnLock);

    std::optional<bool> lowBattery() const override;
    bool fcLock() const override;
    std::optional<bool> micMuted() const override;
    // The notification server is asked only where GNOME's setting does not exist.
    std::optional<bool> doNotDisturb() const override;

private:
    Platform::PowerSupplies m_supplies;
    Platform::FnLock m_fnLock;
    Platform::AudioInput m_audio;
    Platform::DoNotDisturb m_doNotDisturb;
};
