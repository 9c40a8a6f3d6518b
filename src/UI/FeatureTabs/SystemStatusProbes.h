#pragma once

#include <optional>

// What the settings view's status poll reads of the machine: whether the battery is low, the
// Fn lock is on, the microphone is muted and Focus (do not disturb) is on. None is unknown;
// the Fn lock is always known. Each call reads afresh and keeps nothing, so both windows can
// share one. Main thread; no call may block.
class SystemStatusProbes {
public:
    virtual ~SystemStatusProbes() = default;

    virtual std::optional<bool> lowBattery() const = 0;
    virtual bool fcLock() const = 0;
    virtual std::optional<bool> micMuted() const = 0;
    virtual std::optional<bool> doNotDisturb() const = 0;
};
