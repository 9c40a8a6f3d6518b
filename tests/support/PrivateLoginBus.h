#pragma once

#include "support/PrivateBusDaemon.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>

// What the session lock asks of logind's manager: the object of a session by its id. It knows
// one session until told otherwise, and may hold its answer until released.
class StandInLoginManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    static inline const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/_32");

    std::atomic<bool> knowsSession{true};
    // Set: each answer waits until the future is ready (ten seconds at most).
    std::shared_future<void> holdAnswers;

    QStringList sessionsAskedFor() const
    {
        const std::lock_guard lock(m_mutex);
        return m_asked;
    }
    void clearAsked()
    {
        const std::lock_guard lock(m_mutex);
        m_asked.clear();
    }

public Q_SLOTS:
    QDBusObjectPath GetSession(const QString& id)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_asked.append(id);
        }
        if (holdAnswers.valid())
            holdAnswers.wait_for(std::chrono::seconds(10));
        if (!knowsSession) {
            sendErrorReply(QStringLiteral("org.freedesktop.login1.NoSuchSession"), QStringLiteral("No session '%1' known").arg(id));
            return {};
        }
        return QDBusObjectPath(kSessionPath);
    }

    // Not logind's: answered after every call made before it, for the test to know they are over.
    void Settle() {}

private:
    mutable std::mutex m_mutex;
    QStringList m_asked;
};

// A session's Lock, which locks until told to refuse.
class StandInLoginSession : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
public:
    std::atomic<bool> refuses{false};
    // Locks asked for, refused ones included.
    std::atomic<int> lockCalls{0};

public Q_SLOTS:
    void Lock()
    {
        ++lockCalls;
        if (refuses)
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Permission denied"));
    }
};

// A system bus of the test's own, made this process's system bus at construction (before
// anything of the process has used one), with a stand-in logind on a connection and thread of
// its own. The stand-in's objects are always there; its name is owned only while present.
class PrivateLoginBus {
public:
    PrivateLoginBus()
    {
        if (!isRunning())
            return;
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_daemon.address().toUtf8());
        m_thread.start();
        m_manager.moveToThread(&m_thread);
        m_session.moveToThread(&m_thread);
        QDBusConnection connection = QDBusConnection::connectToBus(m_daemon.address(), kConnection);
        connection.registerObject(QStringLiteral("/org/freedesktop/login1"), &m_manager, QDBusConnection::ExportAllSlots);
        connection.registerObject(StandInLoginManager::kSessionPath, &m_session, QDBusConnection::ExportAllSlots);
    }

    ~PrivateLoginBus()
    {
        if (!isRunning())
            return;
        QDBusConnection::disconnectFromBus(kConnection);
        m_thread.quit();
        m_thread.wait();
    }

    PrivateLoginBus(const PrivateLoginBus&) = delete;
    PrivateLoginBus& operator=(const PrivateLoginBus&) = delete;

    // False where no dbus-daemon could be started.
    bool isRunning() const { return !m_daemon.address().isEmpty(); }

    void setPresent(bool present)
    {
        QDBusConnection connection(kConnection);
        if (present)
            connection.registerService(kService);
        else
            connection.unregisterService(kService);
    }

    StandInLoginManager& manager() { return m_manager; }
    StandInLoginSession& session() { return m_session; }

    // Present, knowing its session, locking, answering at once, and asked nothing yet.
    void reset()
    {
        setPresent(true);
        m_manager.knowsSession = true;
        m_manager.holdAnswers = {};
        m_manager.clearAsked();
        m_session.refuses = false;
        m_session.lockCalls = 0;
    }

    // Lets the lock's calls and their answers run their course on the main thread. Each round
    // goes through the stand-in after the calls made before it, over the program's own
    // connection, then delivers what came back; the lock makes two calls, one after the other.
    void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QDBusConnection::systemBus().call(QDBusMessage::createMethodCall(
                kService, QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
                QStringLiteral("Settle")));
            QCoreApplication::processEvents();
        }
    }

private:
    static inline const QString kConnection = QStringLiteral("stand-in-logind");
    static inline const QString kService = QStringLiteral("org.freedesktop.login1");

    PrivateBusDaemon m_daemon;
    QThread m_thread;
    StandInLoginManager m_manager;
    StandInLoginSession m_session;
};
