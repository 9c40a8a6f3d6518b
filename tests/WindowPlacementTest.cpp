#include "UI/WindowPlacement.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

const QSize kMinimum(780, 860);

TEST(WindowPlacement, TheRememberedSizeKeepsItsMinimumAndGivesWayToTheScreen)
{
    struct Case {
        QSizeF remembered;
        QSize available;
        QSize size;
        QSize minimum;
    };
    const Case cases[] = {
        // Room enough: the minimum holds and a larger size is kept.
        {{600, 700}, {1920, 1160}, {780, 860}, {780, 860}},
        {{1200, 1000}, {1920, 1160}, {1200, 1000}, {780, 860}},
        {{900, 960}, {1920, 1160}, {900, 960}, {780, 860}},
        // A 1280 × 800 screen: the height and the minimum give way, so the footer stays on it.
        {{900, 960}, {1280, 770}, {900, 770}, {780, 770}},
        {{2000, 2000}, {1280, 770}, {1280, 770}, {780, 770}},
        {{600, 700}, {700, 500}, {700, 500}, {700, 500}},
        // Damaged values count as none.
        {{-5, std::numeric_limits<double>::quiet_NaN()}, {1920, 1160}, {780, 860}, {780, 860}},
    };
    for (const Case& c : cases) {
        const WindowPlacement::Fit fit = WindowPlacement::fit(c.remembered, kMinimum, c.available);
        EXPECT_EQ(fit.size, c.size) << c.remembered.width() << "x" << c.remembered.height() << " on "
                                    << c.available.width() << "x" << c.available.height();
        EXPECT_EQ(fit.minimum, c.minimum) << c.available.width() << "x" << c.available.height();
    }
}

TEST(WindowPlacement, ALengthTheScreenCutIsNotRememberedAndNothingLongerThanTheScreenIs)
{
    struct Case {
        int length;
        double previous;
        int room;
        std::optional<int> remembered;
    };
    const Case cases[] = {
        // Chosen by the user: below what the screen holds.
        {900, 960, 1160, 900},
        {700, 960, 737, 700},
        {1000, 900, 1160, 1000},
        // As long as the screen allows: the screen's doing. A longer remembered length stays.
        {737, 960, 737, std::nullopt},
        {737, 737, 737, std::nullopt},
        // A shorter one grows to the screen, never past it, even for a window left longer.
        {737, 600, 737, 737},
        {800, 600, 737, 737},
        {800, std::numeric_limits<double>::quiet_NaN(), 737, 737},
        // No screen known: the length as it is.
        {800, 600, 0, 800},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlacement::rememberedLength(c.length, c.previous, c.room), c.remembered)
            << c.length << " after " << c.previous << " in " << c.room;
}

TEST(WindowPlacement, AWindowIsMovedWhollyOntoItsScreen)
{
    const QRect screen(0, 30, 1280, 770);
    struct Case {
        QRect frame;
        QPoint topLeft;
    };
    const Case cases[] = {
        {{100, 100, 900, 600}, {100, 100}},
        {{1000, 0, 900, 960}, {380, 30}},   // off the right and above the top
        {{-50, 500, 900, 400}, {0, 400}},   // off the left and the bottom
        {{0, 0, 2000, 2000}, {0, 30}},      // larger than the screen: its top left stays on it
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlacement::keepInside(c.frame, screen), c.topLeft) << c.frame.x() << "," << c.frame.y();
}

TEST(WindowPlacement, TheWindowHangsUnderATopTrayIconAndStandsOverABottomOne)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize window(900, 700);
    const QRect top = WindowPlacement::besideTrayIcon(window, QRect(1800, 0, 24, 24), screen);
    EXPECT_EQ(top, QRect(1020, 24, 900, 700)) << "centred under the icon, pulled back onto the screen";
    const QRect bottom = WindowPlacement::besideTrayIcon(window, QRect(900, 1056, 24, 24), screen);
    EXPECT_EQ(bottom, QRect(461, 356, 900, 700));
    EXPECT_EQ(WindowPlacement::centred(window, screen), QRect(510, 190, 900, 700));
}

} // namespace
