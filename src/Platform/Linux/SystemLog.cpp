#include "Platform/SystemLog.h"

#include "Platform/Linux/SystemLogSocket.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <sys/socket.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>

namespace Platform {

SystemLogSocket::SystemLogSocket(std::string path, std::string_view identifier, Clock clock)
    : m_path(std::move(path))
    , m_clock(std::move(clock))
    , m_nextAttemptMs(std::numeric_limits<std::int64_t>::min())
{
    m_header.append(identifier);
    m_header.push_back('[');
    m_header.append(std::to_string(::getpid()));
    m_header.append("]: ");
    m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
}

SystemLogSocket::~SystemLogSocket()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::int64_t SystemLogSocket::coarseMonotonicMs()
{
    std::timespec now;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// One thread at a time tries; the others drop their entry meanwhile rather than wait.
bool SystemLogSocket::reconnect()
{
    if (m_fd < 0 || m_clock() < m_nextAttemptMs.load(std::memory_order_relaxed))
        return false;
    if (m_connecting.exchange(true, std::memory_order_acquire))
        return false;
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, m_path.c_str(), sizeof address.sun_path - 1);
    // A datagram socket may be connected again, so the one socket serves for good.
    const bool connected = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (!connected)
        m_nextAttemptMs.store(m_clock() + retryIntervalMs, std::memory_order_relaxed);
    m_connected.store(connected, std::memory_order_release);
    m_connecting.store(false, std::memory_order_release);
    return connected;
}

bool SystemLogSocket::send(int priority, std::string_view line)
{
    if (!m_connected.load(std::memory_order_acquire) && !reconnect())
        return false;

    char number[16];
    int digits = 0;
    char reversed[12];
    unsigned value = static_cast<unsigned>(priority);
    do {
        reversed[digits++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && digits < 11);
    int length = 0;
    number[length++] = '<';
    while (digits > 0)
        number[length++] = reversed[--digits];
    number[length++] = '>';

    iovec parts[3] = {{number, static_cast<size_t>(length)},
                      {const_cast<char*>(m_header.data()), m_header.size()},
                      {const_cast<char*>(line.data()), line.size()}};
    msghdr message = {};
    message.msg_iov = parts;
    message.msg_iovlen = 3;
    while (::sendmsg(m_fd, &message, MSG_DONTWAIT | MSG_NOSIGNAL) < 0) {
        if (errno == EINTR)
            continue;
        // The daemon went away or was restarted: look for it at the next entry.
        if (errno == ECONNREFUSED || errno == ENOTCONN || errno == ENOENT) {
            m_nextAttemptMs.store(std::numeric_limits<std::int64_t>::min(), std::memory_order_relaxed);
            m_connected.store(false, std::memory_order_release);
        }
        return false; // EAGAIN: its queue is full; EMSGSIZE and the rest: this entry only
    }
    return true;
}


namespace SystemLog {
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

} // namespace

void write(SystemLogType type, std::string_view line)
{
    static SystemLogSocket systemLog("/dev/log", "app.quillmarsh.App");
    systemLog.send(LOG_USER | priorityFor(type), line);
}

} // namespace SystemLog
} // namespace Platform
