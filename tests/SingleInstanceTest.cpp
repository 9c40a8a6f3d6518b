#include "SingleInstance.h"

#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

using Claim = SingleInstance::Claim;
using namespace std::chrono_literals;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A later start's claim, made on a thread of its own while this one answers as the running
// copy does, from its event loop.
Claim claimWhileAnswering(const QString& folder)
{
    std::future<Claim> later = std::async(std::launch::async, [folder] { return SingleInstance(folder, 5s).claim(); });
    while (later.wait_for(0ms) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return later.get();
}

} // namespace

// A copy runs for days: however old its lock, a later start hands over to it rather than
// taking the folder.
TEST(SingleInstance, AnOldLockOfARunningCopyIsNotTakenOver)
{
    QTemporaryDir dir;
    SingleInstance running(dir.path());
    ASSERT_EQ(running.claim(), Claim::running);
    QSignalSpy shown(&running, &SingleInstance::showRequested);
    QFile lock(SingleInstance::lockFilePath(dir.path()));
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    lock.close();
    const QByteArray lockBefore = contents(lock.fileName());

    EXPECT_EQ(claimWhileAnswering(dir.path()), Claim::handedOver);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(contents(lock.fileName()), lockBefore);
}

// A live process holds the lock but nobody answers: the later start leaves the lock alone and
// says so, instead of running beside that process.
TEST(SingleInstance, ALiveOwnerThatDoesNotAnswerIsLeftAlone)
{
    QTemporaryDir dir;
    QLockFile held(SingleInstance::lockFilePath(dir.path()));
    ASSERT_TRUE(held.tryLock(0));
    const QByteArray lockBefore = contents(SingleInstance::lockFilePath(dir.path()));
    LogCapture log;

    EXPECT_EQ(SingleInstance(dir.path(), 300ms).claim(), Claim::unreachable);
    EXPECT_EQ(contents(SingleInstance::lockFilePath(dir.path())), lockBefore);
    EXPECT_TRUE(log.contains(QStringLiteral("No se pudo avisar a la copia de Quillmarsh en marcha (pid %1)")
                                 .arg(QCoreApplication::applicationPid())));
}

// The login item and a terminal may spell the folder differently; the lock file is the same
// file either way, and so must the socket be.
TEST(SingleInstance, EverySpellingOfTheFolderMeetsAtOneSocket)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("quillmarsh"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
    ASSERT_TRUE(QFile::link(folder, dir.filePath(QStringLiteral("link"))));
    const QString name = SingleInstance::serverName(folder);
    for (const QString& spelling : {folder + QStringLiteral("/"), folder + QStringLiteral("/./"),
                                    folder + QStringLiteral("/sub/.."), dir.filePath(QStringLiteral("link"))}) {
        EXPECT_EQ(SingleInstance::serverName(spelling), name) << spelling.toStdString();
    }
    EXPECT_NE(SingleInstance::serverName(folder + QStringLiteral("/sub")), name);
}
