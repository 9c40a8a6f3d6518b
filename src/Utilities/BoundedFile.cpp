#include "Utilities/BoundedFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BoundedFile {

namespace {

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

Result<QByteArray, FileError> read(const QString& path, qint64 maximumBytes)
{
    const QByteArray native = QFile::encodeName(path);
    // Look first, so that a device is never opened at all (opening some has effects)...
    struct stat info {};
    if (::stat(native.constData(), &info) != 0)
        return FileError::fromErrno(path, errno);
    if (!S_ISREG(info.st_mode))
        return FileError::notRegularFile(path);

    // ...and look again at what was opened: the name may have been swapped in between. Not
    // blocking, so a FIFO swapped in opens at once instead of waiting for a writer.
    const Descriptor file{::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0)
        return FileError::fromErrno(path, errno);
    if (::fstat(file.fd, &info) != 0)
        return FileError::fromErrno(path, errno);
    if (!S_ISREG(info.st_mode))
        return FileError::notRegularFile(path);
    if (info.st_size > maximumBytes)
        return FileError::tooLarge(path, maximumBytes);

    // Up to one byte past the limit, to notice a file that grew after the check.
    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(info.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > maximumBytes)
                return FileError::tooLarge(path, maximumBytes);
            bytes.resize(static_cast<qsizetype>(std::min<qint64>(maximumBytes + 1, bytes.size() * 2)));
        }
        const ssize_t n = ::read(file.fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FileError::fromErrno(path, errno);
        if (n == 0)
            break;
        filled += n;
    }
    if (filled > maximumBytes)
        return FileError::tooLarge(path, maximumBytes);
    bytes.truncate(filled);
    return bytes;
}

} // namespace BoundedFile
