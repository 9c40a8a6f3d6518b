#include "Platform/Workspace.h"

#include "support/LogCapture.h"
#include "support/PrivateDesktopFolders.h"

#include <QUrl>

#include <gtest/gtest.h>

// The desktop half of the workspace on a desktop whose settings name no default handler of
// anything, as a machine without a desktop environment: every open fails, and the log says so.

namespace {

class WorkspaceWithoutHandlers : public ::testing::Test {
protected:
    // Made once per process, before the first question to GIO.
    static PrivateDesktopFolders& folders()
    {
        static PrivateDesktopFolders made(PrivateDesktopFolders::Opener::none);
        return made;
    }
    static void SetUpTestSuite() { folders(); }
    void TearDown() override { qunsetenv("XDG_CURRENT_DESKTOP"); }
};

} // namespace

TEST_F(WorkspaceWithoutHandlers, AnAddressOrFolderNothingOpensIsLogged)
{
    const QString folder = folders().folder(QStringLiteral("config"));
    LogCapture log;
    EXPECT_FALSE(Platform::Workspace::openURL(QUrl(QStringLiteral("https://example.org/a"))));
    EXPECT_TRUE(log.contains(QStringLiteral("No se pudo abrir https://example.org/a: ")));
    EXPECT_FALSE(Platform::Workspace::openURL(QUrl::fromLocalFile(folder)));
    Platform::Workspace::revealInFileViewer(folder);
    EXPECT_EQ(log.count(QStringLiteral("No se pudo abrir ") + folder + QStringLiteral(": ")), 2);
    // Outside GNOME the applications are their folder.
    qputenv("XDG_CURRENT_DESKTOP", "XFCE");
    EXPECT_FALSE(Platform::Workspace::openApplications());
    EXPECT_TRUE(log.contains(QStringLiteral("No se pudo abrir /usr/share/applications: ")));
}

// Where the page does not open, the log says the command it would have shown.
TEST_F(WorkspaceWithoutHandlers, AnInputAccessPageThatDoesNotOpenLeavesTheCommandInTheLog)
{
    LogCapture log;
    EXPECT_FALSE(Platform::Workspace::openURL(
        QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"))));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, SystemLogType::Default);
    EXPECT_TRUE(log.contains(QStringLiteral(QUILLMARSH_INPUT_RULE_COMMAND)));
    EXPECT_TRUE(log.contains(QStringLiteral(QUILLMARSH_INPUT_HELP_PAGE)));
}

TEST_F(WorkspaceWithoutHandlers, AnotherPaneWhosePageDoesNotOpenNamesThePage)
{
    qputenv("XDG_CURRENT_DESKTOP", "XFCE");
    LogCapture log;
    EXPECT_FALSE(Platform::Workspace::openURL(
        QUrl(QStringLiteral("x-apple.systempreferences:com.apple.Notifications-Settings.extension"))));
    EXPECT_TRUE(log.contains(QStringLiteral("No se pudo abrir ") + QStringLiteral(QUILLMARSH_NOTIFICATIONS_HELP_PAGE)));
}
