#include "support/EventMonitorFixture.h"

#include "Platform/EventTap.h"
#include "Platform/Screens.h"

#include <limits>

using namespace Platform;

namespace {

class EventMonitorFilter : public EventMonitorFixture {
protected:
    void SetUp() override { startMonitor(); }

    std::optional<MouseEventInfo> lastRecorded()
    {
        turn();
        return monitor.lastEvent();
    }
};

const RunningApplication systemUIServer{QStringLiteral("com.apple.systemuiserver"), QStringLiteral("SystemUIServer")};

} // namespace

// --- Buttons ---

TEST_F(EventMonitorFilter, ButtonEventsGoToTheHookWithTheirFlags)
{
    inject(button(EventType::leftMouseDown, 0, {400, 300}, EventFlags::command));
    inject(button(EventType::rightMouseDown, 1));
    inject(button(EventType::otherMouseDown, 4, {400, 300}, EventFlags::option | EventFlags::shift));
    inject(button(EventType::otherMouseUp, 4)); // follows its press unasked
    EXPECT_EQ(hookCalls, (std::vector<HookCall>{{0, EventFlags::command}, {1, 0}, {4, 0xA0000}}));
}

TEST_F(EventMonitorFilter, ConsumedLeftPressIsSwallowedAndItsReleaseReachesTheSystem)
{
    consume = [](qint64) { return true; };
    EXPECT_FALSE(inject(button(EventType::leftMouseDown, 0)));
    EXPECT_TRUE(inject(button(EventType::leftMouseUp, 0))) << "releases of left and right are not tapped";
    EXPECT_TRUE(inject(button(EventType::rightMouseUp, 1)));
    EXPECT_EQ(hookCalls.size(), 1u);
    EXPECT_FALSE(log.contains(QStringLiteral("consumido"))) << "no line for left and right";
}

TEST_F(EventMonitorFilter, SwallowedPressSwallowsItsReleaseWithoutAskingTheHook)
{
    consume = [](qint64 n) { return n == 3; };
    EXPECT_FALSE(inject(button(EventType::otherMouseDown, 3)));
    EXPECT_TRUE(log.contains(QStringLiteral("Evento botón 3 consumido en down (swallowed)")));
    EXPECT_EQ(monitor.handledOtherButtonsOnDown(), std::vector<qint64>{3});

    consume = [](qint64) { return false; };
    hookCalls.clear();
    EXPECT_FALSE(inject(button(EventType::otherMouseUp, 3)));
    EXPECT_TRUE(hookCalls.empty());
    EXPECT_TRUE(log.contains(QStringLiteral("Evento botón 3 ya manejado en down; no se repite en up")));
    EXPECT_TRUE(monitor.handledOtherButtonsOnDown().empty());

    // A second release has no swallowed press to follow: it passes on, unasked.
    EXPECT_TRUE(inject(button(EventType::otherMouseUp, 3)));
    EXPECT_TRUE(hookCalls.empty());
}

// The system holds the button since its press passed, so the release must reach it too, even
// when the hook would now consume it.
TEST_F(EventMonitorFilter, ReleaseOfAPassedPressPassesWithoutAskingTheHook)
{
    EXPECT_TRUE(inject(button(EventType::otherMouseDown, 5)));
    consume = [](qint64) { return true; };
    EXPECT_TRUE(inject(button(EventType::otherMouseUp, 5)));
    EXPECT_FALSE(log.contains(QStringLiteral("Evento botón 5 consumido")));
    EXPECT_EQ(hookCalls, (std::vector<HookCall>{{5, 0}}));
}

TEST_F(EventMonitorFilter, APassedPressForgetsAnEarlierSwallowedOne)
{
    consume = [](qint64) { return true; };
    inject(button(EventType::otherMouseDown, 2));
    consume = [](qint64) { return false; };
    EXPECT_TRUE(inject(button(EventType::otherMouseDown, 2)));
    EXPECT_TRUE(monitor.handledOtherButtonsOnDown().empty());
    EXPECT_TRUE(inject(button(EventType::otherMouseUp, 2)));
}

TEST_F(EventMonitorFilter, WithoutAHookNothingIsSwallowedButEverythingIsRecorded)
{
    monitor.onButtonEvent = nullptr;
    EXPECT_TRUE(inject(button(EventType::leftMouseDown, 0)));
    EXPECT_TRUE(inject(button(EventType::otherMouseDown, 3)));
    EXPECT_TRUE(inject(scroll(1, 0)));
    const auto last = lastRecorded();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->type, QStringLiteral("scrollWheel"));
}

TEST_F(EventMonitorFilter, EveryButtonEventIsRecordedBeforeTheDecision)
{
    consume = [](qint64) { return true; };
    session.setFrontmostApplication(systemUIServer);
    monitor.setDebugMode(true);
    inject(button(EventType::leftMouseDown, 0));  // swallowed
    inject(button(EventType::otherMouseDown, 7)); // bypassed
    inject(button(EventType::otherMouseUp, 7));
    inject(button(EventType::rightMouseDown, 1));
    turn();
    ASSERT_EQ(monitor.debugLog().size(), 4);
    const QStringList types = {QStringLiteral("rightMouseDown"), QStringLiteral("otherMouseUp"),
                               QStringLiteral("otherMouseDown"), QStringLiteral("leftMouseDown")};
    const qint64 buttons[] = {1, 7, 7, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(monitor.debugLog()[i].type, types[i]);
        EXPECT_EQ(monitor.debugLog()[i].buttonNumber, buttons[i]);
        EXPECT_EQ(monitor.debugLog()[i].scrollDeltaX, 0);
        EXPECT_EQ(monitor.debugLog()[i].scrollDeltaY, 0);
    }
}

// --- Bypass of other buttons ---

TEST_F(EventMonitorFilter, OtherButtonsPassUnmappedWhileTheSystemUIServerIsFrontmost)
{
    consume = [](qint64) { return true; };
    session.setFrontmostApplication(systemUIServer);
    EXPECT_TRUE(inject(button(EventType::otherMouseDown, 3)));
    EXPECT_TRUE(inject(button(EventType::otherMouseUp, 3)));
    EXPECT_TRUE(hookCalls.empty());
    EXPECT_FALSE(inject(button(EventType::leftMouseDown, 0))) << "left and right are never bypassed";

    session.setFrontmostApplication(RunningApplication{QString(), QStringLiteral("No identifier")});
    EXPECT_FALSE(inject(button(EventType::otherMouseDown, 3)));
}

// Frames are flipped into event coordinates before the band test, so on every screen the band is
// the bottom 56 points, where the event's y grows.
TEST_F(EventMonitorFilter, BypassBandLiesAlongTheBottomOfEachScreen)
{
    // A second screen to the right of the 1920 × 1080 main one, raised by 100 points.
    session.setScreens({Screen{QRectF(0, 0, 1920, 1080)}, Screen{QRectF(1920, 100, 1280, 800)}});
    consume = [](qint64) { return true; };
    struct Case {
        QPointF at;
        bool bypassed;
    };
    const Case cases[] = {
        {{500, 1024}, true},   {{500, 1079.5}, true}, {{500, 1023.9}, false}, {{500, 10}, false},
        {{2000, 924}, true},   {{2000, 979}, true},   {{2000, 923}, false},
        {{2000, 870}, false},  // where an unflipped second-screen frame would put the band
        {{2000, 990}, false},  // below the second screen: on no screen at all
        {{5000, 1050}, false}, // off every screen
    };
    for (const Case& c : cases) {
        hookCalls.clear();
        const auto passed = inject(button(EventType::otherMouseDown, 3, c.at));
        EXPECT_EQ(passed.has_value(), c.bypassed) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(hookCalls.empty(), c.bypassed) << c.at.x() << "," << c.at.y();
        inject(button(EventType::otherMouseUp, 3, {500, 500}));
    }
}

// Where the desktop does not tell the pointer's place (Wayland, outside our windows), the event's
// location is only the last one known: it puts no press in the band.
TEST_F(EventMonitorFilter, APlaceTheDesktopDoesNotTellIsInNoBand)
{
    consume = [](qint64) { return true; };
    session.setPointerLocationKnown(false);
    EXPECT_FALSE(inject(button(EventType::otherMouseDown, 3, {500, 1070})));
    EXPECT_EQ(hookCalls.size(), 1u);
}

TEST_F(EventMonitorFilter, NoScreensMeansNoBand)
{
    session.setScreens({});
    consume = [](qint64) { return true; };
    EXPECT_FALSE(inject(button(EventType::otherMouseDown, 3, {500, 1070})));
}

// A press swallowed outside the band whose release comes inside it must not leave the button
// marked, or the next bypassed press would lose its release.
TEST_F(EventMonitorFilter, ReleaseInTheBypassStillClearsASwallowedPress)
{
    consume = [](qint64 n) { return n == 3; };
    const QPointF outside{500, 500};
    const QPointF inBand{500, 1050};

    EXPECT_FALSE(inject(button(EventType::otherMouseDown, 3, outside)));
    EXPECT_TRUE(inject(button(EventType::otherMouseUp, 3, inBand))) << "the bypassed release passes on";
    EXPECT_TRUE(monitor.handledOtherButtonsOnDown().empty());

    EXPECT_TRUE(inject(button(EventType::otherMouseDown, 3, inBand)));
    hookCalls.clear();
    EXPECT_TRUE(inject(button(EventType::otherMouseUp, 3, outside))) << "the system sees the button come up";
    EXPECT_TRUE(hookCalls.empty());
}

TEST_F(EventMonitorFilter, ReleaseWhileTheSystemUIServerIsFrontmostClearsASwallowedPress)
{
    consume = [](qint64) { return true; };
    EXPECT_FALSE(inject(button(EventType::otherMouseDown, 4)));
    session.setFrontmostApplication(systemUIServer);
    EXPECT_TRUE(inject(button(EventType::otherMouseUp, 4)));
    EXPECT_TRUE(monitor.handledOtherButtonsOnDown().empty());
    EXPECT_TRUE(inject(button(EventType::otherMouseDown, 4)));
    session.setFrontmostApplication(std::nullopt);
    consume = [](qint64) { return false; };
    EXPECT_TRUE(inject(button(EventType::otherMouseUp, 4)));
}

// --- Own windows ---

TEST_F(EventMonitorFilter, ScrollAndMotionOverOurOwnWindowPassUntouchedAndUnrecorded)
{
    // 400 × 300 at the bottom-left corner: event y from 780 to 1080.
    session.setAppWindows({AppWindow{QRectF(0, 0, 400, 300), true, 1.0}});
    monitor.setScrollSpeedVertical(2.0, false);
    monitor.setMouseSpeed(2.0, false);
    monitor.setAdvancedMouseSpeedEnabled(false, false);
    consume = [](qint64) { return true; };

    const QPointF over{100, 900};
    const InputEvent wheel = scroll(3, 0, over);
    EXPECT_EQ(inject(wheel), wheel);
    for (const EventType type : {EventType::mouseMoved, EventType::leftMouseDragged, EventType::rightMouseDragged,
                                 EventType::otherMouseDragged}) {
        const InputEvent moved = motion(16, 0, over, type);
        EXPECT_EQ(inject(moved), moved);
    }
    EXPECT_TRUE(hookCalls.empty());
    EXPECT_FALSE(lastRecorded());

    // Buttons there are still recorded and mapped.
    EXPECT_FALSE(inject(button(EventType::otherMouseDown, 3, over)));
    EXPECT_EQ(hookCalls.size(), 1u);
    EXPECT_TRUE(lastRecorded());
}

TEST_F(EventMonitorFilter, AWindowDoesNotCountForItsMirrorImage)
{
    session.setAppWindows({AppWindow{QRectF(0, 0, 400, 300), true, 1.0}});
    monitor.setScrollSpeedVertical(2.0, false);
    const auto passed = inject(scroll(3, 0, {100, 100}));
    ASSERT_TRUE(passed);
    EXPECT_EQ(passed->integerValueField(EventField::scrollWheelEventDeltaAxis1), 6);
}

TEST_F(EventMonitorFilter, HiddenAndTransparentWindowsDoNotCount)
{
    monitor.setScrollSpeedVertical(2.0, false);
    const QPointF over{100, 900};
    for (const AppWindow& window : {AppWindow{QRectF(0, 0, 400, 300), false, 1.0},
                                    AppWindow{QRectF(0, 0, 400, 300), true, 0.01}}) {
        session.setAppWindows({window});
        const auto passed = inject(scroll(3, 0, over));
        ASSERT_TRUE(passed);
        EXPECT_EQ(passed->integerValueField(EventField::scrollWheelEventDeltaAxis1), 6);
    }
    session.setAppWindows({AppWindow{QRectF(0, 0, 400, 300), true, 0.02}});
    EXPECT_EQ(inject(scroll(3, 0, over))->integerValueField(EventField::scrollWheelEventDeltaAxis1), 3);
}

// --- Scroll ---

TEST_F(EventMonitorFilter, ScrollStepsGoToTheHookAsPseudoButtons)
{
    struct Case {
        qint64 vertical;
        qint64 horizontal;
        std::optional<qint64> pseudoButton;
    };
    const Case cases[] = {
        {2, 0, -100}, {1, -5, -100}, {-1, 0, -101}, {-7, 4, -101}, {0, 3, -100}, {0, -1, -101}, {0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        hookCalls.clear();
        InputEvent wheel = scroll(c.vertical, c.horizontal);
        wheel.setFlags(EventFlags::control);
        inject(wheel);
        if (c.pseudoButton)
            EXPECT_EQ(hookCalls, (std::vector<HookCall>{{*c.pseudoButton, EventFlags::control}})) << c.vertical << "," << c.horizontal;
        else
            EXPECT_TRUE(hookCalls.empty());
    }
}

TEST_F(EventMonitorFilter, AConsumedScrollStepIsSwallowedAndNotRecorded)
{
    consume = [](qint64 n) { return n == -101; };
    EXPECT_FALSE(inject(scroll(-2, 0)));
    EXPECT_TRUE(log.contains(QStringLiteral("Evento scroll virtual -101 consumido (swallowed)")));
    EXPECT_FALSE(lastRecorded());
    EXPECT_TRUE(inject(scroll(2, 0)));
    EXPECT_TRUE(lastRecorded());
}

TEST_F(EventMonitorFilter, PassedScrollIsSwappedAndScaledInLineAndPointFields)
{
    struct Case {
        bool swap;
        bool horizontalEnabled;
        double vertical;
        double horizontal;
        qint64 inV, inH;
        qint64 lineV, lineH, pointV, pointH;
    };
    // Point fields start at 0, so 0 there means "not written".
    const Case cases[] = {
        {false, false, 1.0, 1.0, 3, 1, 3, 1, 0, 0},    // nothing written
        {true, false, 1.0, 1.0, -1, 3, 1, -3, 1, -3},  // swap only
        {false, true, 1.0, 1.0, 3, 1, 3, 1, 3, 1},     // horizontal switch: all four written
        {false, false, 2.0, 0.5, 3, 1, 6, 1, 6, 1},    // horizontal keeps factor 1 while off
        {false, true, 1.0, 0.5, -3, 3, -3, 2, -3, 2},  // 1.5 rounds away from zero
        {true, false, 0.2, 1.0, 1, 0, -1, 0, -1, 0},   // a step never scales to nothing
        {true, true, 3.0, 3.0, 2, -1, -6, 3, -6, 3},
    };
    for (const Case& c : cases) {
        monitor.setSwapScrollDirection(c.swap, false);
        monitor.setHorizontalScrollEnabled(c.horizontalEnabled, false);
        monitor.setScrollSpeedVertical(c.vertical, false);
        monitor.setScrollSpeedHorizontal(c.horizontal, false);
        const auto passed = inject(scroll(c.inV, c.inH));
        ASSERT_TRUE(passed);
        EXPECT_EQ(passed->integerValueField(EventField::scrollWheelEventDeltaAxis1), c.lineV) << c.inV;
        EXPECT_EQ(passed->integerValueField(EventField::scrollWheelEventDeltaAxis2), c.lineH) << c.inH;
        EXPECT_EQ(passed->integerValueField(EventField::scrollWheelEventPointDeltaAxis1), c.pointV) << c.inV;
        EXPECT_EQ(passed->integerValueField(EventField::scrollWheelEventPointDeltaAxis2), c.pointH) << c.inH;
    }
}

// Deltas no device produces still come out defined: the swap saturates, the record clamps.
TEST_F(EventMonitorFilter, SwappedExtremeDeltasStayDefined)
{
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    monitor.setSwapScrollDirection(true, false);
    const auto passed = inject(scroll(lowest, highest));
    ASSERT_TRUE(passed);
    EXPECT_EQ(passed->integerValueField(EventField::scrollWheelEventDeltaAxis1), highest);
    EXPECT_EQ(passed->integerValueField(EventField::scrollWheelEventDeltaAxis2), -highest);
    const auto last = lastRecorded();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->scrollDeltaY, std::numeric_limits<qint32>::min());
    EXPECT_EQ(last->scrollDeltaX, std::numeric_limits<qint32>::max());
}

// The session learns from the tap what a notch becomes, to scale the finer steps of a wheel the
// same way; asking it fires no mapping and records nothing.
TEST_F(EventMonitorFilter, TheTapTellsHowItRewritesLinesWithoutTheHookOrARecord)
{
    consume = [](qint64) { return true; };
    monitor.setSwapScrollDirection(true, false);
    monitor.setScrollSpeedVertical(2.0, false);
    monitor.setHorizontalScrollEnabled(true, false);
    monitor.setScrollSpeedHorizontal(3.0, false);
    ASSERT_EQ(session.taps().size(), 1u);
    const EventTap::ScrollRewrite& rewrite = session.taps().front()->scrollRewrite();
    ASSERT_TRUE(rewrite);
    EXPECT_EQ(rewrite(1, 0), (std::pair<qint64, qint64>{-2, 0}));
    EXPECT_EQ(rewrite(0, -1), (std::pair<qint64, qint64>{0, 3}));
    EXPECT_TRUE(hookCalls.empty());
    EXPECT_EQ(lastRecorded(), std::nullopt);
}

TEST_F(EventMonitorFilter, PassedScrollIsRecordedAsReceived)
{
    monitor.setSwapScrollDirection(true, false);
    monitor.setScrollSpeedVertical(2.0, false);
    inject(scroll(-3, 2));
    const auto last = lastRecorded();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->type, QStringLiteral("scrollWheel"));
    EXPECT_EQ(last->buttonNumber, -1);
    EXPECT_EQ(last->scrollDeltaX, 2);
    EXPECT_EQ(last->scrollDeltaY, -3);
}

// --- Motion ---

TEST_F(EventMonitorFilter, MotionAtSpeedOnePassesUntouched)
{
    const InputEvent moved = motion(7, -3);
    EXPECT_EQ(inject(moved), moved);
    EXPECT_TRUE(session.postedEvents().empty());
    EXPECT_FALSE(lastRecorded()) << "motion is never recorded";
}

TEST_F(EventMonitorFilter, PlainModeRewritesTheDeltasInPlace)
{
    monitor.setMouseSpeed(2.0, false);
    monitor.setAdvancedMouseSpeedEnabled(false, false);
    for (const EventType type : {EventType::mouseMoved, EventType::leftMouseDragged, EventType::rightMouseDragged,
                                 EventType::otherMouseDragged}) {
        const auto passed = inject(motion(16, 0, {400, 300}, type));
        ASSERT_TRUE(passed);
        EXPECT_EQ(passed->integerValueField(EventField::mouseEventDeltaX), 32);
        EXPECT_EQ(passed->integerValueField(EventField::mouseEventDeltaY), 0);
        EXPECT_EQ(passed->location(), QPointF(400, 300));
    }
    EXPECT_TRUE(session.postedEvents().empty());

    std::vector<qint64> steps;
    for (int i = 0; i < 4; ++i)
        steps.push_back(inject(motion(4, 0))->integerValueField(EventField::mouseEventDeltaX));
    EXPECT_EQ(steps, (std::vector<qint64>{4, 5, 4, 4}));
}

TEST_F(EventMonitorFilter, SlowSpeedKeepsAOnePointStep)
{
    monitor.setMouseSpeed(0.5, false);
    const InputEvent moved = motion(1, 0);
    EXPECT_EQ(inject(moved), moved);
    EXPECT_TRUE(session.postedEvents().empty());

    monitor.setAdvancedMouseSpeedEnabled(false, false);
    const auto passed = inject(motion(4, -2));
    ASSERT_TRUE(passed);
    EXPECT_EQ(passed->integerValueField(EventField::mouseEventDeltaX), 2);
    EXPECT_EQ(passed->integerValueField(EventField::mouseEventDeltaY), -1);
}

TEST_F(EventMonitorFilter, AdvancedModeRepostsOneMarkedCopyThatComesBackThrough)
{
    monitor.setMouseSpeed(2.0, false);
    InputEvent moved = motion(16, 0, {400, 300});
    moved.setFlags(EventFlags::shift);
    EXPECT_FALSE(inject(moved)) << "the original is swallowed";

    auto posts = session.postedEvents();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].location, EventTapLocation::hid);
    const InputEvent copy = posts[0].event;
    EXPECT_EQ(copy.type(), EventType::mouseMoved);
    EXPECT_EQ(copy.integerValueField(EventField::eventSourceUserData), EventMonitor::scaledMotionMarker);
    EXPECT_EQ(copy.integerValueField(EventField::mouseEventDeltaX), 32);
    EXPECT_EQ(copy.location(), QPointF(416, 300));
    EXPECT_EQ(copy.flags(), EventFlags::shift);
    EXPECT_TRUE(session.deliveries().empty());

    turn();
    posts = session.postedEvents();
    EXPECT_EQ(posts.size(), 1u) << "the copy is let through, not scaled again";
    const auto deliveries = session.deliveries();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_TRUE(deliveries[0].synthetic);
    EXPECT_EQ(deliveries[0].event, copy);
}

TEST_F(EventMonitorFilter, AdvancedModePassesTheOriginalWhenNoCopyCanBeMade)
{
    monitor.setMouseSpeed(2.0, false);
    session.setEventCreationFails(true);
    const InputEvent moved = motion(16, 0);
    EXPECT_EQ(inject(moved), moved);
    EXPECT_TRUE(session.postedEvents().empty());
}

TEST_F(EventMonitorFilter, MarkedMotionPassesUntouched)
{
    monitor.setMouseSpeed(2.0, false);
    monitor.setAdvancedMouseSpeedEnabled(false, false);
    InputEvent moved = motion(16, 0);
    moved.setIntegerValueField(EventField::eventSourceUserData, EventMonitor::scaledMotionMarker);
    EXPECT_EQ(inject(moved), moved);
}

TEST_F(EventMonitorFilter, UnchangedDeltasAreNotReposted)
{
    monitor.setMouseSpeed(1.2, false);
    const InputEvent moved = motion(1, 0); // gain near 1 for slow motion
    EXPECT_EQ(inject(moved), moved);
    EXPECT_TRUE(session.postedEvents().empty());
}

// --- Publishing ---

TEST_F(EventMonitorFilter, LastEventLagsOneTurnOfTheMainQueue)
{
    int changes = 0;
    QObject::connect(&monitor, &EventMonitor::lastEventChanged, [&] { ++changes; });
    inject(button(EventType::otherMouseDown, 6));
    EXPECT_FALSE(monitor.lastEvent());
    turn();
    ASSERT_TRUE(monitor.lastEvent());
    EXPECT_EQ(monitor.lastEvent()->type, QStringLiteral("otherMouseDown"));
    EXPECT_EQ(monitor.lastEvent()->buttonNumber, 6);
    EXPECT_EQ(changes, 1);
}

TEST_F(EventMonitorFilter, DebugLogHoldsTheFiftyNewestOnlyWhileDebugModeIsOn)
{
    inject(button(EventType::otherMouseDown, 2));
    turn();
    EXPECT_TRUE(monitor.debugLog().isEmpty());
    EXPECT_TRUE(monitor.lastEvent());

    monitor.setDebugMode(true);
    for (int i = 0; i < 60; ++i) {
        inject(button(EventType::otherMouseDown, 100 + i));
        if (i % 7 == 0)
            turn();
    }
    turn();
    ASSERT_EQ(monitor.debugLog().size(), 50);
    EXPECT_EQ(monitor.debugLog().front().buttonNumber, 159);
    EXPECT_EQ(monitor.debugLog().back().buttonNumber, 110);
    EXPECT_EQ(monitor.lastEvent()->buttonNumber, 159);

    monitor.setDebugMode(false);
    inject(button(EventType::otherMouseDown, 3));
    turn();
    EXPECT_EQ(monitor.debugLog().front().buttonNumber, 159) << "nothing new while off";
    EXPECT_EQ(monitor.lastEvent()->buttonNumber, 3);
}

// The line is decided when the event is recorded, the debug log entry in the queued turn.
TEST_F(EventMonitorFilter, DebugModeIsReadWhenRecordingAndAgainInTheQueuedTurn)
{
    monitor.setDebugMode(true);
    inject(button(EventType::otherMouseDown, 8));
    monitor.setDebugMode(false);
    turn();
    EXPECT_TRUE(log.contains(QStringLiteral("[otherMouseDown] button=8")));
    EXPECT_TRUE(monitor.debugLog().isEmpty());
    EXPECT_EQ(monitor.lastEvent()->buttonNumber, 8);

    log.clear();
    inject(button(EventType::otherMouseDown, 9));
    monitor.setDebugMode(true);
    turn();
    EXPECT_FALSE(log.contains(QStringLiteral("button=9")));
    ASSERT_EQ(monitor.debugLog().size(), 1);
    EXPECT_EQ(monitor.debugLog().front().buttonNumber, 9);
}

TEST_F(EventMonitorFilter, AssigningAnEmptyDebugLogClearsIt)
{
    monitor.setDebugMode(true);
    inject(button(EventType::otherMouseDown, 2));
    inject(scroll(1, 0));
    turn();
    ASSERT_EQ(monitor.debugLog().size(), 2);

    int changes = 0;
    QObject::connect(&monitor, &EventMonitor::debugLogChanged, [&] { ++changes; });
    monitor.setDebugLog({});
    EXPECT_TRUE(monitor.debugLog().isEmpty());
    EXPECT_EQ(changes, 1);

    inject(button(EventType::otherMouseDown, 3));
    turn();
    ASSERT_EQ(monitor.debugLog().size(), 1);
    EXPECT_EQ(monitor.debugLog().front().buttonNumber, 3);
}

TEST_F(EventMonitorFilter, DebugModeLogsOneLinePerRecordedEvent)
{
    monitor.setDebugMode(true);
    inject(button(EventType::otherMouseDown, 3));
    inject(scroll(-2, 1));
    EXPECT_TRUE(log.contains(QStringLiteral("[otherMouseDown] button=3")));
    EXPECT_TRUE(log.contains(QStringLiteral("[scrollWheel] dx=1 dy=-2")));

    monitor.setDebugMode(false);
    log.clear();
    inject(button(EventType::otherMouseDown, 3));
    EXPECT_FALSE(log.contains(QStringLiteral("button=3")));
}

TEST_F(EventMonitorFilter, PerEventLinesAreDebugLines)
{
    monitor.setDebugMode(true);
    consume = [](qint64 n) { return n == 3 || n == -100; };
    inject(button(EventType::otherMouseDown, 3));
    inject(button(EventType::otherMouseUp, 3));
    inject(scroll(1, 0));
    consume = [](qint64) { return false; };
    inject(scroll(-1, 2));

    for (const char* text : {"Evento botón 3 consumido en down (swallowed)",
                             "Evento botón 3 ya manejado en down; no se repite en up",
                             "Evento scroll virtual -100 consumido (swallowed)",
                             "[otherMouseDown] button=3", "[scrollWheel] dx=2 dy=-1"})
        EXPECT_EQ(levelOf(QString::fromUtf8(text)), SystemLogType::Debug) << text;
}

TEST_F(EventMonitorFilter, OtherEventTypesPassUnchanged)
{
    const InputEvent key(EventType::keyDown);
    EXPECT_EQ(monitor.handle(EventType::keyDown, key), key);
    EXPECT_TRUE(hookCalls.empty());
}
