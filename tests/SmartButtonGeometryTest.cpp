#include "Core/SmartButton/SmartButtonGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double tolerance = 1e-9;

void expectPoint(const QPointF& actual, double x, double y, const char* what)
{
    EXPECT_NEAR(actual.x(), x, tolerance) << what;
    EXPECT_NEAR(actual.y(), y, tolerance) << what;
}

SmartButtonGeometry onScreen(QRectF frame, QPointF pointer)
{
    SmartButtonGeometry geometry;
    geometry.screenFrame = frame;
    geometry.pointerLocation = pointer;
    return geometry;
}

} // namespace

TEST(SmartButtonGeometry, TilesStartAboveTheCentreAndGoClockwiseAtEqualSteps)
{
    struct Case {
        int count;
        int index;
        double degrees; // clockwise from straight up
    };
    const Case cases[] = {
        {1, 0, 0},
        {3, 0, 0}, {3, 1, 120}, {3, 2, 240},
        {8, 0, 0}, {8, 1, 45}, {8, 2, 90}, {8, 4, 180}, {8, 7, 315},
        // Ten items lay out as eight: the steps stay 45°.
        {10, 0, 0}, {10, 1, 45}, {10, 7, 315},
    };
    const QPointF center(500, 400);
    const SmartButtonGeometry geometry;
    for (const Case& c : cases) {
        const double a = c.degrees * std::numbers::pi / 180;
        // Clockwise on the screen with y growing downwards: x by sin, y by −cos.
        expectPoint(geometry.position(c.index, c.count, center), 500 + 138 * std::sin(a), 400 - 138 * std::cos(a),
            (std::to_string(c.index) + " of " + std::to_string(c.count)).c_str());
    }
}

TEST(SmartButtonGeometry, ThreeTilesSitAboveLowerRightAndLowerLeft)
{
    const SmartButtonGeometry geometry;
    const QPointF center(0, 0);
    const QPointF first = geometry.position(0, 3, center);
    const QPointF second = geometry.position(1, 3, center);
    const QPointF third = geometry.position(2, 3, center);
    EXPECT_NEAR(first.x(), 0, tolerance);
    EXPECT_LT(first.y(), 0);
    EXPECT_GT(second.x(), 0);
    EXPECT_GT(second.y(), 0);
    EXPECT_LT(third.x(), 0);
    EXPECT_GT(third.y(), 0);
}

TEST(SmartButtonGeometry, CentreFollowsThePointerInsideTheMarginAndIsClampedOutside)
{
    struct Case {
        const char* what;
        QRectF frame;
        QPointF pointer;
        double x;
        double y;
    };
    const QRectF fullHD(0, 0, 1920, 1080);
    const Case cases[] = {
        {"middle of the screen", fullHD, {960, 540}, 960, 540},
        {"y is flipped", fullHD, {700, 700}, 700, 380},
        {"top-left corner", fullHD, {0, 1080}, 248, 248},
        {"bottom-right corner", fullHD, {1920, 0}, 1672, 832},
        // A second screen to the right and above: the pointer is taken relative to its frame.
        {"offset screen", QRectF(1920, 200, 1280, 800), {2400, 500}, 480, 500},
        // Lower than twice the margin: the upper bound wins whatever the pointer.
        {"short screen, pointer at top", QRectF(0, 0, 1920, 400), {600, 400}, 600, 152},
        {"short screen, pointer at bottom", QRectF(0, 0, 1920, 400), {600, 0}, 600, 152},
        {"narrow screen", QRectF(0, 0, 300, 1080), {0, 540}, 52, 540},
    };
    for (const Case& c : cases) {
        const SmartButtonGeometry geometry = onScreen(c.frame, c.pointer);
        expectPoint(geometry.clampedCenter(c.frame.size()), c.x, c.y, c.what);
    }
}

TEST(SmartButtonGeometry, MarginAndButtonOffsetsFollowTheOuterRadius)
{
    SmartButtonGeometry geometry;
    EXPECT_DOUBLE_EQ(geometry.clampMargin(), 248);
    const QPointF center(1000, 500);
    expectPoint(geometry.closePosition(center), 1000 + 167.9, 500 - 167.9, "close");
    expectPoint(geometry.editPosition(center), 1000 + 119.6, 500 - 195.5, "edit");

    geometry.outerRingRadius = 100;
    EXPECT_DOUBLE_EQ(geometry.clampMargin(), 118);
    expectPoint(geometry.closePosition(center), 1073, 427, "close, smaller ring");
    expectPoint(geometry.editPosition(center), 1052, 415, "edit, smaller ring");
}

TEST(SmartButtonGeometry, RingContainsItsDiscOnly)
{
    const SmartButtonGeometry geometry;
    const QPointF center(300, 300);
    EXPECT_TRUE(geometry.ringContains(center, center));
    EXPECT_TRUE(geometry.ringContains(center, {300 + 230, 300}));
    EXPECT_FALSE(geometry.ringContains(center, {300 + 170, 300 + 170}));
}
