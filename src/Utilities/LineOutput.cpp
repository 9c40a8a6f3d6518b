#include "Utilities/LineOutput.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

LineOutput::LineOutput(int fd) : m_fd(fd)
{
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return;
    if (S_ISSOCK(status.st_mode)) {
        m_isSocket = true;
    } else if (S_ISFIFO(status.st_mode)) {
        // Opening the pipe again gives a description of our own, made non-blocking without
        // touching the one the parent shares. Without it the writes may wait for room.
        char path[32];
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
        const int own = ::open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (own >= 0) {
            m_fd = own;
            m_ownsFd = true;
        }
    }
}

LineOutput::~LineOutput()
{
    if (m_ownsFd)
        ::close(m_fd);
}

bool LineOutput::write(std::string_view line) const
{
    char newline = '\n';
    iovec parts[2] = {{const_cast<char*>(line.data()), line.size()}, {&newline, 1}};
    iovec* next = parts;
    int count = 2;
    while (count > 0) {
        ssize_t written;
        if (m_isSocket) {
            msghdr message = {};
            message.msg_iov = next;
            message.msg_iovlen = static_cast<size_t>(count);
            written = ::sendmsg(m_fd, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
        } else {
            written = ::writev(m_fd, next, count);
        }
        if (written < 0 && errno == EINTR)
            continue;
        // No room (EAGAIN), no reader (EPIPE) or any other failure: the rest of the line goes.
        if (written <= 0)
            return false;
        auto done = static_cast<size_t>(written);
        while (count > 0 && done >= next->iov_len) {
            done -= next->iov_len;
            ++next;
            --count;
        }
        if (count > 0) {
            next->iov_base = static_cast<char*>(next->iov_base) + done;
            next->iov_len -= done;
        }
    }
    return true;
}
