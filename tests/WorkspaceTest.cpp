#include "Platform/Workspace.h"

#include "Platform/Linux/WorkspaceLauncher.h"

#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QObject>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

// The desktop half of the workspace; this binary links it instead of the simulated one.

namespace {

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

// Takes the URLs the desktop would open for one scheme, while it lives.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    explicit UrlCatcher(const QString& scheme) : m_scheme(scheme)
    {
        QDesktopServices::setUrlHandler(m_scheme, this, "open");
    }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(m_scheme); }

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }

private:
    QString m_scheme;
};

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
TEST(DesktopWorkspace, ApplicationsStartWithAnArgumentListAndHostilePathsStayOneArgument)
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

TEST(DesktopWorkspace, AFailedLaunchIsReported)
{
    LaunchRecorder recorder;
    recorder.answer = false;
    EXPECT_FALSE(Platform::Workspace::openApplication(QStringLiteral("/opt/missing")));
}

TEST(DesktopWorkspace, WebAddressesAndFoldersGoToTheDesktopsOwnHandlers)
{
    LaunchRecorder recorder;
    UrlCatcher web(QStringLiteral("https"));
    UrlCatcher files(QStringLiteral("file"));

    EXPECT_TRUE(Platform::Workspace::openURL(QUrl(QStringLiteral("https://example.org/a b"))));
    Platform::Workspace::revealInFileViewer(QStringLiteral("/tmp/My Folder"));

    EXPECT_EQ(web.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/a b"))});
    EXPECT_EQ(files.opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/My Folder"))});
    EXPECT_TRUE(recorder.launches.empty());
}

// The desktop has no trust settings: the Accessibility pane's address opens the page in the
// build folder that shows the command installing the udev rule; other addresses go as they are.
TEST(DesktopWorkspace, TheAccessibilityPaneOpensThePageWithTheRulesInstallCommand)
{
    const QString accessibility =
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility");
    const QString automation =
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Automation");
    const QUrl page = QUrl::fromLocalFile(QStringLiteral(QUILLMARSH_INPUT_HELP_PAGE));
    struct Case {
        QString address;
        QList<QUrl> files;
        QList<QUrl> panes;
    };
    const Case cases[] = {
        {accessibility, {page}, {}},
        {automation, {}, {QUrl(automation)}},
        {QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility&x=1"),
         {},
         {QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility&x=1"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        UrlCatcher files(QStringLiteral("file"));
        UrlCatcher panes(QStringLiteral("x-apple.systempreferences"));
        EXPECT_TRUE(Platform::Workspace::openURL(QUrl(c.address)));
        EXPECT_EQ(files.opened, c.files);
        EXPECT_EQ(panes.opened, c.panes);
    }

    QFile html(page.toLocalFile());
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

// Where the desktop cannot open the page (no handler for files here), the log says the command.
TEST(DesktopWorkspace, APageThatDoesNotOpenLeavesTheCommandInTheLog)
{
    LogCapture log;
    EXPECT_FALSE(Platform::Workspace::openURL(
        QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"))));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, SystemLogType::Default);
    EXPECT_TRUE(log.contains(QStringLiteral(QUILLMARSH_INPUT_RULE_COMMAND)));
}

TEST(DesktopWorkspace, FilesAreTheFileSystemsAndNoBundleIsKnown)
{
    QTemporaryDir dir;
    EXPECT_TRUE(Platform::Workspace::fileExists(dir.path()));
    EXPECT_TRUE(Platform::Workspace::isFolder(dir.path()));
    EXPECT_FALSE(Platform::Workspace::fileExists(dir.filePath(QStringLiteral("Missing.app"))));
    EXPECT_FALSE(Platform::Workspace::fileExists(QString()));
    EXPECT_EQ(Platform::Workspace::applicationPath(QStringLiteral("com.apple.launchpad.launcher")), std::nullopt);
}

namespace {

// A user's and two system data folders of their own, with a few desktop entries, in place
// before the first question to GIO, which reads the folders' names once per process.
class DesktopEntries : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = new QTemporaryDir;
        qputenv("XDG_DATA_HOME", QFile::encodeName(root->filePath(QStringLiteral("user"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(root->filePath(QStringLiteral("system1")) + QLatin1Char(':') +
                                                   root->filePath(QStringLiteral("system2"))));
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        picture.save(root->filePath(QStringLiteral("picture.png")));

        entry(QStringLiteral("user"), QStringLiteral("marker.desktop"),
              QStringLiteral("Exec=/usr/bin/touch %1\n").arg(markerPath()));
        entry(QStringLiteral("user"), QStringLiteral("shadowed.desktop"), QStringLiteral("Exec=/bin/true\nIcon=user-icon\n"));
        entry(QStringLiteral("system1"), QStringLiteral("shadowed.desktop"), QStringLiteral("Exec=/bin/true\nIcon=system-icon\n"));
        entry(QStringLiteral("system2"), QStringLiteral("only-system.desktop"),
              QStringLiteral("Exec=/bin/true\nIcon=%1\n").arg(root->filePath(QStringLiteral("picture.png"))));
        entry(QStringLiteral("user"), QStringLiteral("not-installed.desktop"),
              QStringLiteral("Exec=quillmarsh-no-such-program\nTryExec=quillmarsh-no-such-program\n"));
        entry(QStringLiteral("user"), QStringLiteral("no-icon.desktop"), QStringLiteral("Exec=/bin/true\n"));
    }
    static void TearDownTestSuite() { delete root; }

    static QString applications(const QString& folder) { return root->filePath(folder + QStringLiteral("/applications")); }
    static QString markerPath() { return root->filePath(QStringLiteral("started")); }

    static void entry(const QString& folder, const QString& name, const QString& keys)
    {
        QDir().mkpath(applications(folder));
        QFile file(applications(folder) + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Entrada " + name.toUtf8() + "\n" + keys.toUtf8());
    }

    static QTemporaryDir* root;
};

QTemporaryDir* DesktopEntries::root = nullptr;

} // namespace

TEST_F(DesktopEntries, AnEntryIsFoundByItsFileNameTheUsersFirstAndOnlyWhenItsProgramIsThere)
{
    struct Case {
        const char* name;
        std::optional<QString> path;
    };
    const Case cases[] = {
        {"marker.desktop", applications(QStringLiteral("user")) + QStringLiteral("/marker.desktop")},
        {"shadowed.desktop", applications(QStringLiteral("user")) + QStringLiteral("/shadowed.desktop")},
        {"only-system.desktop", applications(QStringLiteral("system2")) + QStringLiteral("/only-system.desktop")},
        {"not-installed.desktop", std::nullopt},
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
    EXPECT_EQ(Platform::Workspace::desktopEntryName(applications(QStringLiteral("system2")) + QStringLiteral("/only-system.desktop")),
              QStringLiteral("Entrada only-system.desktop"));
    EXPECT_EQ(Platform::Workspace::desktopEntryName(root->filePath(QStringLiteral("picture.png"))), std::nullopt);
    EXPECT_EQ(Platform::Workspace::desktopEntryName(applications(QStringLiteral("user")) + QStringLiteral("/missing.desktop")),
              std::nullopt);
}

TEST_F(DesktopEntries, AnEntrysIconIsAThemeNameOrAnImagePath)
{
    struct Case {
        QString path;
        std::optional<QString> icon;
    };
    const Case cases[] = {
        {applications(QStringLiteral("user")) + QStringLiteral("/shadowed.desktop"), QStringLiteral("user-icon")},
        {applications(QStringLiteral("system1")) + QStringLiteral("/shadowed.desktop"), QStringLiteral("system-icon")},
        {applications(QStringLiteral("system2")) + QStringLiteral("/only-system.desktop"), root->filePath(QStringLiteral("picture.png"))},
        {applications(QStringLiteral("user")) + QStringLiteral("/no-icon.desktop"), std::nullopt},
        {root->filePath(QStringLiteral("picture.png")), std::nullopt},
        {applications(QStringLiteral("user")) + QStringLiteral("/missing.desktop"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(Platform::Workspace::desktopEntryIcon(c.path), c.icon);
    }
    // An image named by path is what the row shows.
    const QImage shown = Platform::Workspace::icon(applications(QStringLiteral("system2")) + QStringLiteral("/only-system.desktop"))
                             .pixmap(QSize(8, 8))
                             .toImage();
    EXPECT_EQ(shown.pixelColor(4, 4), QColor(Qt::blue));
}

// An entry is started by its Exec line, as the desktop starts it; no launcher of programs is
// asked, and an entry that does not load starts nothing.
TEST_F(DesktopEntries, OpeningAnEntryRunsItsExecLine)
{
    LaunchRecorder recorder;
    QFile::remove(markerPath());
    ASSERT_TRUE(Platform::Workspace::openApplication(applications(QStringLiteral("user")) + QStringLiteral("/marker.desktop")));
    // The program runs on its own; wait for its mark, well past any sensible start-up.
    QDeadlineTimer deadline(20000);
    while (!QFile::exists(markerPath()) && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_TRUE(QFile::exists(markerPath()));
    EXPECT_TRUE(recorder.launches.empty());

    EXPECT_FALSE(Platform::Workspace::openApplication(applications(QStringLiteral("user")) + QStringLiteral("/missing.desktop")));
    EXPECT_TRUE(recorder.launches.empty());
}

#include "WorkspaceTest.moc"
