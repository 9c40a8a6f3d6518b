#include "Platform/Workspace.h"

#include "Platform/Linux/WorkspaceLauncher.h"

#include <QDesktopServices>
#include <QObject>
#include <QTemporaryDir>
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

TEST(DesktopWorkspace, FilesAreTheFileSystemsAndNoBundleIsKnown)
{
    QTemporaryDir dir;
    EXPECT_TRUE(Platform::Workspace::fileExists(dir.path()));
    EXPECT_TRUE(Platform::Workspace::isFolder(dir.path()));
    EXPECT_FALSE(Platform::Workspace::fileExists(dir.filePath(QStringLiteral("Missing.app"))));
    EXPECT_FALSE(Platform::Workspace::fileExists(QString()));
    EXPECT_EQ(Platform::Workspace::applicationPath(QStringLiteral("com.apple.launchpad.launcher")), std::nullopt);
}

#include "WorkspaceTest.moc"
