#include "Platform/Linux/Input/LastInput.h"

#include <ctime>

namespace Platform::Input {
namespace {

// Idle time needs no precision. The coarse clock is read without a system call whatever the
// clock source, where the precise one can cost one on every frame.
std::chrono::steady_clock::rep nowTicks()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::seconds(now.tv_sec)
                                                                         + std::chrono::nanoseconds(now.tv_nsec))
        .count();
}

} // namespace

LastInput::LastInput() : m_ticks(nowTicks()) {}

void LastInput::note()
{
    m_ticks.store(nowTicks(), std::memory_order_relaxed);
}

double LastInput::secondsSince() const
{
    const auto elapsed = std::chrono::steady_clock::duration(nowTicks() - m_ticks.load(std::memory_order_relaxed));
    return std::chrono::duration<double>(elapsed).count();
}

} // namespace Platform::Input
