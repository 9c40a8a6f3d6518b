#include "Core/EventTap/PointerSpeedCurve.h"

#include <gtest/gtest.h>

#include <vector>

using PointerSpeedCurve::Residuals;
using PointerSpeedCurve::scaledDelta;
using PointerSpeedCurve::scaledMouseDeltas;
using Pair = std::pair<qint64, qint64>;

TEST(ScaledDelta, RoundsHalfAwayFromZeroAndNeverStops)
{
    struct Case {
        qint64 delta;
        double factor;
        qint64 result;
    };
    const Case cases[] = {
        {1, 0.2, 1}, {-1, 3.0, -3}, {3, 0.5, 2}, {-3, 0.5, -2}, {0, 0.2, 0}, {0, 3.0, 0},
        {-1, 0.2, -1}, {5, 1.0, 5}, {7, 0.3, 2}, {10, 0.25, 3}, {-10, 0.25, -3}, {2, 2.5, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scaledDelta(c.delta, c.factor), c.result) << c.delta << " × " << c.factor;
}

TEST(PointerSpeedCurve, AtOrBelowOneScalesPlainlyAndLeavesResidualsAlone)
{
    Residuals residuals{0.25, -0.25};
    EXPECT_EQ(scaledMouseDeltas(1, 0, 0.5, 0.6, residuals), Pair(1, 0));
    EXPECT_EQ(scaledMouseDeltas(5, -3, 0.5, 0.6, residuals), Pair(3, -2));
    EXPECT_EQ(scaledMouseDeltas(5, -3, 1.0, 0.6, residuals), Pair(5, -3));
    EXPECT_EQ(residuals.x, 0.25);
    EXPECT_EQ(residuals.y, -0.25);
}

TEST(PointerSpeedCurve, WorkedValues)
{
    struct Case {
        double speed;
        double acceleration;
        qint64 dx, dy;
        qint64 sx, sy;
    };
    const Case cases[] = {
        {2.0, 0.6, 16, 0, 32, 0},    // at the divisor: the full factor
        {2.0, 0.6, 40, -30, 80, -60}, // beyond it: still the full factor
        {2.0, 0.6, 0, -16, 0, -32},
        {2.0, 1.0, 4, 0, 6, 0},      // divisor 8, linear: t = 0.5, gain 1.5
        {2.0, 0.0, 14, 0, 15, 0},    // divisor 28, power 3.5: t = 0.5, gain ≈ 1.088
        {1.5, 0.6, 8, 0, 9, 0},      // t = 0.5, p = 0.25, gain 1.125 → 9
        {2.0, 0.6, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Residuals residuals;
        EXPECT_EQ(scaledMouseDeltas(c.dx, c.dy, c.speed, c.acceleration, residuals),
                  Pair(c.sx, c.sy))
            << c.speed << " " << c.acceleration << " (" << c.dx << "," << c.dy << ")";
    }
}

TEST(PointerSpeedCurve, ResidualsCarryFromEventToEvent)
{
    // Gain 1.0625 makes each step 4.25 along its axis, and the quarters add up on either axis.
    struct Case {
        const char* axis;
        qint64 dx, dy;
        std::vector<Pair> steps;
    };
    const Case cases[] = {
        {"horizontal", 4, 0, {{4, 0}, {5, 0}, {4, 0}, {4, 0}}},
        {"vertical", 0, 4, {{0, 4}, {0, 5}, {0, 4}, {0, 4}}},
        {"upwards", 0, -4, {{0, -4}, {0, -5}, {0, -4}, {0, -4}}},
    };
    for (const Case& c : cases) {
        Residuals residuals;
        std::vector<Pair> steps;
        for (int i = 0; i < 4; ++i)
            steps.push_back(scaledMouseDeltas(c.dx, c.dy, 2.0, 0.6, residuals));
        EXPECT_EQ(steps, c.steps) << c.axis;
        EXPECT_DOUBLE_EQ(residuals.x, 0.0) << c.axis;
        EXPECT_DOUBLE_EQ(residuals.y, 0.0) << c.axis;
    }

    // The carry is taken before the one-step rule: a tiny move keeps moving, and its carry
    // goes negative.
    Residuals tiny{-0.4, 0.0};
    EXPECT_EQ(scaledMouseDeltas(0, 1, 2.0, 0.6, tiny).second, 1);
    EXPECT_EQ(scaledMouseDeltas(1, 0, 2.0, 0.6, tiny).first, 1) << "-0.4 + 1.0039 rounds to 1";
    EXPECT_NEAR(tiny.x, -0.4 + (1.0 / 256.0 + 1.0) - 1.0, 1e-12);
}

TEST(PointerSpeedCurve, ResidualCanSwallowAStepButNotItsDirection)
{
    Residuals residuals{-0.9, 0.0};
    // fx = -0.9 + 1.0039 ≈ 0.10 rounds to 0; the step still moves by one.
    const auto [sx, sy] = scaledMouseDeltas(1, 0, 2.0, 0.6, residuals);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(sy, 0);
    EXPECT_GT(residuals.x, 0.0) << "the residual is what was left before the one-step rule";
}
