#pragma once

#include "support/PrivateBusDaemon.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// One call of Notify, as the server received it.
struct ReceivedNotification {
    QString appName;
    uint replacesId = 0;
    QString appIcon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int expireTimeout = 0;
};

// What the program's readers and its notification centre look at of a notification server:
// its inhibition, as a property; the notifications it is handed, kept in order; and its
// capabilities. It shows nothing.
class StandInNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
    Q_PROPERTY(bool Inhibited READ inhibited)
public:
    bool inhibited() const { return isInhibited.load(); }
    std::atomic<bool> isInhibited{false};

    std::vector<ReceivedNotification> received() const
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }
    void clearReceived()
    {
        std::lock_guard lock(m_mutex);
        m_received.clear();
    }

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout)
    {
        std::lock_guard lock(m_mutex);
        m_received.push_back({appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout});
        return static_cast<uint>(m_received.size());
    }
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("sound")}; }

private:
    mutable std::mutex m_mutex;
    std::vector<ReceivedNotification> m_received;
};

// A session bus of the test's own, made this process's session bus at construction (before
// anything of the process has used one), with a stand-in notification server put on it on
// demand. The server answers on a connection and thread of its own, so a blocking call from
// the main thread gets its answer.
class PrivateNotificationBus {
public:
    PrivateNotificationBus()
    {
        if (isRunning())
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_daemon.address().toUtf8());
    }

    ~PrivateNotificationBus()
    {
        if (m_server) {
            QDBusConnection(kConnection).unregisterObject(kPath);
            QDBusConnection::disconnectFromBus(kConnection);
            m_serverThread->quit();
            m_serverThread->wait();
        }
    }

    PrivateNotificationBus(const PrivateNotificationBus&) = delete;
    PrivateNotificationBus& operator=(const PrivateNotificationBus&) = delete;

    // False where no dbus-daemon could be started.
    bool isRunning() const { return !m_daemon.address().isEmpty(); }

    StandInNotificationServer& server()
    {
        if (!m_server) {
            m_serverThread = std::make_unique<QThread>();
            m_serverThread->start();
            m_server = new StandInNotificationServer;
            m_server->moveToThread(m_serverThread.get());
            QObject::connect(m_serverThread.get(), &QThread::finished, m_server, &QObject::deleteLater);
            QDBusConnection connection = QDBusConnection::connectToBus(m_daemon.address(), kConnection);
            connection.registerObject(kPath, m_server, QDBusConnection::ExportAllProperties | QDBusConnection::ExportAllSlots);
            connection.registerService(QStringLiteral("org.freedesktop.Notifications"));
        }
        return *m_server;
    }

    // The notifications the server has received of all this process sent it so far: the bus
    // hands one connection's messages over in order, so once a blocking call made after them
    // is answered, they have all arrived.
    std::vector<ReceivedNotification> received()
    {
        server();
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), kPath, QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("GetCapabilities")));
        return m_server->received();
    }

private:
    static inline const QString kConnection = QStringLiteral("stand-in-notification-server");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

    PrivateBusDaemon m_daemon;
    std::unique_ptr<QThread> m_serverThread;
    StandInNotificationServer* m_server = nullptr;
};

// A suite of tests over one private session bus and its stand-in notification server, made for
// the suite; its tests skip where no dbus-daemon runs.
class NotificationBusSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_bus = new PrivateNotificationBus; }
    static void TearDownTestSuite()
    {
        delete s_bus;
        s_bus = nullptr;
    }

    void SetUp() override
    {
        if (!s_bus->isRunning())
            GTEST_SKIP() << "no dbus-daemon to run a private session bus";
    }

    static inline PrivateNotificationBus* s_bus = nullptr;
};
