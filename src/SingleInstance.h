#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>

class QLocalServer;
class QLocalSocket;

// One running copy per settings folder: two copies over one defaults file would each keep
// their own profiles in memory, and the last to write would drop the other's.
//
// The copy that runs holds a lock file in the folder, and listens on a local socket named
// after the folder. A later start finds the lock held by a live process, asks that copy to
// show its window and waits for its answer; it has then loaded and written nothing. A lock
// whose process is gone (a crash, a kill) is stale and taken over; a lock's age alone never
// makes it stale, since a copy runs for days.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        // This copy is the one that runs. Also when the folder cannot be locked at all (it
        // cannot be written either, then), so a broken folder never keeps the program away.
        running,
        // The running copy was asked to show its window and said it did.
        handedOver,
        // A live copy holds the lock but could not be reached, or did not answer in time.
        unreachable,
    };

    // `answerWait`: how long a later start waits for the running copy to listen and answer.
    explicit SingleInstance(const QString& settingsFolder, std::chrono::milliseconds answerWait = std::chrono::seconds(10),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the folder for this copy, or hands over to the copy that has it. Once only.
    Claim claim();

    static QString lockFilePath(const QString& settingsFolder);
    // The local socket's name: the same for every spelling of the folder's path.
    static QString serverName(const QString& settingsFolder);

Q_SIGNALS:
    // A later start asked this copy to show its window.
    void showRequested();

private:
    bool tryToLock();
    void listen();
    Claim handOver();
    // Sends the request over a connected socket and waits for the answer until `deadline`.
    bool askToShow(QLocalSocket& socket, std::chrono::steady_clock::time_point deadline);
    void answerPendingCopies();
    void answer(QLocalSocket* socket);

    QString m_folder;
    std::chrono::milliseconds m_answerWait;
    QLockFile m_lock;
    QLocalServer* m_server = nullptr;
};
