#include "Utilities/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {

namespace {

constexpr qsizetype temporarySuffixLength = 6;
// As many links as the kernel follows before it gives up.
constexpr int maximumLinkHops = 40;

struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString nameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool isTemporaryName(const QString& entry, const QString& name)
{
    if (entry.size() != name.size() + 1 + temporarySuffixLength || !entry.startsWith(name + QLatin1Char('.')))
        return false;
    for (qsizetype i = name.size() + 1; i < entry.size(); ++i) {
        const char16_t c = entry.at(i).unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return true;
}

QByteArray temporaryName(const QByteArray& name)
{
    QByteArray suffix(temporarySuffixLength, 'a');
    for (char& c : suffix) {
        const int n = static_cast<int>(QRandomGenerator::global()->bounded(52));
        c = static_cast<char>(n < 26 ? 'a' + n : 'A' + n - 26);
    }
    return name + '.' + suffix;
}

// The kernel's rule for following links (fs.protected_symlinks), applied whether or not this
// system enforces it: in a folder anybody may write to and only owners may delete from, a link
// is followed only when its owner is the follower or the folder's owner.
bool mayFollow(const struct stat& link, const struct stat& folder)
{
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// The file a write of `path` lands in: `path` itself, or the end of its chain of links.
Result<QString, FileError> writeTarget(const QString& path)
{
    QString current = QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
    for (int hop = 0; hop < maximumLinkHops; ++hop) {
        struct stat link {};
        if (::lstat(QFile::encodeName(current).constData(), &link) != 0)
            return errno == ENOENT ? Result<QString, FileError>(current) : FileError::fromErrno(path, errno);
        if (!S_ISLNK(link.st_mode))
            return current;
        const QString folder = folderOf(current);
        struct stat folderInfo {};
        if (::stat(QFile::encodeName(folder).constData(), &folderInfo) != 0)
            return FileError::fromErrno(path, errno);
        if (!mayFollow(link, folderInfo))
            return FileError::fromErrno(path, EACCES);
        char target[PATH_MAX];
        const ssize_t length = ::readlink(QFile::encodeName(current).constData(), target, sizeof target);
        if (length < 0)
            return FileError::fromErrno(path, errno);
        if (length == static_cast<ssize_t>(sizeof target))
            return FileError::fromErrno(path, ENAMETOOLONG);
        const QString next = QFile::decodeName(QByteArray(target, length));
        current = next.startsWith(QLatin1Char('/')) ? next : folder + QLatin1Char('/') + next;
    }
    return FileError::fromErrno(path, ELOOP);
}

Result<Done, FileError> createFolder(const QString& path, const QString& folder)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (error)
        return FileError::fromErrno(path, error.value());
    return Done{};
}

// Writes as write() does; a file made new ends with `newFileMode` when one is given.
Result<Done, FileError> writeWithMode(const QString& path, const QByteArray& bytes, std::optional<mode_t> newFileMode)
{
    const Result<QString, FileError> target = writeTarget(path);
    if (!target)
        return target.error();
    const QString folder = folderOf(*target);
    const QByteArray name = QFile::encodeName(nameOf(*target));
    if (const Result<Done, FileError> created = createFolder(path, folder); !created)
        return created.error();

    // Everything below names files relative to the folder, so it cannot move under the write.
    const Descriptor dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0)
        return FileError::fromErrno(path, errno);
    struct stat existing {};
    const bool replacing = ::fstatat(dir.fd, name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(existing.st_mode);
    const std::optional<mode_t> mode = replacing ? std::optional<mode_t>(existing.st_mode & 0777) : newFileMode;

    QByteArray temporary;
    Descriptor file;
    for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
        temporary = temporaryName(name);
        // A file that takes given permissions is made this user's alone until it has them: one
        // opened in between by anybody else would let them read all that is written to it.
        file.fd = ::openat(dir.fd, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           mode ? 0600 : 0666);
        if (file.fd < 0 && errno != EEXIST)
            return FileError::fromErrno(path, errno);
    }
    if (file.fd < 0)
        return FileError::fromErrno(path, EEXIST);
    // Held until the file is gone under its temporary name: the start-up sweep skips it.
    ::flock(file.fd, LOCK_EX | LOCK_NB);

    const auto fail = [&](int code) {
        ::unlinkat(dir.fd, temporary.constData(), 0);
        return FileError::fromErrno(path, code);
    };
    if (mode && ::fchmod(file.fd, *mode) != 0)
        return fail(errno);
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(file.fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(errno);
        written += n;
    }
    // The content reaches the disk before the name does, or a crash could leave an empty file
    // under the name. A file system that cannot sync says EINVAL; nothing is lost by going on.
    if (::fdatasync(file.fd) != 0 && errno != EINVAL)
        return fail(errno);
    // The folder is not synced after the rename: a power cut may then bring back the previous
    // file, whole, which costs far less than a sync of the folder on every save.
    if (::renameat(dir.fd, temporary.constData(), dir.fd, name.constData()) != 0)
        return fail(errno);
    return Done{};
}

} // namespace

Result<Done, FileError> write(const QString& path, const QByteArray& bytes)
{
    return writeWithMode(path, bytes, std::nullopt);
}

Result<Done, FileError> writeCopy(const QString& path, const QByteArray& bytes, const QString& original)
{
    struct stat info {};
    const bool known = ::stat(QFile::encodeName(original).constData(), &info) == 0 && S_ISREG(info.st_mode);
    return writeWithMode(path, bytes, known ? std::optional<mode_t>(info.st_mode & 0777) : std::nullopt);
}

int removeStaleTemporaries(const QString& path, std::chrono::seconds minimumAge)
{
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
    const QString folder = folderOf(absolute);
    const QString name = nameOf(absolute);
    const Descriptor dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0)
        return 0;
    const std::time_t newest = std::time(nullptr) - static_cast<std::time_t>(minimumAge.count());
    int removed = 0;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (!isTemporaryName(entry, name))
            continue;
        const QByteArray native = QFile::encodeName(entry);
        struct stat info {};
        if (::fstatat(dir.fd, native.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)
            || info.st_uid != ::geteuid() || info.st_mtime > newest)
            continue;
        // A write that is still going holds its file locked; a file held is never stale.
        const Descriptor file(::openat(dir.fd, native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        if (file.fd < 0 || ::fstat(file.fd, &opened) != 0 || opened.st_ino != info.st_ino || opened.st_dev != info.st_dev)
            continue;
        if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0)
            continue;
        if (::unlinkat(dir.fd, native.constData(), 0) == 0)
            ++removed;
    }
    return removed;
}

} // namespace AtomicFile
