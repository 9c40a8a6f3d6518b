#include "UI/MenuBarItem.h"

#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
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
    EXPECT_FALSE(item.window()->testAttribute(Qt::WA_QuitOnClose)) << "the item, not Qt, decides what closing means";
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
    EXPECT_EQ(item.toolTip(), QStringLiteral("Quillmarsh v2.0"));
}

// A later start of the program asks for the window: a hidden one opens, a shown one stays
// where the user put it.
TEST(MenuBarItem, PresentingTheWindowOpensItOrLeavesItWhereItStands)
{
    MenuBarItem item(new QLabel(QStringLiteral("content")), QStringLiteral("v1.0"));
    item.show();
    QCoreApplication::processEvents();
    QWidget* window = item.window();
    window->move(window->pos() + QPoint(30, 20));
    const QPoint moved = window->pos();

    item.presentWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), moved);

    window->hide();
    item.presentWindow();
    EXPECT_TRUE(window->isVisible());
}

// Without a status area nothing could bring a closed window back: closing it ends the program.
TEST(MenuBarItem, WithoutAStatusAreaClosingTheWindowAsksToQuit)
{
    MenuBarItem item(new QLabel(QStringLiteral("content")), QStringLiteral("v1.0"));
    QSignalSpy quit(&item, &MenuBarItem::quitRequested);
    item.show();
    ASSERT_FALSE(item.hasTrayIcon());
    EXPECT_EQ(quit.count(), 0);
    item.window()->close();
    EXPECT_EQ(quit.count(), 1);
}

// The window opens in the middle of the screen under the pointer, and fits it even when its
// content would rather be taller than that screen.
TEST(MenuBarItem, WithoutAStatusAreaTheWindowOpensCentredOnThePointersScreenAndFitsIt)
{
    QScreen* small = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == QLatin1String("Small"))
            small = screen;
    }
    if (!small)
        GTEST_SKIP() << "needs the screens of support/offscreen-screens.json (run through ctest)";
    QCursor::setPos(small->geometry().center());
    if (QGuiApplication::screenAt(QCursor::pos()) != small)
        GTEST_SKIP() << "this platform does not move the pointer";

    auto* content = new QLabel(QStringLiteral("content"));
    content->setMinimumSize(780, 860);
    MenuBarItem item(content, QStringLiteral("v1.0"));
    item.show();
    QCoreApplication::processEvents();
    QWidget* window = item.window();
    const QRect available = small->availableGeometry();
    EXPECT_EQ(window->screen(), small);
    EXPECT_TRUE(available.contains(window->frameGeometry()))
        << window->frameGeometry().height() << " high on a screen " << available.height() << " high";
    EXPECT_LE(std::abs(window->frameGeometry().center().x() - available.center().x()), 1);
}
