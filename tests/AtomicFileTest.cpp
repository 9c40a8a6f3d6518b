#include "Utilities/AtomicFile.h"
#include "Utilities/BoundedFile.h"

#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(AtomicFile, WritesTheWholeContentCreatingTheFolderAndKeepingPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a/b/archivo.json"));
    ASSERT_TRUE(AtomicFile::write(path, "primero"));
    EXPECT_EQ(readBytes(path), QByteArray("primero"));

    ::chmod(QFile::encodeName(path).constData(), 0600);
    ASSERT_TRUE(AtomicFile::write(path, "segundo, más largo"));
    EXPECT_EQ(readBytes(path), QByteArray("segundo, más largo"));
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(entries(dir.filePath(QStringLiteral("a/b"))), QStringList{QStringLiteral("archivo.json")});
}

// A copy of a private file must not land readable by everybody; a file it replaces is the
// user's and keeps its permissions, looser or not.
TEST(AtomicFile, ANewCopyTakesThePermissionsOfItsOriginal)
{
    const UsualUmask umask;
    struct Case {
        const char* what;
        mode_t original; // 0: no original
        mode_t existing; // 0: no file at the path yet
        mode_t expected;
    };
    const Case cases[] = {
        {"private original", 0600, 0, 0600},
        {"original shared with the group", 0640, 0, 0640},
        {"existing file", 0600, 0644, 0644},
        {"existing private file", 0644, 0600, 0600},
        {"no original", 0, 0, 0644},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString original = dir.filePath(QStringLiteral("defaults.json"));
        const QString copy = dir.filePath(QStringLiteral("copia/defaults.json.copia"));
        if (c.original) {
            writeBytes(original, "original");
            ::chmod(QFile::encodeName(original).constData(), c.original);
        }
        if (c.existing) {
            QDir().mkpath(dir.filePath(QStringLiteral("copia")));
            writeBytes(copy, "anterior");
            ::chmod(QFile::encodeName(copy).constData(), c.existing);
        }
        ASSERT_TRUE(AtomicFile::writeCopy(copy, "copia", original)) << c.what;
        EXPECT_EQ(readBytes(copy), QByteArray("copia")) << c.what;
        EXPECT_EQ(modeOf(copy), c.expected) << c.what;
        if (c.original) {
            EXPECT_EQ(modeOf(original), c.original) << c.what;
        }
    }
}

TEST(AtomicFile, FailureGivesTheFileSystemsErrorAndLeavesTheOldFileAndNoTemporary)
{
    struct Case {
        const char* what;
        std::function<QString(const QString&)> prepare; // returns the path to write
        int code;
    };
    const Case cases[] = {
        {"folder is a file", [](const QString& dir) {
             writeBytes(dir + QStringLiteral("/carpeta"), "x");
             return dir + QStringLiteral("/carpeta/archivo.json");
         }, ENOTDIR},
        {"target is a folder", [](const QString& dir) {
             QDir().mkpath(dir + QStringLiteral("/archivo.json"));
             return dir + QStringLiteral("/archivo.json");
         }, EISDIR},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = c.prepare(dir.path());
        const QStringList before = entries(dir.path());
        const Result<Done, FileError> written = AtomicFile::write(path, "nuevo");
        ASSERT_FALSE(written) << c.what;
        EXPECT_EQ(written.error().kind(), FileError::Kind::system) << c.what;
        EXPECT_EQ(written.error().code(), c.code) << c.what;
        EXPECT_EQ(written.error().description(), qt_error_string(c.code)) << c.what;
        EXPECT_EQ(entries(dir.path()), before) << c.what;
    }
}

// The kernel's protected-links rule: in a folder anybody may write to and only owners may
// delete from, a link is followed only when the follower or the folder's owner owns it.
TEST(AtomicFile, LinksAreFollowedOnlyWhereTheKernelWouldFollowThem)
{
    const uid_t me = ::geteuid();
    const uid_t stranger = me == 65534 ? 65533 : 65534;
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link in a shared sticky folder", 01777, me, stranger, false},
        {"own link in a shared sticky folder", 01777, me, me, true},
        {"link of the shared folder's owner", 01777, stranger, stranger, true},
        {"another user's link, folder not sticky", 0777, me, stranger, true},
        {"another user's link, sticky folder not world-writable", 01775, me, stranger, true},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        const QString shared = dir.filePath(QStringLiteral("compartida"));
        const QString victim = dir.filePath(QStringLiteral("victima.json"));
        const QString link = shared + QStringLiteral("/copia.json");
        ASSERT_TRUE(QDir().mkpath(shared));
        writeBytes(victim, "mío");
        ASSERT_TRUE(QFile::link(victim, link));
        if (::lchown(QFile::encodeName(link).constData(), c.linkOwner, c.linkOwner) != 0
            || ::chown(QFile::encodeName(shared).constData(), c.folderOwner, c.folderOwner) != 0)
            GTEST_SKIP() << "giving a file to another user needs root";
        ::chmod(QFile::encodeName(shared).constData(), c.folderMode);

        const Result<Done, FileError> written = AtomicFile::write(link, "nuevo");
        EXPECT_EQ(written.ok(), c.followed) << c.what;
        EXPECT_EQ(readBytes(victim), c.followed ? QByteArray("nuevo") : QByteArray("mío")) << c.what;
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << c.what;
        if (!c.followed) {
            EXPECT_EQ(written.error().code(), EACCES) << c.what;
        }
        EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("compartida"), QStringLiteral("victima.json")})) << c.what;
    }
}

TEST(BoundedFile, ReadsOnlyRegularFilesUpToTheLimit)
{
    QTemporaryDir dir;
    const qint64 limit = 1000;
    const QString exact = dir.filePath(QStringLiteral("exacto"));
    writeBytes(exact, QByteArray(limit, 'a'));
    const QString over = dir.filePath(QStringLiteral("grande"));
    writeBytes(over, QByteArray(limit + 1, 'a'));
    const QString link = dir.filePath(QStringLiteral("enlace"));
    ASSERT_TRUE(QFile::link(exact, link));
    const QString fifo = dir.filePath(QStringLiteral("tuberia"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    struct Case {
        QString path;
        std::optional<FileError::Kind> failure;
        bool missing;
    };
    const Case cases[] = {
        {exact, std::nullopt, false},
        {link, std::nullopt, false},
        {over, FileError::Kind::tooLarge, false},
        {fifo, FileError::Kind::notRegularFile, false},
        {QStringLiteral("/dev/zero"), FileError::Kind::notRegularFile, false},
        {dir.path(), FileError::Kind::notRegularFile, false},
        {dir.filePath(QStringLiteral("no-existe")), FileError::Kind::system, true},
        {exact + QStringLiteral("/dentro"), FileError::Kind::system, true},
    };
    for (const Case& c : cases) {
        const Result<QByteArray, FileError> read = BoundedFile::read(c.path, limit);
        ASSERT_EQ(read.ok(), !c.failure) << c.path.toStdString();
        if (read) {
            EXPECT_EQ(read.value(), QByteArray(limit, 'a'));
            continue;
        }
        EXPECT_EQ(read.error().kind(), *c.failure) << c.path.toStdString();
        EXPECT_EQ(read.error().isMissing(), c.missing) << c.path.toStdString();
        EXPECT_FALSE(read.error().description().isEmpty());
    }
}

} // namespace
