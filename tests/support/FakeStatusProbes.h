#pragma once

#include "UI/FeatureTabs/SystemStatusProbes.h"

// Readings a test sets; everything unknown and the Fn lock off until it does.
struct FakeStatusProbes : SystemStatusProbes {
    std::optional<bool> lowBattery() const override { return battery; }
    bool fcLock() const override { return fnLock; }
    std::optional<bool> micMuted() const override { return mic; }
    std::optional<bool> doNotDisturb() const override { return focus; }

    std::optional<bool> battery;
    bool fnLock = false;
    std::optional<bool> mic;
    std::optional<bool> focus;
};
