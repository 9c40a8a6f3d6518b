#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace Platform {

// A sysfs folder read with plain system calls: the status poll reads these on the main thread
// every few seconds, so a read costs an open, a read and a close and nothing else.
class SysfsFolder {
public:
    explicit SysfsFolder(const QString& path) : m_fd(::open(path.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~SysfsFolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SysfsFolder(const SysfsFolder&) = delete;
    SysfsFolder& operator=(const SysfsFolder&) = delete;

    bool isOpen() const { return m_fd >= 0; }

    // The names of the entries, sorted, without "." and "..".
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        const int fd = m_fd >= 0 ? ::dup(m_fd) : -1;
        DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
        if (!dir) {
            if (fd >= 0)
                ::close(fd);
            return names;
        }
        ::rewinddir(dir);
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
        std::sort(names.begin(), names.end());
        return names;
    }

    // The attribute at `relative` (such as "BAT0/capacity"): its first bytes, enough for any
    // one-line attribute; none when it cannot be opened or read.
    std::optional<QByteArray> read(const std::string& relative) const
    {
        if (m_fd < 0)
            return std::nullopt;
        const int fd = ::openat(m_fd, relative.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return std::nullopt;
        char buffer[64];
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        ::close(fd);
        if (count < 0)
            return std::nullopt;
        return QByteArray(buffer, int(count));
    }

private:
    int m_fd;
};

} // namespace Platform
