#pragma once

#include "support/PrivateBusDaemon.h"

#include <QDBusConnection>
#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

// Only what the do-not-disturb reader looks at of a notification server: its inhibition, as
// a property.
class StandInNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
    Q_PROPERTY(bool Inhibited READ inhibited)
public:
    bool inhibited() const { return isInhibited.load(); }
    std::atomic<bool> isInhibited{false};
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
            connection.registerObject(kPath, m_server, QDBusConnection::ExportAllProperties);
            connection.registerService(QStringLiteral("org.freedesktop.Notifications"));
        }
        return *m_server;
    }

private:
    static inline const QString kConnection = QStringLiteral("stand-in-notification-server");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

    PrivateBusDaemon m_daemon;
    std::unique_ptr<QThread> m_serverThread;
    StandInNotificationServer* m_server = nullptr;
};
