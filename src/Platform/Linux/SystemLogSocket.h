#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

// A connection to the system log daemon's datagram socket (/dev/log), kept open for the
// life of the program. An entry is one datagram, "<priority>identifier[pid]: line", sent
// without waiting: one system call per entry, where the C library's syslog() asks for the
// pid and, with no daemon listening, makes a new socket and tries to connect at every entry.
// An entry the daemon's full queue cannot take is dropped. While no daemon listens entries
// are dropped too, and connecting is tried again at most once per retry interval; a daemon
// that went away is looked for again at the next entry. Any thread; it takes no lock.
// Defined in SystemLog.cpp, the Linux half of the system log.
class SystemLogSocket {
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<std::int64_t()>;
    static constexpr std::int64_t retryIntervalMs = 1000;

    SystemLogSocket(std::string path, std::string_view identifier, Clock clock = coarseMonotonicMs);
    ~SystemLogSocket();

    SystemLogSocket(const SystemLogSocket&) = delete;
    SystemLogSocket& operator=(const SystemLogSocket&) = delete;

    // `priority` is the facility and level together, as for syslog(). False when dropped.
    bool send(int priority, std::string_view line);

    // The kernel's coarse monotonic clock, read without a system call.
    static std::int64_t coarseMonotonicMs();

private:
    bool reconnect();

    const std::string m_path;
    std::string m_header; // "identifier[pid]: "
    const Clock m_clock;
    int m_fd = -1;
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_connecting{false};
    std::atomic<std::int64_t> m_nextAttemptMs;
};

} // namespace Platform
