#include "Platform/Workspace.h"

#include "Platform/Linux/WorkspaceLauncher.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/LogCapture.h"
#include "support/PrivateDesktopFolders.h"
#include "support/PrivateSchemaFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

// The desktop half of the workspace; this binary links it instead of the simulated one.

namespace {

namespace Flags = Platform::EventFlags;
using Opener = PrivateDesktopFolders::Opener;

// Keeps every launch the desktop half asks for instead of starting anything.
class LaunchRecorder {
public:
    struct Launch {
        QString program;
        QStringList arguments;
        bool operator==(const Launch&) const = default;
    };

    LaunchRecorder()
    {
        Platform::Workspace::setLauncher([this](const QString& program, const QStringList& arguments) {
            launches.push_back({program, arguments});
            return answer;
        });
    }
    ~LaunchRecorder() { Platform::Workspace::setLauncher({}); }
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;

    std::vector<Launch> launches;
    bool answer = true;
};

// Programs of the test's own, the only ones on the path while it lives.
class OnlyProgramsOnPath {
public:
    explicit OnlyProgramsOnPath(const QStringList& programs) : m_path(qgetenv("PATH"))
    {
        for (const QString& program : programs) {
            QFile file(m_folder.filePath(program));
            if (file.open(QIODevice::WriteOnly)) {
                file.write("#!/bin/sh\n");
                file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
            }
        }
        qputenv("PATH", QFile::encodeName(m_folder.path()));
    }
    ~OnlyProgramsOnPath() { qputenv("PATH", m_path); }
    OnlyProgramsOnPath(const OnlyProgramsOnPath&) = delete;
    OnlyProgramsOnPath& operator=(const OnlyProgramsOnPath&) = delete;

private:
    QByteArray m_path;
    QTemporaryDir m_folder;
};

// This process's desktop: GNOME's key of its application grid at GNOME's default, and a
// user's and two system data folders with a few desktop entries and a default opener.
struct TestDesktop {
    TestDesktop()
        : schemas(R"(<schemalist>
<schema id="org.gnome.shell.keybindings" path="/org/gnome/shell/keybindings/">
<key name="toggle-application-view" type="as"><default><![CDATA[['<Super>a']]]></default></key>
</schema>
</schemalist>)"),
          folders(Opener::noting)
    {
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        picture.save(folders.folder(QStringLiteral("picture.png")));
        const auto entry = [this](const char* data, const char* name, const QByteArray& keys) {
            folders.entry(QString::fromLatin1(data), QString::fromLatin1(name),
                          "Type=Application\nName=Entrada " + QByteArray(name) + "\n" + keys);
        };
        entry("user", "marker.desktop", "Exec=/usr/bin/touch " + QFile::encodeName(markerPath()) + "\n");
        entry("user", "shadowed.desktop", "Exec=/bin/true\nIcon=user-icon\n");
        entry("system1", "shadowed.desktop", "Exec=/bin/true\nIcon=system-icon\n");
        entry("system2", "only-system.desktop",
              "Exec=/bin/true\nIcon=" + QFile::encodeName(folders.folder(QStringLiteral("picture.png"))) + "\n");
        entry("user", "not-installed.desktop", "Exec=quillmarsh-no-such-program\nTryExec=quillmarsh-no-such-program\n");
        entry("user", "exec-missing.desktop", "Exec='quillmarsh no such program' --now %U\n");
        entry("user", "no-icon.desktop", "Exec=/bin/true\n");
        entry("user", "no-display.desktop", "Exec=/bin/true\nNoDisplay=true\n");
        entry("system1", "kde/vendor.desktop", "Exec=/bin/true\n");
        // The user deletes an application with a stub of one key, as menu editors write it,
        // or with a whole entry marked Hidden.
        folders.entry(QStringLiteral("user"), QStringLiteral("removed.desktop"), "Hidden=true\n");
        entry("system1", "removed.desktop", "Exec=/bin/true\n");
        entry("user", "hidden.desktop", "Exec=/usr/bin/touch " + QFile::encodeName(markerPath()) + "\nHidden=true\n");
        entry("system2", "hidden.desktop", "Exec=/bin/true\n");
        QFile broken(folders.applications(QStringLiteral("user")) + QStringLiteral("/broken.desktop"));
        if (broken.open(QIODevice::WriteOnly))
            broken.write("not a desktop entry\n");
    }

    QString markerPath() const { return folders.folder(QStringLiteral("started")); }

    PrivateSchemaFolder schemas;
    // After the schemas, whose folder would otherwise be the data folders.
    PrivateDesktopFolders folders;
};

// Made once per process, before the first question to GIO.
TestDesktop& desktop()
{
    static TestDesktop made;
    return made;
}

class DesktopWorkspace : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(desktop().schemas.error().toStdString(), ""); }
    void SetUp() override
    {
        Platform::SimulatedPlatform::resetAll();
        desktop().folders.forgetOpened();
        PrivateSchemaFolder::reset("org.gnome.shell.keybindings", {"toggle-application-view"});
    }
    void TearDown() override { qunsetenv("XDG_CURRENT_DESKTOP"); }

    static PrivateDesktopFolders& folders() { return desktop().folders; }
    static QString applications(const char* data) { return folders().applications(QString::fromLatin1(data)); }
    static QString entryPath(const char* data, const char* name)
    {
        return applications(data) + QLatin1Char('/') + QString::fromLatin1(name);
    }
};

class DesktopEntries : public DesktopWorkspace {};

void setDesktop(const char* desktop)
{
    if (desktop)
        qputenv("XDG_CURRENT_DESKTOP", desktop);
    else
        qunsetenv("XDG_CURRENT_DESKTOP");
}

// "0↓ 0x40000" for each key posted.
QStringList postedKeys()
{
    QStringList keys;
    for (const Platform::SimulatedSession::PostedEvent& posted : Platform::SimulatedPlatform::session().postedEvents())
        keys << QString::number(posted.event.integerValueField(Platform::EventField::keyboardEventKeycode)) +
                    (posted.event.type() == Platform::EventType::keyDown ? QStringLiteral("↓ 0x") : QStringLiteral("↑ 0x")) +
                    QString::number(posted.event.flags(), 16);
    return keys;
}

} // namespace

// Launcher tiles and pickers draw whatever this answers, so it must always be an image,
// also where the desktop has no icon theme (as offscreen).
TEST(Workspace, EveryPathHasAnIcon)
{
    QTemporaryDir dir;
    const QString cases[] = {dir.path(), dir.filePath(QStringLiteral("Missing.app")), QString()};
    for (const QString& path : cases)
        EXPECT_FALSE(Platform::Workspace::icon(path).pixmap(QSize(64, 64)).isNull()) << path.toStdString();
}

// A shell would split, expand or run parts of these; started as a program with an argument
// list, each path stays the program itself and nothing else.
TEST_F(DesktopWorkspace, ApplicationsStartWithAnArgumentListAndHostilePathsStayOneArgument)
{
    const QString paths[] = {
        QStringLiteral("/opt/Editor/editor"),
        QStringLiteral("/opt/My Apps/Text Editor"),
        QStringLiteral("/opt/it's \"quoted\"/run"),
        QStringLiteral("/opt/apps/run; rm -rf ~"),
        QStringLiteral("/opt/$(touch /tmp/quillmarsh-pwned)/run"),
        QStringLiteral("/opt/`id`/run"),
        QStringLiteral("/opt/a && b | c > d/run"),
        QStringLiteral("-n"),
        QStringLiteral("/opt/tab\there/new\nline"),
        QStringLiteral("/opt/*/run ~ %f %u"),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        LaunchRecorder recorder;
        EXPECT_TRUE(Platform::Workspace::openApplication(path));
        const std::vector<LaunchRecorder::Launch> expected{{path, {}}};
        EXPECT_EQ(recorder.launches, expected);
    }
}

TEST_F(DesktopWorkspace, AFailedLaunchIsReported)
{
    LaunchRecorder recorder;
    recorder.answer = false;
    EXPECT_FALSE(Platform::Workspace::openApplication(QStringLiteral("/opt/missing")));
}

TEST_F(DesktopWorkspace, FilesAreTheFileSystemsAndNoBundleIsKnown)
{
    QTemporaryDir dir;
    EXPECT_TRUE(Platform::Workspace::fileExists(dir.path()));
    EXPECT_TRUE(Platform::Workspace::isFolder(dir.path()));
    EXPECT_FALSE(Platform::Workspace::fileExists(dir.filePath(QStringLiteral("Missing.app"))));
    EXPECT_FALSE(Platform::Workspace::fileExists(QString()));
    EXPECT_EQ(Platform::Workspace::applicationPath(QStringLiteral("com.apple.launchpad.launcher")), std::nullopt);
}

// The desktop's own opener takes them, as its settings name it; no program of ours is started.
TEST_F(DesktopWorkspace, WebAddressesAndFoldersGoToTheDesktopsDefaultHandler)
{
    LaunchRecorder recorder;
    const QString folder = folders().folder(QStringLiteral("My Folder"));
    ASSERT_TRUE(QDir().mkpath(folder));

    // One at a time: each opener runs on its own.
    EXPECT_TRUE(Platform::Workspace::openURL(QUrl(QStringLiteral("https://example.org/a b"))));
    EXPECT_EQ(folders().opened(1), QList<QUrl>{QUrl(QStringLiteral("https://example.org/a b"))});
    Platform::Workspace::revealInFileViewer(folder);
    EXPECT_EQ(folders().opened(2).value(1), QUrl::fromLocalFile(folder));
    EXPECT_TRUE(Platform::Workspace::openURL(QUrl::fromLocalFile(folder)));
    EXPECT_EQ(folders().opened(3).value(2), QUrl::fromLocalFile(folder));
    EXPECT_TRUE(recorder.launches.empty());
}

TEST_F(DesktopWorkspace, WhatNoHandlerTakesIsLogged)
{
    LogCapture log;
    EXPECT_FALSE(Platform::Workspace::openURL(QUrl(QStringLiteral("quillmarsh-nobody:a"))));
    EXPECT_TRUE(log.contains(QStringLiteral("No se pudo abrir quillmarsh-nobody:a: ")));
    log.clear();
    Platform::Workspace::revealInFileViewer(folders().folder(QStringLiteral("Gone")));
    EXPECT_TRUE(log.contains(QStringLiteral("No se pudo abrir ") + folders().folder(QStringLiteral("Gone"))));
}

// The desktop has no trust settings, nor any that script other applications: those panes
// open our pages. Notifications open the desktop's own panel where the session's desktop has
// one and it is installed, else our page too. The log says which.
TEST_F(DesktopWorkspace, TheSettingsPanesOpenTheDesktopsOwnPanelElseOurPage)
{
    const QString accessibility =
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility");
    const QString automation =
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Automation");
    const QString notifications = QStringLiteral("x-apple.systempreferences:com.apple.Notifications-Settings.extension");
    const QString inputPage = QStringLiteral(QUILLMARSH_INPUT_HELP_PAGE);
    const QString automationPage = QStringLiteral(QUILLMARSH_AUTOMATION_HELP_PAGE);
    const QString notificationsPage = QStringLiteral(QUILLMARSH_NOTIFICATIONS_HELP_PAGE);
    const QStringList both{QStringLiteral("gnome-control-center"), QStringLiteral("systemsettings")};
    const LaunchRecorder::Launch gnome{QStringLiteral("gnome-control-center"), {QStringLiteral("notifications")}};
    const LaunchRecorder::Launch kde{QStringLiteral("systemsettings"), {QStringLiteral("kcm_notifications")}};
    struct Case {
        QString address;
        const char* desktop; // none: unset
        QStringList installed;
        bool launches;
        std::vector<LaunchRecorder::Launch> launched;
        QString page; // empty: none
        QString logged;
    };
    const Case cases[] = {
        {notifications, "GNOME", both, true, {gnome}, QString(),
         QStringLiteral("Abriendo los ajustes del escritorio para las notificaciones: gnome-control-center notifications")},
        {notifications, "ubuntu:GNOME", {QStringLiteral("gnome-control-center")}, true, {gnome}, QString(),
         QStringLiteral("gnome-control-center notifications")},
        {notifications, "KDE", both, true, {kde}, QString(),
         QStringLiteral("Abriendo los ajustes del escritorio para las notificaciones: systemsettings kcm_notifications")},
        {notifications, "GNOME", {QStringLiteral("systemsettings")}, true, {}, notificationsPage,
         QStringLiteral("Abriendo la página sobre las notificaciones: ") + notificationsPage},
        {notifications, "XFCE", both, true, {}, notificationsPage, notificationsPage},
        {notifications, nullptr, both, true, {}, notificationsPage, notificationsPage},
        {notifications, "GNOME", both, false, {gnome}, notificationsPage,
         QStringLiteral("No se pudo iniciar gnome-control-center notifications")},
        {automation, "GNOME", both, true, {}, automationPage,
         QStringLiteral("Abriendo la página sobre la automatización: ") + automationPage},
        {accessibility, "KDE", both, true, {}, inputPage,
         QStringLiteral("Abriendo la página sobre el acceso a la entrada: ") + inputPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.address + QLatin1Char(' ') + QString::fromLatin1(c.desktop ? c.desktop : "unset")).toStdString());
        folders().forgetOpened();
        setDesktop(c.desktop);
        LaunchRecorder recorder;
        recorder.answer = c.launches;
        LogCapture log;
        {
            OnlyProgramsOnPath path(c.installed);
            EXPECT_TRUE(Platform::Workspace::openURL(QUrl(c.address)));
        }
        EXPECT_EQ(recorder.launches, c.launched);
        if (!c.page.isEmpty()) {
            EXPECT_EQ(folders().opened(1), QList<QUrl>{QUrl::fromLocalFile(c.page)});
        }
        EXPECT_TRUE(log.contains(c.logged));
    }
    // Made at configure time, each in both languages: where the page opens, the window's
    // language is not known.
    for (const QString& page : {inputPage, automationPage, notificationsPage}) {
        QFile html(page);
        ASSERT_TRUE(html.open(QIODevice::ReadOnly)) << page.toStdString();
        const QByteArray text = html.readAll();
        EXPECT_TRUE(text.contains("lang=\"en\"") || page == inputPage) << page.toStdString();
        EXPECT_TRUE(text.contains("lang=\"es\"") || page == inputPage) << page.toStdString();
    }

    // Only the exact addresses are panes.
    folders().forgetOpened();
    LogCapture log;
    EXPECT_FALSE(Platform::Workspace::openURL(QUrl(accessibility + QStringLiteral("&x=1"))));
    EXPECT_TRUE(log.contains(QStringLiteral("No se pudo abrir x-apple.systempreferences:")));
}

// The page that Accessibility's button opens shows the command that installs the udev rule.
TEST_F(DesktopWorkspace, TheInputAccessPageHoldsTheRulesInstallCommand)
{
    QFile html(QStringLiteral(QUILLMARSH_INPUT_HELP_PAGE));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly)) << "made at configure time";
    const QString text = QString::fromUtf8(html.readAll());
    const QString command = QStringLiteral(QUILLMARSH_INPUT_RULE_COMMAND);
    EXPECT_EQ(text.count(QString(command).replace(QStringLiteral("&"), QStringLiteral("&amp;"))), 2)
        << "once in each language";
    // Every file the command installs is in the repository.
    const QStringList words = command.split(QLatin1Char(' '));
    int installed = 0;
    for (qsizetype i = 0; i + 5 < words.size(); ++i)
        if (words[i] == QLatin1String("install") && words[i + 3] == QLatin1String("-t")) {
            EXPECT_TRUE(QFileInfo(words[i + 5]).isFile()) << words[i + 5].toStdString();
            ++installed;
        }
    EXPECT_EQ(installed, 2) << "the rule and the module line";
}

// GNOME shows its application grid by the key it binds to it, which goes out through the
// virtual keyboard; elsewhere, with no key bound, or without the keyboard, the folder of the
// system's application entries opens.
TEST_F(DesktopWorkspace, TheApplicationsOpenInGnomesGridByItsKeyElseAsTheirFolder)
{
    struct Case {
        const char* name;
        const char* desktop;
        std::optional<std::vector<const char*>> binding; // none: GNOME's default, Super+A
        bool postingFails;
        QStringList posted;
    };
    const QStringList superA{QStringLiteral("0↓ 0x40000"), QStringLiteral("0↑ 0x40000")};
    const Case cases[] = {
        {"GNOME's default", "GNOME", std::nullopt, false, superA},
        {"a key of the user's", "ubuntu:GNOME", std::vector<const char*>{"<Super>KP_Add", "<Alt><Shift>F1"}, false,
         {QStringLiteral("122↓ 0xa0000"), QStringLiteral("122↑ 0xa0000")}},
        {"unbound", "GNOME", std::vector<const char*>{}, false, {}},
        {"disabled", "GNOME", std::vector<const char*>{"disabled"}, false, {}},
        {"another desktop", "KDE", std::nullopt, false, {}},
        {"no virtual keyboard", "GNOME", std::nullopt, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::SimulatedPlatform::resetAll();
        folders().forgetOpened();
        setDesktop(c.desktop);
        PrivateSchemaFolder::reset("org.gnome.shell.keybindings", {"toggle-application-view"});
        if (c.binding)
            PrivateSchemaFolder::bind("org.gnome.shell.keybindings", "toggle-application-view", *c.binding);
        Platform::SimulatedPlatform::session().setPostingFails(c.postingFails);

        EXPECT_TRUE(Platform::Workspace::openApplications());

        EXPECT_EQ(postedKeys(), c.posted);
        const QList<QUrl> folder{QUrl::fromLocalFile(QStringLiteral("/usr/share/applications"))};
        EXPECT_EQ(folders().opened(c.posted.isEmpty() ? 1 : 0), c.posted.isEmpty() ? folder : QList<QUrl>());
    }
}

TEST_F(DesktopEntries, AnEntryIsFoundByItsIdTheUsersFirstAndOnlyWhenItsProgramIsThere)
{
    struct Case {
        const char* name;
        std::optional<QString> path;
    };
    const Case cases[] = {
        {"marker.desktop", entryPath("user", "marker.desktop")},
        {"shadowed.desktop", entryPath("user", "shadowed.desktop")},
        {"only-system.desktop", entryPath("system2", "only-system.desktop")},
        {"kde-vendor.desktop", entryPath("system1", "kde/vendor.desktop")},
        {"no-display.desktop", entryPath("user", "no-display.desktop")},
        {"not-installed.desktop", std::nullopt},
        {"exec-missing.desktop", std::nullopt},
        // The user's Hidden entry deletes the system's by the same id.
        {"removed.desktop", std::nullopt},
        {"hidden.desktop", std::nullopt},
        {"broken.desktop", std::nullopt},
        {"missing.desktop", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Platform::Workspace::desktopEntryPath(QString::fromLatin1(c.name)), c.path);
    }
}

TEST_F(DesktopEntries, AnEntryIsNamedByItsNameLine)
{
    EXPECT_EQ(Platform::Workspace::desktopEntryName(entryPath("system2", "only-system.desktop")),
              QStringLiteral("Entrada only-system.desktop"));
    EXPECT_EQ(Platform::Workspace::desktopEntryName(folders().folder(QStringLiteral("picture.png"))), std::nullopt);
    EXPECT_EQ(Platform::Workspace::desktopEntryName(entryPath("user", "missing.desktop")), std::nullopt);
    EXPECT_EQ(Platform::Workspace::desktopEntryName(entryPath("user", "hidden.desktop")), std::nullopt)
        << "as if it did not exist";
}

TEST_F(DesktopEntries, AnEntrysIconIsAThemeNameOrAnImagePath)
{
    struct Case {
        QString path;
        std::optional<QString> icon;
    };
    const Case cases[] = {
        {entryPath("user", "shadowed.desktop"), QStringLiteral("user-icon")},
        {entryPath("system1", "shadowed.desktop"), QStringLiteral("system-icon")},
        {entryPath("system2", "only-system.desktop"), folders().folder(QStringLiteral("picture.png"))},
        {entryPath("user", "no-icon.desktop"), std::nullopt},
        {folders().folder(QStringLiteral("picture.png")), std::nullopt},
        {entryPath("user", "missing.desktop"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(Platform::Workspace::desktopEntryIcon(c.path), c.icon);
    }
    // An image named by path is what the row shows.
    const QImage shown = Platform::Workspace::icon(entryPath("system2", "only-system.desktop")).pixmap(QSize(8, 8)).toImage();
    EXPECT_EQ(shown.pixelColor(4, 4), QColor(Qt::blue));
}

// An entry is started by its Exec line, as the desktop starts it; no launcher of programs is
// asked.
TEST_F(DesktopEntries, OpeningAnEntryRunsItsExecLine)
{
    LaunchRecorder recorder;
    QFile::remove(desktop().markerPath());
    ASSERT_TRUE(Platform::Workspace::openApplication(entryPath("user", "marker.desktop")));
    // The program runs on its own; wait for its mark, well past any sensible start-up.
    QDeadlineTimer deadline(20000);
    while (!QFile::exists(desktop().markerPath()) && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_TRUE(QFile::exists(desktop().markerPath()));
    EXPECT_TRUE(recorder.launches.empty());
}

// An entry that does not load starts nothing, and the log says why; one marked Hidden is as
// if its file did not exist, also given by its path.
TEST_F(DesktopEntries, AnEntryThatDoesNotLoadStartsNothingAndTheLogSaysWhy)
{
    struct Case {
        QString path;
        QString why;
    };
    const Case cases[] = {
        {entryPath("user", "not-installed.desktop"),
         QStringLiteral(": su programa quillmarsh-no-such-program no está instalado")},
        {entryPath("user", "exec-missing.desktop"), QStringLiteral(": su programa quillmarsh no such program no está instalado")},
        {entryPath("user", "hidden.desktop"), QStringLiteral(": está marcada como oculta (Hidden=true)")},
        {entryPath("user", "removed.desktop"), QStringLiteral(": está marcada como oculta (Hidden=true)")},
        {entryPath("user", "broken.desktop"), QStringLiteral(": no se pudo leer (")},
        {entryPath("user", "missing.desktop"), QStringLiteral(": no se pudo leer (")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        LaunchRecorder recorder;
        LogCapture log;
        EXPECT_FALSE(Platform::Workspace::openApplication(c.path));
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_TRUE(log.contains(QStringLiteral("No se puede abrir la entrada de escritorio ") + c.path + c.why))
            << log.entries()[0].line.toStdString();
        EXPECT_TRUE(recorder.launches.empty());
    }
}
