#include "Core/Background/LaunchAtLoginManager.h"

#include "Platform/LoginItem.h"

#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::LoginItem;
using Status = Platform::LoginItem::Status;

namespace {

// A config root in a temporary folder and an executable standing in for the program, at a
// path with characters the Exec line has to escape.
class LoginItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("my apps")));
        program = dir.filePath(QStringLiteral("my apps/quill \"marsh\" $1 100%"));
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    }

    QString configRoot() const { return dir.filePath(QStringLiteral("config")); }
    QString entryPath() const { return configRoot() + QStringLiteral("/autostart/quillmarsh.desktop"); }

    void writeEntry(const QByteArray& contents)
    {
        ASSERT_TRUE(QDir().mkpath(configRoot() + QStringLiteral("/autostart")));
        QFile file(entryPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QTemporaryDir dir;
    QString program;
};

} // namespace

TEST_F(LoginItemTest, ToggleRegistersThenUnregisters)
{
    LoginItem loginItem(configRoot(), program);
    LaunchAtLoginManager manager(loginItem);
    EXPECT_FALSE(manager.isEnabled());
    EXPECT_EQ(loginItem.status(), Status::notRegistered);

    QSignalSpy spy(&manager, &LaunchAtLoginManager::isEnabledChanged);
    manager.toggle();
    EXPECT_TRUE(manager.isEnabled());
    EXPECT_EQ(loginItem.status(), Status::enabled);
    ASSERT_TRUE(QFile::exists(entryPath()));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.at(0).at(0).toBool());

    manager.toggle();
    EXPECT_FALSE(manager.isEnabled());
    EXPECT_FALSE(QFile::exists(entryPath()));
}

TEST_F(LoginItemTest, TheEntryStartsTheProgramByItsAbsolutePathQuoted)
{
    LoginItem loginItem(configRoot(), program);
    ASSERT_FALSE(loginItem.registerItem());
    QFile file(entryPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString contents = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(contents.startsWith(QStringLiteral("[Desktop Entry]\n")));
    EXPECT_TRUE(contents.contains(QStringLiteral("\nType=Application\n")));
    // Inside quotes `"` and `$` take a backslash, which the file's own escaping doubles; `%` is doubled.
    const QString expectedExec = QStringLiteral("Exec=\"") + dir.path() + QStringLiteral("/my apps/quill \\\\\"marsh\\\\\" \\\\$1 100%%\"\n");
    EXPECT_TRUE(contents.contains(expectedExec)) << contents.toStdString();
}

TEST(LoginItemExec, QuotingRoundTripsAwkwardPaths)
{
    struct Case {
        QString program, exec;
    };
    const std::vector<Case> cases = {
        {"/usr/bin/quillmarsh", "\"/usr/bin/quillmarsh\""},
        {"/opt/Quill Marsh/bin/q", "\"/opt/Quill Marsh/bin/q\""},
        {"/a\\b", "\"/a\\\\\\\\b\""},
        {"/a`b`", "\"/a\\\\`b\\\\`\""},
        {"/x%u", "\"/x%%u\""},
        {"/tab\there", "\"/tab\\there\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoginItem::execValue(c.program), c.exec) << c.program.toStdString();
        EXPECT_EQ(LoginItem::programFromExec(LoginItem::execValue(c.program)), c.program);
    }
    EXPECT_EQ(LoginItem::programFromExec(QStringLiteral("/usr/bin/quillmarsh --hidden")), QStringLiteral("/usr/bin/quillmarsh"));
}

TEST_F(LoginItemTest, AFolderThatCannotBeWrittenLogsTheErrorAndStaysOff)
{
    // A regular file where the autostart folder should be.
    ASSERT_TRUE(QDir().mkpath(configRoot()));
    QFile blocker(configRoot() + QStringLiteral("/autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    LogCapture log;
    LoginItem loginItem(configRoot(), program);
    LaunchAtLoginManager manager(loginItem);
    QSignalSpy spy(&manager, &LaunchAtLoginManager::isEnabledChanged);
    manager.toggle();

    EXPECT_FALSE(manager.isEnabled());
    ASSERT_EQ(spy.count(), 1); // the switch snaps back
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, SystemLogType::Error);
    EXPECT_TRUE(log.entries()[0].line.contains(QStringLiteral("LaunchAtLogin: No se pudo crear la carpeta")));
}

TEST_F(LoginItemTest, StatusesOtherThanEnabledReadAsOff)
{
    struct Case {
        const char* name;
        QByteArray entry;
        Status status;
    };
    const QByteArray exec = "Exec=" + LoginItem::execValue(program).toUtf8() + "\n";
    const std::vector<Case> cases = {
        {"enabled", "[Desktop Entry]\nType=Application\n" + exec, Status::enabled},
        {"hidden by the desktop", "[Desktop Entry]\n" + exec + "Hidden=true\n", Status::requiresApproval},
        {"switched off by the desktop", "[Desktop Entry]\n" + exec + "X-GNOME-Autostart-enabled=false\n",
         Status::requiresApproval},
        {"program moved away", "[Desktop Entry]\nExec=\"/nonexistent/quillmarsh\"\n", Status::notFound},
        {"no Exec", "[Desktop Entry]\nType=Application\n", Status::notFound},
        {"not a desktop entry", "just text\n", Status::notFound},
        {"Exec in another group", "[Desktop Entry]\n[Desktop Action x]\n" + exec, Status::notFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeEntry(c.entry);
        LoginItem loginItem(configRoot(), program);
        EXPECT_EQ(loginItem.status(), c.status);
        LaunchAtLoginManager manager(loginItem);
        EXPECT_EQ(manager.isEnabled(), c.status == Status::enabled);
    }
}

TEST_F(LoginItemTest, AnEntryTheDesktopSwitchedOffIsLeftAsTheUserChose)
{
    const QByteArray entry = "[Desktop Entry]\nExec=" + LoginItem::execValue(program).toUtf8() + "\nHidden=true\n";
    writeEntry(entry);
    LogCapture log;
    LoginItem loginItem(configRoot(), program);
    LaunchAtLoginManager manager(loginItem);
    manager.toggle();
    EXPECT_FALSE(manager.isEnabled());
    EXPECT_TRUE(log.entries().empty());
    QFile file(entryPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), entry);
}

TEST_F(LoginItemTest, ChangesMadeOutsideAreNoticedOnlyAtTheNextRefreshOrToggle)
{
    LoginItem loginItem(configRoot(), program);
    LaunchAtLoginManager manager(loginItem);
    manager.toggle();
    ASSERT_TRUE(manager.isEnabled());

    ASSERT_TRUE(QFile::remove(entryPath()));
    EXPECT_TRUE(manager.isEnabled());
    manager.refresh();
    EXPECT_FALSE(manager.isEnabled());

    // Removed behind its back while it still reads enabled: the unregistration fails.
    manager.toggle();
    ASSERT_TRUE(manager.isEnabled());
    ASSERT_TRUE(QFile::remove(entryPath()));
    LogCapture log;
    manager.toggle();
    EXPECT_FALSE(manager.isEnabled());
    EXPECT_EQ(log.count(QStringLiteral("LaunchAtLogin: ")), 1);
}

TEST_F(LoginItemTest, AProgramThatCannotBeFoundIsNotRegistered)
{
    LogCapture log;
    LoginItem loginItem(configRoot(), dir.filePath(QStringLiteral("gone")));
    LaunchAtLoginManager manager(loginItem);
    manager.toggle();
    EXPECT_FALSE(manager.isEnabled());
    EXPECT_FALSE(QFile::exists(entryPath()));
    EXPECT_EQ(log.count(QStringLiteral("LaunchAtLogin: ")), 1);
}

TEST(LoginItemRoot, TheConfigRootFollowsAnAbsoluteXdgConfigHome)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/quillmarsh-config");
    EXPECT_EQ(LoginItem().entryPath(), QStringLiteral("/tmp/quillmarsh-config/autostart/quillmarsh.desktop"));
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(LoginItem::standardConfigRoot(), QDir::homePath() + QStringLiteral("/.config"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(LoginItem::standardConfigRoot(), QDir::homePath() + QStringLiteral("/.config"));
    if (!saved.isEmpty())
        qputenv("XDG_CONFIG_HOME", saved);
}
