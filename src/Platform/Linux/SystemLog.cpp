#include "Platform/SystemLog.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <paths.h>
#include <syslog.h>
#include <unistd.h>

namespace Platform::SystemLog {
namespace {

int priorityFor(SystemLogType type)
{
    using Type = SystemLogType;
    switch (type) {
    case Type::Debug: return LOG_DEBUG;
    case Type::Info: return LOG_INFO;
    case Type::Default: return LOG_NOTICE;
    case Type::Error: return LOG_ERR;
    }
    return LOG_NOTICE;
}

void openOnce()
{
    // openlog keeps the identifier pointer, so it must outlive every call. Connecting at
    // once keeps one connection to the daemon, so an entry is one send.
    static const bool opened = [] {
        openlog("app.quillmarsh.App", LOG_PID | LOG_NDELAY, LOG_USER);
        return true;
    }();
    (void)opened;
}

// With no daemon, syslog() makes a socket and tries to connect at every entry, which would
// put several system calls on every line of the event path. Look for the daemon's socket at
// most once a second instead (the coarse clock needs no system call) and drop entries while
// it is missing.
bool daemonListening()
{
    static std::atomic<std::int64_t> nextLookMs{INT64_MIN};
    static std::atomic<bool> present{false};
    std::timespec now;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    const std::int64_t ms = static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
    if (ms >= nextLookMs.load(std::memory_order_relaxed)) {
        nextLookMs.store(ms + 1000, std::memory_order_relaxed);
        present.store(::access(_PATH_LOG, W_OK) == 0, std::memory_order_relaxed);
    }
    return present.load(std::memory_order_relaxed);
}

} // namespace

void write(SystemLogType type, std::string_view line)
{
    if (!daemonListening())
        return;
    openOnce();
    syslog(priorityFor(type), "%.*s", static_cast<int>(line.size()), line.data());
}

} // namespace Platform::SystemLog
