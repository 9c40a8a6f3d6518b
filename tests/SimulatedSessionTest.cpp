#include "Platform/Dispatch.h"
#include "Platform/EventPosting.h"
#include "Platform/EventSource.h"
#include "Platform/EventTap.h"
#include "Platform/FrontmostApplication.h"
#include "Platform/InputEvent.h"
#include "Platform/Screens.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/SimulatedPlatformFixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <thread>

using namespace Platform;

namespace {

constexpr quint64 allMouseTypes = 0x0E4000EE;

InputEvent otherDown(qint64 button, QPointF at = {100, 100})
{
    InputEvent event(EventType::otherMouseDown, at);
    event.setIntegerValueField(EventField::mouseEventButtonNumber, button);
    return event;
}

class SimulatedSessionTest : public ::testing::Test, protected FreshPlatform {
protected:

    SimulatedSession& session = SimulatedSession::shared();
};

} // namespace

TEST_F(SimulatedSessionTest, EventValueKeepsFieldsFlagsAndLocation)
{
    InputEvent event(EventType::scrollWheel, {10.5, 20}, EventFlags::command | EventFlags::shift);
    event.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, -3);
    event.setIntegerValueField(EventField::eventSourceUserData, 0x7FFFFFFFFFFFFFFF);

    EXPECT_EQ(event.type(), EventType::scrollWheel);
    EXPECT_EQ(event.integerValueField(EventField::scrollWheelEventDeltaAxis1), -3);
    EXPECT_EQ(event.integerValueField(EventField::eventSourceUserData), 0x7FFFFFFFFFFFFFFF);
    EXPECT_EQ(event.integerValueField(EventField::scrollWheelEventDeltaAxis2), 0) << "never written reads 0";
    EXPECT_EQ(event.flags(), 0x120000u);
    EXPECT_EQ(event.location(), QPointF(10.5, 20));
    EXPECT_EQ(static_cast<quint32>(EventType::tapDisabledByTimeout), 0xFFFFFFFEu);
    EXPECT_EQ(static_cast<quint32>(EventType::tapDisabledByUserInput), 0xFFFFFFFFu);
    EXPECT_EQ(eventMaskBit(EventType::otherMouseDragged), quint64(1) << 27);
    EXPECT_EQ(eventMaskBit(EventType::tapDisabledByTimeout), 0u);
}

TEST_F(SimulatedSessionTest, FactoriesMakeEventsUntilTheSessionRefuses)
{
    const EventSource hid(EventSourceState::hidSystem);
    const auto key = InputEvent::createKeyboardEvent(&hid, 8, true);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->type(), EventType::keyDown);
    EXPECT_EQ(key->integerValueField(EventField::keyboardEventKeycode), 8);
    EXPECT_EQ(key->sourceState(), EventSourceState::hidSystem);

    const auto click = InputEvent::createMouseEvent(nullptr, EventType::otherMouseDown, {5, 6}, MouseButton::center);
    ASSERT_TRUE(click);
    EXPECT_EQ(click->integerValueField(EventField::mouseEventButtonNumber), 2);
    EXPECT_EQ(click->location(), QPointF(5, 6));
    EXPECT_FALSE(click->sourceState());

    const auto media = InputEvent::createSystemDefinedEvent({0, 0}, 0xA00, 12.5, 0, 8, 0x100A00, -1);
    ASSERT_TRUE(media);
    EXPECT_EQ(media->type(), EventType::systemDefined);
    EXPECT_EQ(media->flags(), 0xA00u);
    EXPECT_EQ(media->subtype(), 8);
    EXPECT_EQ(media->data1(), 0x100A00);
    EXPECT_EQ(media->data2(), -1);

    const auto copy = InputEvent::createCopy(*click);
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, *click);

    session.setEventCreationFails(true);
    EXPECT_FALSE(InputEvent::createKeyboardEvent(&hid, 8, true));
    EXPECT_FALSE(InputEvent::createCopy(*click));
    EXPECT_FALSE(InputEvent::createSystemDefinedEvent({0, 0}, 0xA00, 0, 0, 8, 0, -1));

    // A rule fails just the events it names.
    session.setEventCreationRule([](const InputEvent& wouldBe) {
        return wouldBe.type() == EventType::keyUp && wouldBe.integerValueField(EventField::keyboardEventKeycode) == 8;
    });
    EXPECT_TRUE(InputEvent::createKeyboardEvent(&hid, 8, true));
    EXPECT_FALSE(InputEvent::createKeyboardEvent(&hid, 8, false));
    EXPECT_TRUE(InputEvent::createKeyboardEvent(&hid, 9, false));
}

TEST_F(SimulatedSessionTest, TapSeesMaskedEventsEditsAndSwallowsThem)
{
    std::vector<EventType> seen;
    auto tap = EventTap::create(eventMaskBit(EventType::otherMouseDown) | eventMaskBit(EventType::scrollWheel),
                                [&](EventType type, const InputEvent& event) -> std::optional<InputEvent> {
                                    seen.push_back(type);
                                    if (type == EventType::otherMouseDown)
                                        return std::nullopt;
                                    InputEvent edited = event;
                                    edited.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, 7);
                                    return edited;
                                });
    ASSERT_TRUE(tap);
    EXPECT_EQ(session.tapCount(), 1);

    // A new tap delivers nothing until it is enabled.
    EXPECT_TRUE(session.injectHardwareEvent(otherDown(3)));
    EXPECT_TRUE(seen.empty());

    tap->setEnabled(true);
    EXPECT_FALSE(session.injectHardwareEvent(otherDown(3))) << "swallowed";
    const auto scroll = session.injectHardwareEvent(InputEvent(EventType::scrollWheel));
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->integerValueField(EventField::scrollWheelEventDeltaAxis1), 7);
    EXPECT_TRUE(session.injectHardwareEvent(InputEvent(EventType::leftMouseUp))) << "not in the mask";
    EXPECT_EQ(seen, (std::vector<EventType>{EventType::otherMouseDown, EventType::scrollWheel}));

    const auto deliveries = session.deliveries();
    ASSERT_EQ(deliveries.size(), 3u) << "the swallowed press never reached the system";
    EXPECT_EQ(deliveries[1].event.integerValueField(EventField::scrollWheelEventDeltaAxis1), 7);
    EXPECT_FALSE(deliveries[1].synthetic);

    tap.reset();
    EXPECT_EQ(session.tapCount(), 0);
    EXPECT_TRUE(session.injectHardwareEvent(otherDown(3)));
}

TEST_F(SimulatedSessionTest, TapCreationCanFail)
{
    session.setTapCreationFails(true);
    EXPECT_FALSE(EventTap::create(allMouseTypes, [](EventType, const InputEvent& e) { return e; }));
    EXPECT_EQ(session.tapCount(), 0);
    session.setTapCreationFails(false);
    EXPECT_TRUE(EventTap::create(allMouseTypes, [](EventType, const InputEvent& e) { return e; }));
}

TEST_F(SimulatedSessionTest, HidPostComesBackThroughTheTapLaterNeverReentrantly)
{
    bool inside = false;
    int seenInside = 0;
    int marked = 0;
    auto tap = EventTap::create(allMouseTypes, [&](EventType, const InputEvent& event) -> std::optional<InputEvent> {
        if (inside)
            ++seenInside;
        if (event.integerValueField(EventField::eventSourceUserData) == 1) {
            ++marked;
            return event;
        }
        inside = true;
        InputEvent copy = event;
        copy.setIntegerValueField(EventField::eventSourceUserData, 1);
        EventPosting::post(EventTapLocation::hid, copy);
        inside = false;
        return std::nullopt;
    });
    tap->setEnabled(true);

    EXPECT_FALSE(session.injectHardwareEvent(InputEvent(EventType::mouseMoved, {50, 60})));
    EXPECT_EQ(marked, 0) << "the post waits for the main queue";
    EXPECT_TRUE(session.deliveries().empty());

    QCoreApplication::processEvents();
    EXPECT_EQ(seenInside, 0);
    EXPECT_EQ(marked, 1);
    const auto deliveries = session.deliveries();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_TRUE(deliveries[0].synthetic);
    EXPECT_EQ(deliveries[0].postedAt, EventTapLocation::hid);
    EXPECT_EQ(deliveries[0].event.integerValueField(EventField::eventSourceUserData), 1);
}

TEST_F(SimulatedSessionTest, SessionLevelPostsSkipTheHidTaps)
{
    int seen = 0;
    auto tap = EventTap::create(allMouseTypes, [&](EventType, const InputEvent& event) {
        ++seen;
        return std::optional<InputEvent>(event);
    });
    tap->setEnabled(true);

    EventPosting::post(EventTapLocation::session, otherDown(2));
    EventPosting::post(EventTapLocation::annotatedSession, otherDown(2));
    QCoreApplication::processEvents();

    EXPECT_EQ(seen, 0);
    const auto deliveries = session.deliveries();
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[0].postedAt, EventTapLocation::session);
    EXPECT_EQ(deliveries[1].postedAt, EventTapLocation::annotatedSession);
    const auto posts = session.postedEvents();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_TRUE(posts[0].onMainThread);
    EXPECT_EQ(posts[0].thread, std::this_thread::get_id());
}

TEST_F(SimulatedSessionTest, PostsFromWorkersRecordTheirThreadAndPacing)
{
    Sleeper::Simulation::setRecording(true);
    Dispatch::globalAsync([] {
        const EventSource hid(EventSourceState::hidSystem);
        EventPosting::post(EventTapLocation::hid, *InputEvent::createKeyboardEvent(&hid, 55, true));
        Sleeper::sleep(0.0025);
        EventPosting::post(EventTapLocation::hid, *InputEvent::createKeyboardEvent(&hid, 8, true));
        Sleeper::sleep(0.009);
        EventPosting::post(EventTapLocation::hid, *InputEvent::createKeyboardEvent(&hid, 8, false));
    });
    Dispatch::waitForGlobalQueue();

    const auto posts = session.postedEvents();
    ASSERT_EQ(posts.size(), 3u);
    for (const auto& post : posts) {
        EXPECT_FALSE(post.onMainThread);
        EXPECT_NE(post.thread, std::this_thread::get_id());
        EXPECT_EQ(post.location, EventTapLocation::hid);
    }
    EXPECT_DOUBLE_EQ(posts[0].pauseBefore, 0.0);
    EXPECT_DOUBLE_EQ(posts[1].pauseBefore, 0.0025);
    EXPECT_DOUBLE_EQ(posts[2].pauseBefore, 0.009);
    EXPECT_EQ(Sleeper::Simulation::recordedPauses(), (std::vector<double>{0.0025, 0.009}));

    // HID posts from a worker still reach the system on the main thread.
    EXPECT_TRUE(session.deliveries().empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(session.deliveries().size(), 3u);
}

TEST_F(SimulatedSessionTest, DelayedGlobalWorkWaitsThroughTheSleeper)
{
    Sleeper::Simulation::setRecording(true);
    std::atomic<bool> ran{false};
    Dispatch::globalAsyncAfter(0.25, [&] { ran = true; });
    Dispatch::waitForGlobalQueue();
    EXPECT_TRUE(ran);
    EXPECT_EQ(Sleeper::Simulation::recordedPauses(), (std::vector<double>{0.25}));
}

TEST_F(SimulatedSessionTest, MainQueueTurnRunsOncePerTurnHoweverOftenItIsRequested)
{
    int runs = 0;
    auto turn = std::make_unique<Dispatch::MainQueueTurn>([&] { ++runs; });
    turn->request();
    turn->request();
    EXPECT_EQ(runs, 0) << "not before the main queue turns";
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);

    // A request from a worker lands on the main thread too.
    std::thread worker([&] { turn->request(); });
    worker.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2);

    // A turn dropped with its owner never runs.
    turn->request();
    turn.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2);
}

TEST_F(SimulatedSessionTest, MainQueueTurnRequestedWhileRunningRunsAgainNextTurn)
{
    int runs = 0;
    Dispatch::MainQueueTurn* self = nullptr;
    Dispatch::MainQueueTurn turn([&] {
        if (++runs == 1)
            self->request();
    });
    self = &turn;
    turn.request();
    QCoreApplication::processEvents(); // may run the follow-up in the same call
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2);
}

TEST_F(SimulatedSessionTest, DisabledTapHearsTheNoticeAndStaysOffUntilReenabled)
{
    std::vector<EventType> notices;
    EventTap* raw = nullptr;
    auto tap = EventTap::create(allMouseTypes, [&](EventType type, const InputEvent& event) {
        notices.push_back(type);
        EXPECT_FALSE(raw->isEnabled());
        return std::optional<InputEvent>(event);
    });
    raw = tap.get();
    tap->setEnabled(true);

    session.disableTaps(EventType::tapDisabledByUserInput);
    EXPECT_EQ(notices, (std::vector<EventType>{EventType::tapDisabledByUserInput}));
    EXPECT_EQ(session.enabledTapCount(), 0);
    session.injectHardwareEvent(otherDown(2));
    EXPECT_EQ(notices.size(), 1u) << "a disabled tap sees nothing";
}

TEST_F(SimulatedSessionTest, SourcesReportSessionFlagsAndIdleTimes)
{
    session.setModifierFlags(EventFlags::option);
    session.setModifierFlags(EventSourceState::hidSystem, EventFlags::shift);
    EXPECT_EQ(EventSource::flagsState(EventSourceState::combinedSession), EventFlags::option);
    EXPECT_EQ(EventSource::flagsState(EventSourceState::hidSystem), EventFlags::shift);

    session.setSecondsSinceLastEvent(EventType::mouseMoved, 200);
    session.setSecondsSinceLastEvent(EventType::keyDown, 300);
    EXPECT_EQ(EventSource::secondsSinceLastEventType(EventSourceState::combinedSession, EventType::mouseMoved), 200);
    session.injectHardwareEvent(InputEvent(EventType::mouseMoved, {1, 1}));
    EXPECT_EQ(EventSource::secondsSinceLastEventType(EventSourceState::combinedSession, EventType::mouseMoved), 0);
    EXPECT_EQ(EventSource::secondsSinceLastEventType(EventSourceState::combinedSession, EventType::keyDown), 300);
}

TEST_F(SimulatedSessionTest, ScreensFlipIntoEventCoordinatesAboutTheMainScreen)
{
    session.setScreens({Screen{QRectF(0, 0, 1440, 900)}, Screen{QRectF(1440, 100, 1920, 1080)}});
    ASSERT_TRUE(Screens::mainScreen());
    EXPECT_EQ(Screens::mainScreen()->frame, QRectF(0, 0, 1440, 900));

    // A window 100 high whose bottom sits 50 above the main screen's bottom edge.
    EXPECT_EQ(Screens::toEventCoordinates(QRectF(10, 50, 200, 100)), QRectF(10, 750, 200, 100));
    EXPECT_EQ(Screens::toEventCoordinates(QRectF(1440, 100, 1920, 1080)), QRectF(1440, -280, 1920, 1080));
    EXPECT_EQ(Screens::toEventCoordinates(QPointF(30, 0)), QPointF(30, 900));
    EXPECT_EQ(Screens::toEventCoordinates(Screens::toEventCoordinates(QPointF(3, 4))), QPointF(3, 4));

    session.setMainScreen(1);
    EXPECT_EQ(Screens::toEventCoordinates(QPointF(30, 0)), QPointF(30, 1080));
    session.setMainScreen(std::nullopt);
    EXPECT_EQ(Screens::toEventCoordinates(QPointF(30, 7)), QPointF(30, 7)) << "no main screen: unchanged";

    session.setScreens({});
    EXPECT_TRUE(Screens::screens().empty());
    EXPECT_FALSE(Screens::mainScreen());
}

TEST_F(SimulatedSessionTest, PointerFollowsMouseEventsThatReachTheSystem)
{
    EXPECT_EQ(Screens::pointerLocation(), QPointF(960, 540));
    EventPosting::post(EventTapLocation::hid, InputEvent(EventType::mouseMoved, {100, 80}));
    QCoreApplication::processEvents();
    EXPECT_EQ(Screens::pointerLocation(), QPointF(100, 1000)) << "bottom-left coordinates";

    session.injectHardwareEvent(InputEvent(EventType::scrollWheel, {5, 5}));
    EXPECT_EQ(Screens::pointerLocation(), QPointF(100, 1000)) << "scrolling does not move the pointer";
}

TEST_F(SimulatedSessionTest, FrontmostApplicationAndWindowsAreWhatTheSessionSays)
{
    EXPECT_FALSE(FrontmostApplication::current());
    session.setFrontmostApplication(RunningApplication{QStringLiteral("com.example.editor"), QStringLiteral("Editor")});
    ASSERT_TRUE(FrontmostApplication::current());
    EXPECT_EQ(FrontmostApplication::current()->bundleIdentifier, QStringLiteral("com.example.editor"));
    EXPECT_EQ(FrontmostApplication::current()->localizedName, QStringLiteral("Editor"));

    session.setAppWindows({AppWindow{QRectF(0, 0, 10, 10), false, 1.0}});
    ASSERT_EQ(Screens::appWindows().size(), 1u);
    EXPECT_FALSE(Screens::appWindows()[0].isVisible);

    session.reset();
    EXPECT_FALSE(FrontmostApplication::current());
    EXPECT_TRUE(Screens::appWindows().empty());
}

TEST_F(SimulatedSessionTest, ResetDropsQueuedHidPosts)
{
    EventPosting::post(EventTapLocation::hid, otherDown(4));
    session.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(session.deliveries().empty());
    EXPECT_TRUE(session.postedEvents().empty());
}
