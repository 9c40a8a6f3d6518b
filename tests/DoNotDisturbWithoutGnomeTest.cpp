#include "Platform/DoNotDisturb.h"
#include "UI/FeatureTabs/SystemStatusReaders.h"

#include "support/PrivateNotificationBus.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Do not disturb on a desktop without GNOME's settings schema: the notification server's
// inhibition decides, and without a server nothing is known. A binary of its own because GIO
// looks its schemas up once per process.

namespace {

class DoNotDisturbWithoutGnome : public ::testing::Test {
protected:
    // Before anything asks GIO for its schemas: no folder it searches holds any.
    static void SetUpTestSuite()
    {
        s_dataDirs = new QTemporaryDir;
        qputenv("XDG_DATA_DIRS", s_dataDirs->path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", s_dataDirs->path().toLocal8Bit());
        qunsetenv("GSETTINGS_SCHEMA_DIR");
        s_bus = new PrivateNotificationBus;
    }
    static void TearDownTestSuite()
    {
        delete s_bus;
        delete s_dataDirs;
    }

    void SetUp() override
    {
        if (!s_bus->isRunning())
            GTEST_SKIP() << "no dbus-daemon to run a private session bus";
    }

    static inline QTemporaryDir* s_dataDirs = nullptr;
    static inline PrivateNotificationBus* s_bus = nullptr;
};

} // namespace

TEST_F(DoNotDisturbWithoutGnome, WithoutANotificationServerItIsUnknown)
{
    EXPECT_EQ(Platform::DoNotDisturb().bannersShown(), std::nullopt);
    EXPECT_EQ(SystemStatusReaders().doNotDisturb(), std::nullopt);
}

TEST_F(DoNotDisturbWithoutGnome, TheServersInhibitionDecides)
{
    StandInNotificationServer& server = s_bus->server();
    const SystemStatusReaders readers;
    for (bool inhibited : {true, false, true}) {
        server.isInhibited = inhibited;
        EXPECT_EQ(readers.doNotDisturb(), inhibited);
    }
}
