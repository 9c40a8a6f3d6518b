// One log line through the program's own outputs: standard output (/dev/null here) and the
// system log, whose daemon this machine may not run.

#include "support/AllocationCounter.h"

#include "Utilities/Logger.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LogLine(benchmark::State& state)
{
    const QString message = QStringLiteral("Evento botón 3 consumido en down (swallowed)");
    AppLogger.debug(message); // the thread's buffer and time offset, once
    const auto before = AllocationCounter::count();
    for (auto _ : state)
        AppLogger.debug(message);
    QUILLMARSH_REPORT_ALLOCATIONS(state, before);
}
BENCHMARK(BM_LogLine);

} // namespace
