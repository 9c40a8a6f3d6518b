#include "Platform/UserDefaults.h"

#include "support/FileModes.h"
#include "support/LogCapture.h"
#include "support/OrdinaryUserFiles.h"
#include "support/TempDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(UserDefaults, KeepsValueKindsApartAcrossARestart)
{
    TempDefaults temp;
    UserDefaults& d = temp.defaults();
    d.set(QStringLiteral("number"), 1.5);
    d.set(QStringLiteral("flag"), true);
    d.set(QStringLiteral("text"), QStringLiteral("Español"));
    d.set(QStringLiteral("blob"), QByteArray("[{\"a\":1}]"));

    UserDefaults& again = temp.reopen();
    EXPECT_EQ(again.object(QStringLiteral("number")).number(), 1.5);
    EXPECT_EQ(again.object(QStringLiteral("flag")).boolean(), true);
    EXPECT_FALSE(again.object(QStringLiteral("flag")).isNumber());
    EXPECT_EQ(again.string(QStringLiteral("text")), QStringLiteral("Español"));
    EXPECT_EQ(again.data(QStringLiteral("blob")), QByteArray("[{\"a\":1}]"));
    EXPECT_FALSE(again.object(QStringLiteral("blob")).isString());
    EXPECT_TRUE(again.object(QStringLiteral("missing")).isAbsent());
}

// Each value keeps its own encoded line and the file is put together from them; whatever the
// keys and texts hold, the result must stay one readable JSON object.
TEST(UserDefaults, FileStaysOneJsonObjectWhateverTheKeysAndTextsHold)
{
    TempDefaults temp;
    UserDefaults& d = temp.defaults();
    const QString oddKey = QStringLiteral("clave \"rara\"\\\n");
    const QString oddText = QStringLiteral("texto \"con\" \\ y\tcontrol \x01 ñ");
    d.set(oddKey, oddText);
    d.set(QStringLiteral("n"), 0.1);
    d.set(QStringLiteral("big"), 1e300);
    d.set(QStringLiteral("blob"), QByteArray("\0\xff\"}", 4));
    d.remove(QStringLiteral("n"));

    const QJsonDocument file = QJsonDocument::fromJson(readAll(temp.filePath()));
    ASSERT_TRUE(file.isObject());
    EXPECT_EQ(file.object().keys(), (QStringList{QStringLiteral("big"), QStringLiteral("blob"), oddKey}));
    UserDefaults& again = temp.reopen();
    EXPECT_EQ(again.string(oddKey), oddText);
    EXPECT_EQ(again.object(QStringLiteral("big")).number(), 1e300);
    EXPECT_EQ(again.data(QStringLiteral("blob")), QByteArray("\0\xff\"}", 4));

    for (const QString& key : {QStringLiteral("big"), QStringLiteral("blob"), oddKey})
        again.remove(key);
    EXPECT_TRUE(QJsonDocument::fromJson(readAll(temp.filePath())).isObject());
    EXPECT_TRUE(temp.reopen().object(oddKey).isAbsent());
}

TEST(UserDefaults, BooleanAndNumberReadingsOfAnyValue)
{
    TempDefaults temp;
    UserDefaults& d = temp.defaults();
    struct Case {
        DefaultsValue value;
        bool asBool;
        double asDouble;
    };
    const Case cases[] = {
        {DefaultsValue(), false, 0.0},
        {DefaultsValue(true), true, 1.0},
        {DefaultsValue(false), false, 0.0},
        {DefaultsValue(0.0), false, 0.0},
        {DefaultsValue(2.5), true, 2.5},
        {DefaultsValue(QStringLiteral("YES")), true, 0.0},
        {DefaultsValue(QStringLiteral("no")), false, 0.0},
        {DefaultsValue(QStringLiteral("1.25")), true, 1.25},
        {DefaultsValue(QStringLiteral("abc")), false, 0.0},
        {DefaultsValue(QByteArray("1")), false, 0.0},
    };
    for (const Case& c : cases) {
        d.set(QStringLiteral("k"), c.value);
        EXPECT_EQ(d.boolValue(QStringLiteral("k")), c.asBool);
        EXPECT_DOUBLE_EQ(d.doubleValue(QStringLiteral("k")), c.asDouble);
    }
}

TEST(UserDefaults, EachChangeIsWrittenAndSignalledOnce)
{
    TempDefaults temp;
    UserDefaults& d = temp.defaults();
    QSignalSpy spy(&d, &UserDefaults::valueChanged);
    d.set(QStringLiteral("a"), 1);
    d.remove(QStringLiteral("a"));
    d.remove(QStringLiteral("a")); // nothing to remove: no write, no signal
    EXPECT_EQ(spy.count(), 2);
    EXPECT_TRUE(QFile::exists(temp.filePath()));
}

TEST(UserDefaults, NonFiniteNumbersAreRefused)
{
    TempDefaults temp;
    temp.defaults().set(QStringLiteral("x"), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(temp.defaults().object(QStringLiteral("x")).isAbsent());
}

TEST(UserDefaults, UnreadableFileIsMovedAsideNotOverwritten)
{
    TempDefaults temp;
    QDir().mkpath(QFileInfo(temp.filePath()).absolutePath());
    {
        QFile f(temp.filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{ truncated");
    }
    LogCapture capture;
    UserDefaults& d = temp.reopen();
    EXPECT_TRUE(d.object(QStringLiteral("anything")).isAbsent());
    EXPECT_TRUE(capture.contains(QStringLiteral("apartadas")));
    const QStringList aside = QFileInfo(temp.filePath()).dir().entryList({QStringLiteral("defaults.json.corrupt-*")});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QFileInfo(temp.filePath()).dir().filePath(aside.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("{ truncated"));
}

// The store written in place of an unreadable one that was set aside keeps that one's privacy.
TEST(UserDefaults, TheFileMadeInPlaceOfOneSetAsideKeepsItsPermissions)
{
    const UsualUmask umask;
    TempDefaults temp;
    QDir().mkpath(QFileInfo(temp.filePath()).absolutePath());
    {
        QFile f(temp.filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{ truncated");
    }
    ASSERT_TRUE(QFile::setPermissions(temp.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    UserDefaults& d = temp.reopen();
    d.set(QStringLiteral("key"), DefaultsValue(true));
    EXPECT_EQ(modeOf(temp.filePath()), mode_t(0600));
}

TEST(UserDefaults, FailedWriteIsLoggedAndKeepsTheValueInMemory)
{
    QTemporaryDir dir;
    // A regular file where the folder should be: every write must fail.
    QFile blocker(dir.filePath(QStringLiteral("quillmarsh")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LogCapture capture;
    UserDefaults d(dir.filePath(QStringLiteral("quillmarsh/defaults.json")));
    d.set(QStringLiteral("a"), 2);
    EXPECT_FALSE(d.lastWriteSucceeded());
    EXPECT_EQ(d.object(QStringLiteral("a")).number(), 2.0);
    EXPECT_TRUE(capture.contains(QStringLiteral("No se pudieron guardar las preferencias")));
}

// What the store absorbs it also publishes, for the program to tell the user: writes that
// begin to fail (once, until one succeeds again) and why.
TEST(UserDefaults, WritesThatBeginToFailAreAnnouncedOnceWithTheirReason)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("quillmarsh"));
    ASSERT_TRUE(QDir().mkpath(folder));
    UserDefaults d(folder + QStringLiteral("/defaults.json"));
    QSignalSpy failing(&d, &UserDefaults::writesFailing);
    d.set(QStringLiteral("a"), 1);
    EXPECT_FALSE(d.lastWriteError());

    ::chmod(QFile::encodeName(folder).constData(), 0555);
    {
        OrdinaryUserFiles identity;
        d.set(QStringLiteral("a"), 2);
        d.set(QStringLiteral("b"), 3);
    }
    EXPECT_EQ(failing.count(), 1);
    ASSERT_TRUE(d.lastWriteError());
    EXPECT_EQ(d.lastWriteError()->code(), EACCES);
    EXPECT_FALSE(d.lastWriteSucceeded());

    ::chmod(QFile::encodeName(folder).constData(), 0755);
    d.set(QStringLiteral("a"), 4);
    EXPECT_FALSE(d.lastWriteError()) << "a write that succeeds clears it";
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    {
        OrdinaryUserFiles identity;
        d.set(QStringLiteral("a"), 5);
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(failing.count(), 2) << "failing again after a success is a new failure";
}

TEST(UserDefaults, AFileSetAsideAtTheStartIsPublishedWithWhereItWent)
{
    TempDefaults temp;
    EXPECT_FALSE(temp.defaults().unusableFile());
    QDir().mkpath(QFileInfo(temp.filePath()).absolutePath());
    {
        QFile f(temp.filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{ truncated");
    }
    UserDefaults& d = temp.reopen();
    ASSERT_TRUE(d.unusableFile());
    EXPECT_EQ(d.unusableFile()->path, temp.filePath());
    EXPECT_FALSE(d.unusableFile()->reason.isEmpty());
    ASSERT_TRUE(d.unusableFile()->asidePath);
    QFile aside(*d.unusableFile()->asidePath);
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), QByteArray("{ truncated"));
}

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// A file the store cannot use is the user's: it goes aside before anything replaces it, and
// when even that fails the store runs from memory and never writes over it.
TEST(UserDefaults, FileItCannotUseIsMovedAsideElseNeverOverwritten)
{
    struct Case {
        const char* what;
        QByteArray contents;
        bool readable;
        // Too long a name leaves no room for the aside suffix, so the move fails.
        bool movable;
    };
    const Case cases[] = {
        {"write-only file", R"({"guardado": 1})", false, true},
        {"write-only file that cannot move", R"({"guardado": 1})", false, false},
        {"broken JSON that cannot move", "{ truncated", true, false},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("quillmarsh"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString name = c.movable ? QStringLiteral("defaults.json") : QString(235, QLatin1Char('d')) + QStringLiteral(".json");
        const QString path = folder + QLatin1Char('/') + name;
        writeBytes(path, c.contents);
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        ::chmod(QFile::encodeName(folder).constData(), 0777);
        ::chmod(QFile::encodeName(path).constData(), c.readable ? 0666 : 0200);

        LogCapture capture;
        {
            OrdinaryUserFiles identity;
            UserDefaults d(path);
            d.set(QStringLiteral("nuevo"), 2);
            EXPECT_EQ(d.object(QStringLiteral("nuevo")).number(), 2.0) << c.what;
            EXPECT_EQ(d.lastWriteSucceeded(), c.movable) << c.what;
            ASSERT_TRUE(d.unusableFile()) << c.what;
            EXPECT_EQ(d.unusableFile()->asidePath.has_value(), c.movable) << c.what;
        }
        ::chmod(QFile::encodeName(path).constData(), 0644);
        const QStringList aside = QDir(folder).entryList({name + QStringLiteral(".corrupt-*")});
        if (c.movable) {
            ASSERT_EQ(aside.size(), 1) << c.what;
            EXPECT_EQ(readAll(folder + QLatin1Char('/') + aside.first()), c.contents) << c.what;
            EXPECT_TRUE(capture.contains(QStringLiteral("apartadas"))) << c.what;
            EXPECT_EQ(UserDefaults(path).object(QStringLiteral("nuevo")).number(), 2.0) << c.what;
        } else {
            EXPECT_TRUE(aside.isEmpty()) << c.what;
            EXPECT_EQ(readAll(path), c.contents) << c.what;
            EXPECT_TRUE(capture.contains(QStringLiteral("solo en memoria"))) << c.what;
        }
    }
}

TEST(UserDefaults, ValuesOfKindsItDoesNotModelAreKeptVerbatim)
{
    TempDefaults temp;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(temp.filePath()).absolutePath()));
    const QByteArray list = R"([1, 2.50, {"b": 1, "a": 2}, 12345678901234567890])";
    const QByteArray nested = R"({"z": 1e2, "a": [true, "x\"}y"], "a": null})";
    writeBytes(temp.filePath(), QByteArray(R"({"list": )") + list + R"(, "nothing": null,
        "nested": )" + nested + R"(, "blob": {"data": "YWJj"}, "n": 1})");

    UserDefaults& d = temp.reopen();
    // Carried, not read: they read as absent as before.
    EXPECT_TRUE(d.object(QStringLiteral("list")).isAbsent());
    EXPECT_FALSE(d.contains(QStringLiteral("nothing")));
    EXPECT_EQ(d.data(QStringLiteral("blob")), QByteArray("abc"));
    d.set(QStringLiteral("otro"), true);
    for (int restart = 0; restart < 2; ++restart) {
        const QByteArray file = readAll(temp.filePath());
        EXPECT_TRUE(file.contains("\"list\": " + list)) << file.constData();
        EXPECT_TRUE(file.contains("\"nested\": " + nested)) << file.constData();
        EXPECT_TRUE(file.contains("\"nothing\": null")) << file.constData();
        EXPECT_TRUE(QJsonDocument::fromJson(file).isObject());
        temp.reopen().set(QStringLiteral("n"), 2);
    }

    // Setting or removing such a key replaces it like any other.
    UserDefaults& again = temp.reopen();
    again.set(QStringLiteral("list"), 3);
    again.remove(QStringLiteral("nested"));
    const QByteArray file = readAll(temp.filePath());
    EXPECT_FALSE(file.contains(list));
    EXPECT_FALSE(file.contains("\"nested\""));
    EXPECT_EQ(temp.reopen().object(QStringLiteral("list")).number(), 3.0);
}

TEST(UserDefaults, StaleTemporaryFilesOfAnInterruptedSaveAreRemovedAtStart)
{
    struct Case {
        const char* name;
        int ageMinutes;
        bool lockedByAWriter;
        bool removed;
    };
    const Case cases[] = {
        {"defaults.json.AbCdEf", 24 * 60, false, true},
        {"defaults.json.QwErTy", 2, false, false},     // may be another instance's save
        {"defaults.json.ZxCvBn", 24 * 60, true, false}, // a save in progress holds it
        {"defaults.json.Ab3dEf", 24 * 60, false, false},
        {"defaults.json.AbCd", 24 * 60, false, false},
        {"defaults.json.corrupt-20240101-000000-000", 24 * 60, false, false},
        {"otro.json.AbCdEf", 24 * 60, false, false},
    };
    TempDefaults temp;
    const QString folder = QFileInfo(temp.filePath()).absolutePath();
    temp.defaults().set(QStringLiteral("a"), 1);
    std::vector<int> locks;
    for (const Case& c : cases) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(c.name);
        writeBytes(path, "{");
        const QDateTime modified = QDateTime::currentDateTime().addSecs(-60 * c.ageMinutes);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        if (c.lockedByAWriter) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(fd, LOCK_EX), 0);
            locks.push_back(fd);
        }
    }

    UserDefaults& d = temp.reopen();
    EXPECT_EQ(d.object(QStringLiteral("a")).number(), 1.0);
    const QStringList left = folderEntries(folder);
    for (const Case& c : cases)
        EXPECT_EQ(left.contains(QLatin1String(c.name)), !c.removed) << c.name;
    for (int fd : locks)
        ::close(fd);
}

// Opening a FIFO for reading waits for a writer, and a device never ends: neither may stop
// the start, and neither is a file of the store's.
TEST(UserDefaults, SpecialFileAtThePathIsMovedAsideWithoutBlocking)
{
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
    };
    const Case cases[] = {
        {"FIFO", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
        {"link to /dev/zero", [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); }},
        {"folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
    };
    for (const Case& c : cases) {
        TempDefaults temp;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(temp.filePath()).absolutePath()));
        c.make(temp.filePath());
        LogCapture capture;
        UserDefaults& d = temp.reopen();
        EXPECT_TRUE(capture.contains(QStringLiteral("apartadas"))) << c.what;
        d.set(QStringLiteral("a"), 1);
        EXPECT_TRUE(d.lastWriteSucceeded()) << c.what;
        EXPECT_TRUE(QFileInfo(temp.filePath()).isFile()) << c.what;
        EXPECT_EQ(temp.reopen().object(QStringLiteral("a")).number(), 1.0) << c.what;
    }
}

TEST(UserDefaults, FileOverTheSizeLimitIsNeitherReadNorWritten)
{
    TempDefaults temp;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(temp.filePath()).absolutePath()));
    const qint64 limit = 64 * 1024 * 1024;
    writeBytes(temp.filePath(), "{\"a\": \"" + QByteArray(limit, 'x') + "\"}");
    LogCapture capture;
    UserDefaults& d = temp.reopen();
    EXPECT_TRUE(d.object(QStringLiteral("a")).isAbsent());
    EXPECT_TRUE(capture.contains(QStringLiteral("apartadas")));

    // A value that would make the file too large to read back is not written.
    d.set(QStringLiteral("small"), 1);
    ASSERT_TRUE(d.lastWriteSucceeded());
    const QByteArray before = readAll(temp.filePath());
    d.set(QStringLiteral("big"), QByteArray(limit / 4 * 3, 'y'));
    EXPECT_FALSE(d.lastWriteSucceeded());
    EXPECT_EQ(readAll(temp.filePath()), before);
    EXPECT_TRUE(capture.contains(QStringLiteral("No se pudieron guardar las preferencias")));
}

// Several keys that change together reach the file in one write: whoever reads the file at
// any moment sees all of them or none.
TEST(UserDefaults, ValuesSetTogetherAreWrittenOnceOrNotAtAll)
{
    TempDefaults temp;
    UserDefaults& d = temp.defaults();
    d.set(QStringLiteral("gone"), 2);
    std::vector<QString> signalled;
    bool batchWholeOnDisk = true;
    QObject::connect(&d, &UserDefaults::valueChanged, [&](const QString& key) {
        signalled.push_back(key);
        UserDefaults restarted(temp.filePath());
        batchWholeOnDisk = batchWholeOnDisk && restarted.string(QStringLiteral("a")) == QStringLiteral("uno")
            && restarted.object(QStringLiteral("b")).number() == 2.0 && !restarted.contains(QStringLiteral("gone"));
    });
    const Result<Done, FileError> written = d.setValues(
        {{QStringLiteral("a"), QStringLiteral("uno")}, {QStringLiteral("b"), 2}, {QStringLiteral("gone"), DefaultsValue()}, {QStringLiteral("a"), QStringLiteral("uno")}});
    ASSERT_TRUE(written);
    EXPECT_EQ(signalled, (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("gone")}));
    EXPECT_TRUE(batchWholeOnDisk);

    // A write that fails changes nothing, in memory either, and signals nothing.
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("quillmarsh")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    UserDefaults blocked(dir.filePath(QStringLiteral("quillmarsh/defaults.json")));
    blocked.set(QStringLiteral("x"), 1);
    QSignalSpy spy(&blocked, &UserDefaults::valueChanged);
    const Result<Done, FileError> failed = blocked.setValues({{QStringLiteral("x"), 2}, {QStringLiteral("y"), true}});
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind(), FileError::Kind::system);
    EXPECT_FALSE(failed.error().description().isEmpty());
    EXPECT_EQ(blocked.object(QStringLiteral("x")).number(), 1.0);
    EXPECT_FALSE(blocked.contains(QStringLiteral("y")));
    EXPECT_EQ(spy.count(), 0);
}

// A batch writes the file once, when the outermost batch ends; the values and their signals
// come at once, and setValues inside it still writes everything, the held-back changes too.
TEST(UserDefaults, ABatchWritesTheFileOnceWhenItEnds)
{
    TempDefaults temp;
    UserDefaults& d = temp.defaults();
    d.set(QStringLiteral("before"), 1);
    const QByteArray onDisk = readAll(temp.filePath());
    QSignalSpy spy(&d, &UserDefaults::valueChanged);
    {
        const UserDefaults::Batch outer(d);
        d.set(QStringLiteral("a"), 2);
        {
            const UserDefaults::Batch inner(d);
            d.set(QStringLiteral("b"), true);
            d.remove(QStringLiteral("before"));
        }
        EXPECT_EQ(d.object(QStringLiteral("a")).number(), 2.0);
        EXPECT_EQ(spy.count(), 3);
        EXPECT_EQ(readAll(temp.filePath()), onDisk) << "written before the outermost batch ended";
    }
    UserDefaults& restarted = temp.reopen();
    EXPECT_EQ(restarted.object(QStringLiteral("a")).number(), 2.0);
    EXPECT_TRUE(restarted.boolValue(QStringLiteral("b")));
    EXPECT_FALSE(restarted.contains(QStringLiteral("before")));

    {
        const UserDefaults::Batch batch(restarted);
        restarted.set(QStringLiteral("held"), QStringLiteral("back"));
        ASSERT_TRUE(restarted.setValues({{QStringLiteral("now"), 3}}));
        UserDefaults reader(temp.filePath());
        EXPECT_EQ(reader.string(QStringLiteral("held")), QStringLiteral("back"));
        EXPECT_EQ(reader.object(QStringLiteral("now")).number(), 3.0);
    }
}
