#include "Platform/DoNotDisturb.h"
#include "UI/FeatureTabs/SystemStatusReaders.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <atomic>

// The desktop half of do not disturb: GNOME's banner setting over a schema folder and the
// in-memory settings store of the test's own, and the notification server's inhibition over
// a private session bus with a stand-in server on it.

using Platform::DoNotDisturb;

namespace {

// Only what the readers look at: the inhibition, as a property.
class StandInNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
    Q_PROPERTY(bool Inhibited READ inhibited)
public:
    bool inhibited() const { return m_inhibited.load(); }
    std::atomic<bool> m_inhibited{false};
};

class GnomeBannerSetting : public ::testing::Test {
protected:
    // Before anything asks GIO for its schemas: they are looked up once per process.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        QFile schema(s_dir->filePath(QStringLiteral("org.gnome.desktop.notifications.gschema.xml")));
        ASSERT_TRUE(schema.open(QIODevice::WriteOnly));
        schema.write("<schemalist><schema id=\"org.gnome.desktop.notifications\" path=\"/org/gnome/desktop/notifications/\">"
                     "<key name=\"show-banners\" type=\"b\"><default>true</default></key></schema></schemalist>");
        schema.close();
        QProcess compile;
        compile.start(QStringLiteral("glib-compile-schemas"), {s_dir->path()});
        ASSERT_TRUE(compile.waitForFinished() && compile.exitCode() == 0) << compile.readAllStandardError().toStdString();
        qputenv("GSETTINGS_SCHEMA_DIR", s_dir->path().toLocal8Bit());
        qputenv("GSETTINGS_BACKEND", "memory");
    }
    static void TearDownTestSuite() { delete s_dir; }

    static void setBannersShown(bool shown)
    {
        GSettings* settings = g_settings_new("org.gnome.desktop.notifications");
        g_settings_set_boolean(settings, "show-banners", shown);
        g_object_unref(settings);
    }

    static inline QTemporaryDir* s_dir = nullptr;
};

class NotificationServerInhibition : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        s_dir = new QTemporaryDir;
        const QString config = s_dir->filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                                  "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
                                  "<busconfig><type>session</type><listen>unix:path=%1</listen><auth>EXTERNAL</auth>"
                                  "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                  "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                       .arg(s_dir->filePath(QStringLiteral("bus")))
                       .toUtf8());
        file.close();
        s_bus = new QProcess;
        s_bus->start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                              QStringLiteral("--print-address")});
        if (!s_bus->waitForStarted() || !s_bus->waitForReadyRead())
            return;
        s_address = QString::fromUtf8(s_bus->readLine()).trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", s_address.toUtf8());
    }

    static void TearDownTestSuite()
    {
        if (s_server) {
            QDBusConnection(QStringLiteral("server")).unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
            QDBusConnection::disconnectFromBus(QStringLiteral("server"));
        }
        if (s_serverThread) {
            s_serverThread->quit();
            s_serverThread->wait();
        }
        if (s_bus) {
            s_bus->kill();
            s_bus->waitForFinished();
        }
        delete s_bus;
        delete s_dir;
    }

    void SetUp() override
    {
        if (s_address.isEmpty())
            GTEST_SKIP() << "no dbus-daemon to run a private session bus";
    }

    // On a connection and thread of its own, so the reader's blocking call gets its answer.
    static StandInNotificationServer& server()
    {
        if (!s_server) {
            s_serverThread = new QThread;
            s_serverThread->start();
            s_server = new StandInNotificationServer;
            s_server->moveToThread(s_serverThread);
            QObject::connect(s_serverThread, &QThread::finished, s_server, &QObject::deleteLater);
            QDBusConnection connection = QDBusConnection::connectToBus(s_address, QStringLiteral("server"));
            EXPECT_TRUE(connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), s_server,
                                                  QDBusConnection::ExportAllProperties));
            EXPECT_TRUE(connection.registerService(QStringLiteral("org.freedesktop.Notifications")));
        }
        return *s_server;
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline QProcess* s_bus = nullptr;
    static inline QString s_address;
    static inline QThread* s_serverThread = nullptr;
    static inline StandInNotificationServer* s_server = nullptr;
};

} // namespace

TEST_F(GnomeBannerSetting, BannersOffIsDoNotDisturbAndEachCallReadsAfresh)
{
    const DoNotDisturb doNotDisturb;
    const SystemStatusReaders readers;
    EXPECT_EQ(doNotDisturb.bannersShown(), true);
    EXPECT_EQ(readers.doNotDisturb(), false);
    setBannersShown(false);
    EXPECT_EQ(doNotDisturb.bannersShown(), false);
    EXPECT_EQ(readers.doNotDisturb(), true);
    setBannersShown(true);
    EXPECT_EQ(readers.doNotDisturb(), false);
}

TEST_F(NotificationServerInhibition, WithoutAServerThereIsNoAnswer)
{
    EXPECT_EQ(DoNotDisturb().notificationsInhibited(), std::nullopt);
}

TEST_F(NotificationServerInhibition, TheServersPropertyIsReadAtEachCall)
{
    StandInNotificationServer& stand = server();
    const DoNotDisturb doNotDisturb;
    for (bool inhibited : {true, false, true}) {
        stand.m_inhibited = inhibited;
        const std::optional<QVariant> value = doNotDisturb.notificationsInhibited();
        ASSERT_TRUE(value);
        EXPECT_EQ(value->typeId(), QMetaType::Bool);
        EXPECT_EQ(value->toBool(), inhibited);
    }
}

#include "DoNotDisturbTest.moc"
