#pragma once

#include <atomic>
#include <chrono>

namespace Platform::Input {

// When the pointing devices last sent anything: keep-awake's idle time. Noted on every frame,
// read from any thread.
class LastInput {
public:
    LastInput();

    void note();
    double secondsSince() const;

private:
    std::atomic<std::chrono::steady_clock::rep> m_ticks;
};

} // namespace Platform::Input
