#pragma once

#include "Platform/AudioInput.h"
#include "Platform/DoNotDisturb.h"
#include "Platform/FnLock.h"
#include "Platform/PowerSupplies.h"
#include "UI/FeatureTabs/SystemStatusProbes.h"

#include <memory>

// The probes over the machine: each call asks its platform role and judges the reading by
// SystemStatusRules. Keeps nothing between calls itself; the audio input answers from its
// connection to the sound server, which follows the microphone as it changes.
class SystemStatusReaders : public SystemStatusProbes {
public:
    SystemStatusReaders();
    // Reading the microphone through `microphone`, whose connection the program shares.
    explicit SystemStatusReaders(const Platform::AudioInput& microphone);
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
    // Its own microphone connection, where none is lent.
    std::unique_ptr<Platform::AudioInput> m_ownAudio;
    const Platform::AudioInput* m_audio;
    Platform::DoNotDisturb m_doNotDisturb;
};
