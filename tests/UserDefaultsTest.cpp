#include "Platform/UserDefaults.h"

#include "support/LogCapture.h"
#include "support/TempDefaults.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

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
