#pragma once

#include <cstdint>

// Heap allocations (operator new and malloc alike) made in this process since it started.
namespace AllocationCounter {
std::uint64_t count();
} // namespace AllocationCounter

// Reports the allocations made per iteration of the enclosing benchmark loop.
#define QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore)                                          \
    (state).counters["allocs/op"] = benchmark::Counter(                                                   \
        static_cast<double>(AllocationCounter::count() - (allocationsBefore)), benchmark::Counter::kAvgIterations)
