#include "Platform/Screens.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/SimulatedPlatformFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Platform;
using Screens::OwnedEdge;

namespace {

const QRectF fullHD(0, 0, 1920, 1080);

} // namespace

// Both rules own the left edge and not the right; they own opposite horizontal edges.
TEST(ScreenContainment, EachRuleOwnsTheLeftEdgeAndOneHorizontalEdge)
{
    struct Case {
        const char* what;
        QPointF point;
        bool byMinimumY;
        bool byMaximumY;
    };
    const Case cases[] = {
        {"inside", {960, 540}, true, true},
        {"left edge", {0, 540}, true, true},
        {"just left of it", {-0.5, 500}, false, false},
        {"right edge", {1920, 500}, false, false},
        {"just inside the right edge", {1919.5, 540}, true, true},
        {"minimum y edge", {500, 0}, true, false},
        {"just inside the minimum y edge", {500, 0.5}, true, true},
        {"maximum y edge", {500, 1080}, false, true},
        {"just inside the maximum y edge", {500, 1079.5}, true, true},
        {"origin corner", {0, 0}, true, false},
        {"far corner", {1919.5, 1079.5}, true, true},
        {"corner on the maximum y edge", {0, 1080}, false, true},
        {"corner on the right edge", {1920, 0}, false, false},
        {"beyond the maximum y edge", {500, 1080.5}, false, false},
        {"below the minimum y edge", {500, -0.5}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Screens::frameContains(fullHD, c.point, OwnedEdge::minimumY), c.byMinimumY) << c.what;
        EXPECT_EQ(Screens::frameContains(fullHD, c.point, OwnedEdge::maximumY), c.byMaximumY) << c.what;
    }
}

// Whatever the rule, a point on the line between two adjoining screens belongs to one of them.
TEST(ScreenContainment, TheLineBetweenAdjoiningScreensBelongsToOneOnly)
{
    struct Pair {
        const char* what;
        QRectF first;
        QRectF second;
        QPointF onTheLine;
    };
    const Pair pairs[] = {
        {"side by side", fullHD, QRectF(1920, 0, 1280, 1024), {1920, 500}},
        {"stacked", fullHD, QRectF(0, 1080, 1920, 1080), {500, 1080}},
        {"stacked below", fullHD, QRectF(0, -1080, 1920, 1080), {500, 0}},
    };
    for (const Pair& pair : pairs) {
        for (OwnedEdge rule : {OwnedEdge::minimumY, OwnedEdge::maximumY}) {
            const int holders = int(Screens::frameContains(pair.first, pair.onTheLine, rule))
                + int(Screens::frameContains(pair.second, pair.onTheLine, rule));
            EXPECT_EQ(holders, 1) << pair.what << (rule == OwnedEdge::minimumY ? ", minimum y" : ", maximum y");
        }
    }
}

class ScreenUnderPointer : public SimulatedPlatformTest {
protected:
    SimulatedSession& session = SimulatedPlatform::session();
};

TEST_F(ScreenUnderPointer, IsTheFirstScreenHoldingThePointerElseTheMainOne)
{
    const Screen main{fullHD};
    const Screen above{QRectF(0, 1080, 1920, 1080)};
    const Screen overlapping{QRectF(1000, 0, 1920, 1080)};
    struct Case {
        const char* what;
        std::vector<Screen> screens;
        std::optional<std::size_t> mainIndex;
        QPointF pointer; // windowing coordinates
        OwnedEdge rule;
        std::optional<Screen> expected;
    };
    const Case cases[] = {
        {"on the main screen", {main, above}, 0, {500, 500}, OwnedEdge::minimumY, main},
        {"on the screen above", {main, above}, 0, {500, 1500}, OwnedEdge::maximumY, above},
        {"the line between them, bottom edge owned", {main, above}, 0, {500, 1080}, OwnedEdge::minimumY, above},
        {"the line between them, top edge owned", {main, above}, 0, {500, 1080}, OwnedEdge::maximumY, main},
        {"held by two: the first listed", {overlapping, main}, 1, {1500, 500}, OwnedEdge::minimumY, overlapping},
        {"held by none: the main screen", {main, above}, 1, {5000, 500}, OwnedEdge::minimumY, above},
        {"held by none and no main screen", {main, above}, std::nullopt, {5000, 500}, OwnedEdge::maximumY,
         std::nullopt},
        {"held without a main screen", {main, above}, std::nullopt, {500, 500}, OwnedEdge::maximumY, main},
        {"no screens", {}, std::nullopt, {500, 500}, OwnedEdge::minimumY, std::nullopt},
    };
    for (const Case& c : cases) {
        session.setScreens(c.screens);
        session.setMainScreen(c.mainIndex);
        session.setPointerLocation(c.pointer);
        EXPECT_EQ(Screens::screenUnderPointer(c.rule), c.expected) << c.what;
    }
}
