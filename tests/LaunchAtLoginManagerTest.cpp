#include "Core/Background/LaunchAtLoginManager.h"

#include "Platform/LoginItem.h"
#include "UI/ProgramIcon.h"

#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <gio/gdesktopappinfo.h>

#include <sys/wait.h>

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
        program = dir.filePath(QStringLiteral("my apps/quill \"marsh\" it's 100%"));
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
    // Inside quotes `"` takes a backslash, which the file's own escaping doubles; `%` is doubled.
    // Launchers look for the first argument as written, so this path goes through env.
    const QString expectedExec = QStringLiteral("Exec=/usr/bin/env \"") + dir.path() + QStringLiteral("/my apps/quill \\\\\"marsh\\\\\" it's 100%%\"\n");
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
        {"/x%u", "/usr/bin/env \"/x%%u\""},
        {"/a=b", "\"/a=b\""},
        {"/tab\there", "/usr/bin/env \"/tab\\there\""},
        {"/it's", "/usr/bin/env \"/it's\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoginItem::execValue(c.program), c.exec) << c.program.toStdString();
        EXPECT_EQ(LoginItem::programFromExec(LoginItem::execValue(c.program)), c.program);
    }
    EXPECT_EQ(LoginItem::programFromExec(QStringLiteral("/usr/bin/quillmarsh --hidden")), QStringLiteral("/usr/bin/quillmarsh"));
}

// The program is looked for as launchers look for it: the first argument exactly as written,
// where `%%` is not undone, or the argument after env, where it is.
TEST(LoginItemExec, TheProgramIsTheOneLaunchersLookFor)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"\"/opt/Quill Marsh/quillmarsh\"", "/opt/Quill Marsh/quillmarsh"},
        {"\"/opt/q/100%%\"", "/opt/q/100%%"}, // as an older version wrote it: no such program
        {"/usr/bin/env \"/opt/q/100%%\"", "/opt/q/100%"},
        {"  \"/opt/q/a \\\\\"b\\\\\"\" --flag", "/opt/q/a \"b\""},
        {"", ""},
    };
    for (const auto& [exec, program] : cases)
        EXPECT_EQ(LoginItem::programFromExec(exec), program) << exec.toStdString();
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
    // What an older version wrote: the same quoted path, as the first argument.
    QByteArray olderExec = LoginItem::execValue(program).toUtf8();
    olderExec.remove(0, olderExec.indexOf('"'));
    const std::vector<Case> cases = {
        {"enabled", "[Desktop Entry]\nType=Application\n" + exec, Status::enabled},
        {"hidden by the desktop", "[Desktop Entry]\n" + exec + "Hidden=true\n", Status::requiresApproval},
        {"switched off by the desktop", "[Desktop Entry]\n" + exec + "X-GNOME-Autostart-enabled=false\n",
         Status::requiresApproval},
        {"program moved away", "[Desktop Entry]\nExec=\"/nonexistent/quillmarsh\"\n", Status::notFound},
        {"an older entry that doubled the % in its program", "[Desktop Entry]\nExec=" + olderExec + "\n", Status::notFound},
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

TEST_F(LoginItemTest, AnOlderEntryThatDoubledThePercentIsOffAndTheNextToggleRewritesIt)
{
    // What an older version wrote: the same quoted path, as the first argument.
    QByteArray olderExec = LoginItem::execValue(program).toUtf8();
    olderExec.remove(0, olderExec.indexOf('"'));
    writeEntry("[Desktop Entry]\nType=Application\nName=Quillmarsh\nExec=" + olderExec + "\n");
    LoginItem loginItem(configRoot(), program);
    LaunchAtLoginManager manager(loginItem);
    EXPECT_FALSE(manager.isEnabled());
    manager.toggle();
    EXPECT_TRUE(manager.isEnabled());
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(QFile::encodeName(entryPath()).constData());
    EXPECT_NE(info, nullptr);
    if (info)
        g_object_unref(info);
}

namespace {

// Where the stand-in program writes the path it was started by.
QString launchRecordPath(const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("started-as")); }

bool makeRecordingProgram(const QString& path, const QString& recordPath)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("#!/bin/sh\nprintf '%s' \"$0\" > '" + QFile::encodeName(recordPath) + "'\n");
    file.close();
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

void rememberPid(GDesktopAppInfo*, GPid pid, gpointer data) { *static_cast<GPid*>(data) = pid; }

// Starts the entry as a GLib desktop does and waits for the program to finish; false when GIO
// cannot load the entry or start it.
bool launchWithGio(const QString& entryPath, std::string* failure)
{
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(QFile::encodeName(entryPath).constData());
    if (!info) {
        *failure = "GIO cannot load the entry";
        return false;
    }
    GPid pid = 0;
    GError* error = nullptr;
    const bool started = g_desktop_app_info_launch_uris_as_manager(info, nullptr, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr,
                                                                   nullptr, &rememberPid, &pid, &error);
    g_object_unref(info);
    if (!started) {
        *failure = std::string("GIO cannot start the entry: ") + error->message;
        g_error_free(error);
        return false;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    g_spawn_close_pid(pid);
    return true;
}

} // namespace

namespace {

// The file of the icon that GIO reads from the entry, as a GLib desktop shows it; empty when the
// entry names none (or GIO cannot load the entry).
QString gioIconFile(const QString& entryPath)
{
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(QFile::encodeName(entryPath).constData());
    if (!info)
        return {};
    QString path;
    GIcon* icon = g_app_info_get_icon(G_APP_INFO(info));
    if (icon && G_IS_FILE_ICON(icon)) {
        gchar* file = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon)));
        path = QFile::decodeName(file);
        g_free(file);
    }
    g_object_unref(info);
    return path;
}

} // namespace

// The entry names the icon beside the program by its absolute path, and none while there is
// no icon file to show.
TEST_F(LoginItemTest, TheEntryNamesTheIconBesideTheProgramWhileThereIsOne)
{
    LoginItem loginItem(configRoot(), program);
    const QString icon = dir.filePath(QStringLiteral("my apps/quillmarsh.png"));
    EXPECT_EQ(loginItem.iconPath(), icon);
    ASSERT_EQ(loginItem.registerItem(), std::nullopt);
    EXPECT_EQ(gioIconFile(entryPath()), QString());

    ASSERT_EQ(loginItem.unregisterItem(), std::nullopt);
    ASSERT_TRUE(UI::ProgramIcon::image(64).save(icon, "PNG"));
    ASSERT_EQ(loginItem.registerItem(), std::nullopt);
    EXPECT_EQ(gioIconFile(entryPath()), icon);
}

// The program as built: its entry shows the icon the build drew beside it, the same picture its
// windows carry.
TEST(LoginItemEntry, TheBuiltProgramsEntryShowsTheProgramsIcon)
{
    QTemporaryDir dir;
    LoginItem loginItem(dir.filePath(QStringLiteral("config")), QStringLiteral(QUILLMARSH_PROGRAM));
    ASSERT_EQ(loginItem.registerItem(), std::nullopt);
    const QString icon = gioIconFile(loginItem.entryPath());
    ASSERT_FALSE(icon.isEmpty());
    EXPECT_EQ(QFileInfo(icon).absolutePath(), QFileInfo(QStringLiteral(QUILLMARSH_PROGRAM)).absolutePath());
    const QImage drawn(icon);
    ASSERT_FALSE(drawn.isNull()) << icon.toStdString();
    EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32),
              UI::ProgramIcon::image(drawn.width()).convertToFormat(QImage::Format_ARGB32));
}

// Every path that is written makes an entry that GIO loads (it looks for the program as the
// Exec line names it) and that starts exactly that program.
TEST(LoginItemEntry, GioLoadsEveryWrittenEntryAndStartsTheProgramFromIt)
{
    const QStringList names = {
        QStringLiteral("quillmarsh"),
        QStringLiteral("Quill Marsh"),
        QStringLiteral("100%"),
        QStringLiteral("x%u %% %F"),
        QStringLiteral("q \"m\" it's"),
        QStringLiteral("a;b#c~d&e|f<g>h*?[i]"),
        QStringLiteral("a=b"),
        QStringLiteral("tab\there"),
        QStringLiteral("new\nline\rreturn"),
        QStringLiteral("ratón 🖱 ⌘"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir dir;
        const QString program = dir.filePath(name);
        ASSERT_TRUE(makeRecordingProgram(program, launchRecordPath(dir)));
        LoginItem loginItem(dir.filePath(QStringLiteral("config")), program);
        ASSERT_EQ(loginItem.registerItem(), std::nullopt);
        EXPECT_EQ(loginItem.status(), Status::enabled);

        std::string failure;
        ASSERT_TRUE(launchWithGio(loginItem.entryPath(), &failure)) << failure;
        QFile record(launchRecordPath(dir));
        ASSERT_TRUE(record.open(QIODevice::ReadOnly));
        EXPECT_EQ(QFile::decodeName(record.readAll()), program);
    }
}

// Paths that no entry starts under both GLib and systemd's generator are refused with the
// reason, and nothing is written, rather than an entry that reads enabled and starts nothing.
TEST(LoginItemEntry, APathNoEntryCanStartIsRefusedWithTheReason)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("back\\slash"), QStringLiteral("barra invertida")},
        {QStringLiteral("bell\x07"), QStringLiteral("caracteres de control")},
        {QStringLiteral("del\x7f"), QStringLiteral("caracteres de control")},
        {QStringLiteral("cost $1"), QStringLiteral("«$»")},
        {QStringLiteral("`x`"), QStringLiteral("«`»")},
        {QStringLiteral("a=b 100%"), QStringLiteral("«=»")},
        {QStringLiteral("a=\"b\""), QStringLiteral("«=»")},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir dir;
        const QString program = dir.filePath(name);
        ASSERT_TRUE(makeRecordingProgram(program, launchRecordPath(dir)));
        LoginItem loginItem(dir.filePath(QStringLiteral("config")), program);
        LogCapture log;
        LaunchAtLoginManager manager(loginItem);
        manager.toggle();
        EXPECT_FALSE(manager.isEnabled());
        EXPECT_FALSE(QFile::exists(loginItem.entryPath()));
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_TRUE(log.entries()[0].line.contains(QStringLiteral("LaunchAtLogin: No se puede arrancar ") + program));
        EXPECT_TRUE(log.entries()[0].line.contains(reason));
    }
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
