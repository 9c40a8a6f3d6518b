// Handing work to the global queue, as a keystroke press does: the cost on the calling thread.

#include "Platform/Dispatch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Each hand-off finds a worker waiting: the previous item has finished and its worker has
// had time to go back to the queue. Only the hand-off itself is timed; a wake-up's cost
// varies much with what the other processor was doing, so the median is reported as well.
void BM_HandOffToWaitingWorker(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    std::atomic<bool> done{false};
    Platform::Dispatch::globalAsync([] {}); // a worker exists
    Platform::Dispatch::waitForGlobalQueue();
    std::vector<double> times;
    times.reserve(1 << 20);
    for (auto _ : state) {
        done.store(false);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        const auto start = Clock::now();
        Platform::Dispatch::globalAsync([&done] { done.store(true, std::memory_order_release); });
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        if (times.size() < times.capacity())
            times.push_back(seconds);
        while (!done.load(std::memory_order_acquire))
            std::this_thread::yield();
    }
    Platform::Dispatch::waitForGlobalQueue();
    if (!times.empty()) {
        std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
        state.counters["median_us"] = times[times.size() / 2] * 1e6;
    }
}
BENCHMARK(BM_HandOffToWaitingWorker)->UseManualTime();

// Round trip: handed off, run and seen finished by the caller.
void BM_HandOffAndRun(benchmark::State& state)
{
    std::atomic<bool> done{false};
    for (auto _ : state) {
        done.store(false);
        Platform::Dispatch::globalAsync([&done] { done.store(true, std::memory_order_release); });
        while (!done.load(std::memory_order_acquire)) {}
    }
    Platform::Dispatch::waitForGlobalQueue();
}
BENCHMARK(BM_HandOffAndRun);

} // namespace
