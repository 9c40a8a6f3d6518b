#include "Platform/Appearance.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

// The desktop half of the appearance over a private session bus: first with no portal on it,
// then with a stand-in portal that answers the colour scheme and announces its changes. This
// binary links the desktop half instead of the simulated one.

using namespace Platform;

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

// Answers Read as the portal does: the value in a variant in a variant.
class StandInPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    std::atomic<uint> scheme{1};

public Q_SLOTS:
    QDBusVariant Read(const QString& settingNamespace, const QString& key)
    {
        if (settingNamespace != QStringLiteral("org.freedesktop.appearance") || key != QStringLiteral("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme.load())));
    }
};

class AppearancePortal : public ::testing::Test {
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
        if (s_portal) {
            QDBusConnection(QStringLiteral("portal")).unregisterObject(kPath);
            QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        }
        if (s_portalThread) {
            s_portalThread->quit();
            s_portalThread->wait();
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

    // The stand-in portal on a connection of its own, served by a thread of its own, so the
    // half's blocking read gets its answer.
    static StandInPortal& portal()
    {
        if (!s_portal) {
            s_portalThread = new QThread;
            s_portalThread->start();
            s_portal = new StandInPortal;
            s_portal->moveToThread(s_portalThread);
            QObject::connect(s_portalThread, &QThread::finished, s_portal, &QObject::deleteLater);
            QDBusConnection connection = QDBusConnection::connectToBus(s_address, QStringLiteral("portal"));
            EXPECT_TRUE(connection.registerObject(kPath, s_portal, QDBusConnection::ExportAllSlots));
            EXPECT_TRUE(connection.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        }
        return *s_portal;
    }

    static void announce(uint scheme)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
        signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
               << QVariant::fromValue(QDBusVariant(scheme));
        QDBusConnection(QStringLiteral("portal")).send(signal);
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline QProcess* s_bus = nullptr;
    static inline QString s_address;
    static inline QThread* s_portalThread = nullptr;
    static inline StandInPortal* s_portal = nullptr;
};

} // namespace

TEST_F(AppearancePortal, WithoutAPortalTheSchemeIsThePalettesTheApplicationStartedWith)
{
    const QPalette before = QApplication::palette();
    QApplication::setPalette(Appearance::darkPalette());
    {
        Appearance appearance;
        EXPECT_EQ(appearance.systemScheme(), ColorScheme::dark);
    }
    QApplication::setPalette(Appearance::lightPalette());
    {
        Appearance appearance;
        EXPECT_EQ(appearance.systemScheme(), ColorScheme::light);
    }
    QApplication::setPalette(before);
}

TEST_F(AppearancePortal, ThePortalsSchemeWinsAndItsChangesAreFollowed)
{
    QApplication::setPalette(Appearance::lightPalette());
    portal().scheme = 1;
    Appearance appearance;
    EXPECT_EQ(appearance.systemScheme(), ColorScheme::dark);

    QSignalSpy changed(&appearance, &Appearance::systemSchemeChanged);
    announce(2);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(appearance.systemScheme(), ColorScheme::light);

    // No preference: the palette found at start, which was light; so back to dark first.
    announce(1);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(appearance.systemScheme(), ColorScheme::dark);
    announce(0);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(appearance.systemScheme(), ColorScheme::light);

    // The program's own dark look changes nothing of what the system is said to be.
    appearance.setApplicationLook(ApplicationLook::dark);
    EXPECT_EQ(appearance.systemScheme(), ColorScheme::light);
}

#include "AppearancePortalTest.moc"
