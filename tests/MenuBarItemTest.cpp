#include "UI/MenuBarItem.h"

#include "support/LogCapture.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSystemTrayIcon>

#include <gtest/gtest.h>

// Offscreen there is no status area, which is exactly the fallback worth pinning down:
// the window must open at start so the program can still be reached and quit.
TEST(MenuBarItem, WithoutAStatusAreaTheWindowOpensAtStartAndSaysSo)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    LogCapture log;
    MenuBarItem item(new QLabel(QStringLiteral("content")), QStringLiteral("v1.0"));
    QSignalSpy appeared(&item, &MenuBarItem::appeared);

    item.show();

    EXPECT_EQ(appeared.count(), 1);
    ASSERT_NE(item.window(), nullptr);
    EXPECT_TRUE(item.window()->isVisible());
    EXPECT_FALSE(item.window()->testAttribute(Qt::WA_QuitOnClose)) << "closing the window must not end the program";
    EXPECT_TRUE(log.contains(QStringLiteral("No hay área de notificación")));
}

TEST(MenuBarItem, TheSymbolFollowsTheTap)
{
    MenuBarItem item(new QLabel, QStringLiteral("v2.0"));
    EXPECT_EQ(item.symbolName(), QStringLiteral("computermouse"));
    item.setTapRunning(true);
    EXPECT_EQ(item.symbolName(), QStringLiteral("computermouse.fill"));
    item.setTapRunning(false);
    EXPECT_EQ(item.symbolName(), QStringLiteral("computermouse"));
    EXPECT_EQ(item.versionText(), QStringLiteral("v2.0"));
}

TEST(MenuBarItem, TheWindowOpensAtTheSettingsViewSize)
{
    MenuBarItem item(new QLabel, QStringLiteral("v1.0"));
    EXPECT_EQ(item.window()->size(), QSize(900, 960));
}
