// One log line through the program's own outputs: standard output (/dev/null here) and the
// system log, whose daemon this machine may not run; and one entry to a daemon that listens.

#include "support/AllocationCounter.h"

#include "Platform/Linux/SystemLogSocket.h"
#include "Utilities/Logger.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>

#include <string>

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

// What the system-log half of a line costs where a daemon listens: a socket of our own
// stands in for /dev/log and is emptied outside the timing, so its queue never fills.
void BM_SystemLogEntryToListeningDaemon(benchmark::State& state)
{
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/log";
    const int daemon = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    bind(daemon, reinterpret_cast<const sockaddr*>(&address), sizeof address);

    Platform::SystemLogSocket systemLog(path, "app.quillmarsh.App");
    const std::string line = "[12:00:00.000] 🔍 DEBUG [EventMonitorFilter.cpp:99] Evento botón 3 consumido en down (swallowed)";
    int sent = 0;
    char buffer[512];
    for (auto _ : state) {
        if (!systemLog.send(LOG_USER | LOG_DEBUG, line))
            state.SkipWithError("the entry was dropped");
        if (++sent == 8) {
            state.PauseTiming();
            while (recv(daemon, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {}
            sent = 0;
            state.ResumeTiming();
        }
    }
    close(daemon);
}
BENCHMARK(BM_SystemLogEntryToListeningDaemon);

} // namespace
