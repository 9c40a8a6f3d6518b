#pragma once

#include "UI/FeatureTabs/SystemStatusProbes.h"

// The probes over the machine. Not built yet: everything unknown, the Fn lock off.
class SystemStatusReaders : public SystemStatusProbes {
public:
    std::optional<bool> lowBattery() const override { return std::nullopt; }
    bool fcLock() const override { return false; }
    std::optional<bool> micMuted() const override { return std::nullopt; }
    std::optional<bool> doNotDisturb() const override { return std::nullopt; }
};
