#include "Platform/DoNotDisturb.h"
#include "UI/FeatureTabs/SystemStatusReaders.h"

#include "support/PrivateNotificationBus.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gio/gio.h>
#include <gtest/gtest.h>

// The desktop half of do not disturb: GNOME's banner setting over a schema folder and the
// in-memory settings store of the test's own, and the notification server's inhibition over
// a private session bus with a stand-in server on it.

using Platform::DoNotDisturb;

namespace {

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

using NotificationServerInhibition = NotificationBusSuite;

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
    StandInNotificationServer& server = s_bus->server();
    const DoNotDisturb doNotDisturb;
    for (bool inhibited : {true, false, true}) {
        server.isInhibited = inhibited;
        const std::optional<QVariant> value = doNotDisturb.notificationsInhibited();
        ASSERT_TRUE(value);
        EXPECT_EQ(value->typeId(), QMetaType::Bool);
        EXPECT_EQ(value->toBool(), inhibited);
    }
}
