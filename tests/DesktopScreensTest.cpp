#include "Platform/Screens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

// The desktop half of the screens, over Qt's offscreen screens: a wide 1920 × 1200 one at the
// origin and a small 1280 × 800 one to its right, top edges level. The offscreen platform makes
// the small one the primary, so the program's coordinates start at its corner, not Qt's.

using namespace Platform;
using Screens::OwnedEdge;

namespace {

const QRectF wide(-1920, -400, 1920, 1200);
const QRectF small(0, 0, 1280, 800);

class DesktopScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        ASSERT_EQ(QGuiApplication::primaryScreen()->name(), QStringLiteral("Small"));
    }
    // Event coordinates are Qt's with the primary's top-left corner as origin.
    static QPointF inEventCoordinates(QPointF desktop)
    {
        return desktop - QPointF(QGuiApplication::primaryScreen()->geometry().topLeft());
    }
};

} // namespace

// Windowing coordinates: origin at the primary's bottom-left corner, y growing upwards, so the
// wide screen, 400 taller below the small one's bottom edge, starts at y = -400.
TEST_F(DesktopScreens, TheScreensAreInWindowingCoordinatesAboutThePrimary)
{
    const std::vector<Screen> expected = {{small}, {wide}};
    EXPECT_EQ(Screens::screens(), expected);
    ASSERT_TRUE(Screens::mainScreen());
    EXPECT_EQ(Screens::mainScreen()->frame, small);
    for (int i = 0; i < 2; ++i) {
        const QRectF desktop(QGuiApplication::screens()[i]->geometry());
        EXPECT_EQ(Screens::toEventCoordinates(Screens::screens()[i].frame),
                  QRectF(inEventCoordinates(desktop.topLeft()), desktop.size()))
            << i;
    }
}

// The pointer where Qt has it, in windowing coordinates, back in event coordinates, and the
// screen it is on.
TEST_F(DesktopScreens, ThePointerConvertsBothWaysAndFindsItsScreen)
{
    struct Case {
        const char* what;
        QPoint desktop; // Qt's coordinates
        QPointF windowing;
        QRectF screen;
    };
    const Case cases[] = {
        {"near the wide one's top left", {10, 20}, {-1910, 780}, wide},
        {"the wide one's last row, below the small one", {500, 1199}, {-1420, -399}, wide},
        {"the wide one's last column", {1919, 100}, {-1, 700}, wide},
        {"the small one's top left corner", {1920, 0}, {0, 800}, small},
        {"inside the small one", {2500, 600}, {580, 200}, small},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QCursor::setPos(c.desktop);
        ASSERT_EQ(QCursor::pos(), c.desktop);
        EXPECT_EQ(Screens::pointerLocation(), c.windowing);
        EXPECT_EQ(Screens::toEventCoordinates(Screens::pointerLocation()), inEventCoordinates(c.desktop));
        const auto under = Screens::screenUnderPointer(OwnedEdge::maximumY);
        ASSERT_TRUE(under);
        EXPECT_EQ(under->frame, c.screen);
    }
}

// The program's own windows, in Qt's order, with their frames, visibility and opacity.
TEST_F(DesktopScreens, TheProgramsWindowsComeWithFrameVisibilityAndOpacity)
{
    QWidget onWide;
    onWide.setGeometry(100, 900, 400, 200);
    onWide.setWindowOpacity(0.5);
    onWide.show();
    QWidget hidden;
    hidden.setGeometry(2000, 100, 200, 200);
    hidden.winId();

    const QList<QWindow*> tops = QGuiApplication::topLevelWindows();
    const std::vector<AppWindow>& windows = Screens::appWindows();
    ASSERT_EQ(windows.size(), static_cast<std::size_t>(tops.size()));
    int seen = 0;
    for (qsizetype i = 0; i < tops.size(); ++i) {
        const QRect desktop = tops[i]->frameGeometry();
        EXPECT_EQ(Screens::toEventCoordinates(windows[i].frame),
                  QRectF(inEventCoordinates(desktop.topLeft()), QSizeF(desktop.size())))
            << i;
        if (tops[i] == onWide.windowHandle()) {
            ++seen;
            EXPECT_TRUE(windows[i].isVisible);
            EXPECT_NEAR(windows[i].alphaValue, 0.5, 1.0 / 255) << "Qt keeps opacity in 8 bits";
            EXPECT_TRUE(wide.contains(windows[i].frame)) << "on the wide screen";
            EXPECT_DOUBLE_EQ(windows[i].frame.y(), 800 - (desktop.y() + desktop.height()))
                << "its bottom edge, counted up from the primary's";
        } else if (tops[i] == hidden.windowHandle()) {
            ++seen;
            EXPECT_FALSE(windows[i].isVisible);
            EXPECT_DOUBLE_EQ(windows[i].alphaValue, 1.0);
        }
    }
    EXPECT_EQ(seen, 2);
}
