#include "Platform/Linux/Input/PointerFrames.h"

#include <linux/input-event-codes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using Platform::Input::FrameEvent;
using Platform::Input::PointerFrames;
using Platform::Input::RawEvent;

namespace {

constexpr QPointF at{300, 200};
constexpr quint64 flags = EventFlags::command;

RawEvent rel(quint16 code, qint32 value) { return {EV_REL, code, value}; }
RawEvent key(quint16 code, qint32 value) { return {EV_KEY, code, value}; }
RawEvent scan(qint32 value) { return {EV_MSC, MSC_SCAN, value}; }
RawEvent stamp(qint32 value) { return {EV_MSC, MSC_TIMESTAMP, value}; }

std::string describe(const std::vector<RawEvent>& events)
{
    std::string text;
    for (const RawEvent& e : events)
        text += "{" + std::to_string(e.type) + "," + std::to_string(e.code) + "," + std::to_string(e.value) + "}";
    return text;
}

// One device's frames, read one after another as the device sends them.
struct Reader {
    PointerFrames frames;
    std::vector<FrameEvent> events;
    std::vector<RawEvent> rest;
    std::vector<RawEvent> companions;

    const std::vector<FrameEvent>& read(const std::vector<RawEvent>& frame)
    {
        events.clear();
        rest.clear();
        companions.clear();
        frames.read(frame.data(), frame.data() + frame.size(), at, flags, events, rest, companions);
        return events;
    }
};

struct ButtonCase {
    quint16 code;
    qint64 number;
    EventType down;
    EventType up;
    EventType drag;
};

const ButtonCase buttonCases[] = {
    {BTN_LEFT, 0, EventType::leftMouseDown, EventType::leftMouseUp, EventType::leftMouseDragged},
    {BTN_RIGHT, 1, EventType::rightMouseDown, EventType::rightMouseUp, EventType::rightMouseDragged},
    {BTN_MIDDLE, 2, EventType::otherMouseDown, EventType::otherMouseUp, EventType::otherMouseDragged},
    {BTN_SIDE, 3, EventType::otherMouseDown, EventType::otherMouseUp, EventType::otherMouseDragged},
    {BTN_EXTRA, 4, EventType::otherMouseDown, EventType::otherMouseUp, EventType::otherMouseDragged},
    {BTN_FORWARD, 5, EventType::otherMouseDown, EventType::otherMouseUp, EventType::otherMouseDragged},
    {BTN_BACK, 6, EventType::otherMouseDown, EventType::otherMouseUp, EventType::otherMouseDragged},
    {BTN_TASK, 7, EventType::otherMouseDown, EventType::otherMouseUp, EventType::otherMouseDragged},
};

} // namespace

TEST(PointerButtons, NumbersAndCodesGoBothWaysForTheEightButtons)
{
    for (const ButtonCase& c : buttonCases) {
        EXPECT_EQ(Input::buttonNumber(c.code), c.number) << c.code;
        EXPECT_EQ(Input::buttonCode(c.number), c.code) << c.number;
    }
    for (quint16 code : {quint16(BTN_MOUSE + 8), quint16(BTN_TOUCH), quint16(KEY_A), quint16(BTN_0)})
        EXPECT_EQ(Input::buttonNumber(code), std::nullopt) << code;
    for (qint64 number : {qint64(-1), qint64(8), qint64(31)})
        EXPECT_EQ(Input::buttonCode(number), std::nullopt) << number;
}

// Each button's press and release, its motion while held, and the raw events it came from.
TEST(PointerFrameReading, ButtonsPressReleaseAndDragWithTheirNumbers)
{
    for (const ButtonCase& c : buttonCases) {
        SCOPED_TRACE(c.number);
        Reader reader;
        const auto& press = reader.read({scan(0x90001 + int(c.number)), key(c.code, 1)});
        ASSERT_EQ(press.size(), 1u);
        EXPECT_EQ(press[0].event.type(), c.down);
        EXPECT_EQ(press[0].event.integerValueField(EventField::mouseEventButtonNumber), c.number);
        EXPECT_EQ(press[0].event.location(), at);
        EXPECT_EQ(press[0].event.flags(), flags);
        EXPECT_EQ(std::vector<RawEvent>(press[0].raw.begin(), press[0].raw.begin() + press[0].rawCount),
                  (std::vector<RawEvent>{scan(0x90001 + int(c.number)), key(c.code, 1)}))
            << "the scan code travels with its button";
        EXPECT_TRUE(reader.rest.empty());
        EXPECT_TRUE(reader.companions.empty());
        EXPECT_TRUE(reader.frames.isHeld(c.number));

        const auto& drag = reader.read({rel(REL_X, 4), rel(REL_Y, -3)});
        ASSERT_EQ(drag.size(), 1u);
        EXPECT_EQ(drag[0].event.type(), c.drag);
        EXPECT_EQ(drag[0].event.integerValueField(EventField::mouseEventButtonNumber), c.number);

        const auto& release = reader.read({key(c.code, 0)});
        ASSERT_EQ(release.size(), 1u);
        EXPECT_EQ(release[0].event.type(), c.up);
        EXPECT_EQ(release[0].event.integerValueField(EventField::mouseEventButtonNumber), c.number);
        EXPECT_EQ(reader.frames.heldButtons(), 0u);

        const auto& move = reader.read({rel(REL_X, 1)});
        ASSERT_EQ(move.size(), 1u);
        EXPECT_EQ(move[0].event.type(), EventType::mouseMoved) << "no longer a drag";
    }
}

TEST(PointerFrameReading, EachFrameBecomesMotionThenButtonsThenScroll)
{
    struct Expected {
        EventType type;
        qint64 button = 0;
        qint64 dx = 0, dy = 0;
        qint64 lines1 = 0, lines2 = 0, points1 = 0, points2 = 0;
    };
    struct Case {
        const char* what;
        quint32 heldBefore; // buttons pressed by frames before this one
        std::vector<RawEvent> frame;
        std::vector<Expected> events;
        std::vector<RawEvent> rest;
        std::vector<RawEvent> companions;
    };
    const Case cases[] = {
        {"motion", 0, {rel(REL_X, 5), rel(REL_Y, -7)}, {{EventType::mouseMoved, 0, 5, -7}}, {}, {}},
        {"motion split over several events adds up", 0, {rel(REL_X, 2), rel(REL_X, 3), rel(REL_Y, 1)},
         {{EventType::mouseMoved, 0, 5, 1}}, {}, {}},
        {"motion of zero is none", 0, {rel(REL_X, 0), rel(REL_Y, 0)}, {}, {}, {}},
        {"drag takes the lowest held button", (1u << 1) | (1u << 3), {rel(REL_Y, 2)},
         {{EventType::rightMouseDragged, 1, 0, 2}}, {}, {}},
        {"drag with a side button", 1u << 3, {rel(REL_X, -1)}, {{EventType::otherMouseDragged, 3, -1, 0}}, {}, {}},
        {"motion before the press in the same frame is a move", 0, {key(BTN_LEFT, 1), rel(REL_X, 1)},
         {{EventType::mouseMoved, 0, 1, 0}, {EventType::leftMouseDown, 0}}, {}, {}},
        {"wheel: line and fine steps", 0, {rel(REL_WHEEL, 1), rel(REL_WHEEL_HI_RES, 120)},
         {{EventType::scrollWheel, 0, 0, 0, 1, 0, 120, 0}}, {}, {}},
        {"fine steps alone", 0, {rel(REL_WHEEL_HI_RES, -30)}, {{EventType::scrollWheel, 0, 0, 0, 0, 0, -30, 0}}, {}, {}},
        {"horizontal wheel to the right is negative", 0, {rel(REL_HWHEEL, 1), rel(REL_HWHEEL_HI_RES, 120)},
         {{EventType::scrollWheel, 0, 0, 0, 0, -1, 0, -120}}, {}, {}},
        {"both wheels at once", 0, {rel(REL_WHEEL, -2), rel(REL_HWHEEL, -1)},
         {{EventType::scrollWheel, 0, 0, 0, -2, 1, 0, 0}}, {}, {}},
        {"all three kinds, in order", 0,
         {rel(REL_WHEEL, 1), key(BTN_SIDE, 1), key(BTN_RIGHT, 1), rel(REL_X, 3)},
         {{EventType::mouseMoved, 0, 3, 0},
          {EventType::otherMouseDown, 3},
          {EventType::rightMouseDown, 1},
          {EventType::scrollWheel, 0, 0, 0, 1}},
         {},
         {}},
        {"a key released beside a button press is the rest, with its scan code", 0,
         {scan(0x90004), key(BTN_SIDE, 1), scan(0x70004), key(KEY_A, 0)},
         {{EventType::otherMouseDown, 3}},
         {scan(0x70004), key(KEY_A, 0)},
         {}},
        {"a key that is no button is the rest", 0, {key(KEY_VOLUMEUP, 1)}, {}, {key(KEY_VOLUMEUP, 1)}, {}},
        {"a button beyond the eight is the rest", 0, {key(BTN_0, 1)}, {}, {key(BTN_0, 1)}, {}},
        {"other axes, absolute axes and switches are the rest", 0,
         {rel(REL_X, 1), {EV_ABS, ABS_X, 10}, rel(REL_DIAL, 1), {EV_SW, SW_LID, 1}},
         {{EventType::mouseMoved, 0, 1, 0}},
         {{EV_ABS, ABS_X, 10}, rel(REL_DIAL, 1), {EV_SW, SW_LID, 1}},
         {}},
        {"time stamps only describe the frame", 0, {stamp(1234), rel(REL_X, 1)}, {{EventType::mouseMoved, 0, 1, 0}},
         {}, {stamp(1234)}},
        {"a scan code with no key after it only describes the frame", 0, {scan(0x90004), rel(REL_Y, 1)},
         {{EventType::mouseMoved, 0, 0, 1}}, {}, {scan(0x90004)}},
        {"a scan code followed by another one is left alone", 0, {scan(0x90001), scan(0x90004), key(BTN_SIDE, 1)},
         {{EventType::otherMouseDown, 3}}, {}, {scan(0x90001)}},
        {"a held button's repeat, with its scan code, only describes the frame", 1u << 0,
         {scan(0x90001), key(BTN_LEFT, 2), rel(REL_X, 1)},
         {{EventType::leftMouseDragged, 0, 1, 0}},
         {},
         {scan(0x90001), key(BTN_LEFT, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reader reader;
        for (qint64 n = 0; n < 8; ++n)
            if (c.heldBefore & (1u << n))
                reader.read({key(*Input::buttonCode(n), 1)});
        const auto& events = reader.read(c.frame);
        ASSERT_EQ(events.size(), c.events.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            const InputEvent& e = events[i].event;
            const Expected& x = c.events[i];
            EXPECT_EQ(e.type(), x.type) << i;
            EXPECT_EQ(e.location(), at) << i;
            EXPECT_EQ(e.flags(), flags) << i;
            if (x.type == EventType::scrollWheel) {
                EXPECT_EQ(e.integerValueField(EventField::scrollWheelEventDeltaAxis1), x.lines1) << i;
                EXPECT_EQ(e.integerValueField(EventField::scrollWheelEventDeltaAxis2), x.lines2) << i;
                EXPECT_EQ(e.integerValueField(EventField::scrollWheelEventPointDeltaAxis1), x.points1) << i;
                EXPECT_EQ(e.integerValueField(EventField::scrollWheelEventPointDeltaAxis2), x.points2) << i;
            } else {
                EXPECT_EQ(e.integerValueField(EventField::mouseEventButtonNumber), x.button) << i;
                EXPECT_EQ(e.integerValueField(EventField::mouseEventDeltaX), x.dx) << i;
                EXPECT_EQ(e.integerValueField(EventField::mouseEventDeltaY), x.dy) << i;
            }
        }
        EXPECT_EQ(reader.rest, c.rest) << describe(reader.rest);
        EXPECT_EQ(reader.companions, c.companions) << describe(reader.companions);
    }
}

// What the tap answers decides what the virtual device gets: the raw events as they came for
// an unchanged event, new ones for rewritten motion and scroll.
TEST(PointerFrameWriting, UnchangedEventsGoBackRawAndRewrittenOnesCarryTheirNewValues)
{
    struct Case {
        const char* what;
        std::vector<RawEvent> frame;
        void (*edit)(InputEvent&); // nullptr: passed unchanged
        std::vector<RawEvent> written;
    };
    const Case cases[] = {
        {"motion unchanged", {rel(REL_X, 5), rel(REL_Y, -7)}, nullptr, {rel(REL_X, 5), rel(REL_Y, -7)}},
        {"motion scaled",
         {rel(REL_X, 5), rel(REL_Y, -7)},
         [](InputEvent& e) {
             e.setIntegerValueField(EventField::mouseEventDeltaX, 10);
             e.setIntegerValueField(EventField::mouseEventDeltaY, -14);
         },
         {rel(REL_X, 10), rel(REL_Y, -14)}},
        {"motion scaled to nothing on one axis",
         {rel(REL_X, 1), rel(REL_Y, 1)},
         [](InputEvent& e) { e.setIntegerValueField(EventField::mouseEventDeltaX, 0); },
         {rel(REL_Y, 1)}},
        {"motion scaled to nothing at all",
         {rel(REL_X, 1)},
         [](InputEvent& e) { e.setIntegerValueField(EventField::mouseEventDeltaX, 0); },
         {}},
        {"scroll unchanged keeps the device's fine steps",
         {rel(REL_WHEEL, 1), rel(REL_WHEEL_HI_RES, 120)},
         nullptr,
         {rel(REL_WHEEL, 1), rel(REL_WHEEL_HI_RES, 120)}},
        {"scroll reversed carries whole lines as fine steps",
         {rel(REL_WHEEL, 1), rel(REL_WHEEL_HI_RES, 120)},
         [](InputEvent& e) {
             e.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, -1);
             e.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis1, -1);
         },
         {rel(REL_WHEEL, -1), rel(REL_WHEEL_HI_RES, -120)}},
        {"scroll sped up",
         {rel(REL_WHEEL, -1), rel(REL_WHEEL_HI_RES, -120)},
         [](InputEvent& e) {
             e.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, -3);
             e.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis1, -3);
         },
         {rel(REL_WHEEL, -3), rel(REL_WHEEL_HI_RES, -360)}},
        {"horizontal scroll rewritten keeps the device's direction",
         {rel(REL_HWHEEL, 1), rel(REL_HWHEEL_HI_RES, 120)},
         [](InputEvent& e) {
             e.setIntegerValueField(EventField::scrollWheelEventDeltaAxis2, -2);
             e.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis2, -2);
         },
         {rel(REL_HWHEEL, 2), rel(REL_HWHEEL_HI_RES, 240)}},
        {"scroll with only its flags edited keeps the fine steps",
         {rel(REL_WHEEL, 1), rel(REL_WHEEL_HI_RES, 120)},
         [](InputEvent& e) { e.setFlags(0); },
         {rel(REL_WHEEL, 1), rel(REL_WHEEL_HI_RES, 120)}},
        {"button unchanged, with its scan code", {scan(0x90004), key(BTN_SIDE, 1)}, nullptr,
         {scan(0x90004), key(BTN_SIDE, 1)}},
        {"button with edited flags goes as it came",
         {key(BTN_EXTRA, 0)},
         [](InputEvent& e) { e.setFlags(EventFlags::shift); },
         {key(BTN_EXTRA, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reader reader;
        const auto& events = reader.read(c.frame);
        ASSERT_EQ(events.size(), 1u);
        InputEvent passed = events[0].event;
        if (c.edit)
            c.edit(passed);
        std::vector<RawEvent> out;
        reader.frames.write(events[0], passed, out);
        EXPECT_EQ(out, c.written) << describe(out);
    }
}

// The raw events of a frame are one of its events', the rest or the companions: nothing is
// lost and nothing doubled.
TEST(PointerFrameWriting, AFrameSplitsIntoItsEventsRawTheRestAndTheCompanionsWithNothingLost)
{
    const std::vector<RawEvent> frame = {
        stamp(8), rel(REL_X, 2), scan(0x90001), key(BTN_LEFT, 1), rel(REL_WHEEL, 1),
        rel(REL_WHEEL_HI_RES, 120), scan(0x70004), key(KEY_A, 1), rel(REL_Y, 3),
    };
    Reader reader;
    const auto& events = reader.read(frame);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(reader.rest, (std::vector<RawEvent>{scan(0x70004), key(KEY_A, 1)}));
    EXPECT_EQ(reader.companions, (std::vector<RawEvent>{stamp(8)}));
    std::vector<RawEvent> everything = reader.rest;
    everything.insert(everything.end(), reader.companions.begin(), reader.companions.end());
    for (const FrameEvent& e : events)
        reader.frames.write(e, e.event, everything);
    ASSERT_EQ(everything.size(), frame.size());
    for (const RawEvent& raw : frame)
        EXPECT_EQ(std::count(everything.begin(), everything.end(), raw), 1) << describe({raw});
}

TEST(PointerFrameWriting, PostedMotionIsItsRelativeStep)
{
    struct Case {
        qint64 dx, dy;
        std::vector<RawEvent> written;
    };
    const Case cases[] = {
        {3, -4, {rel(REL_X, 3), rel(REL_Y, -4)}},
        {0, 9, {rel(REL_Y, 9)}},
        {-1, 0, {rel(REL_X, -1)}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<RawEvent> out;
        PointerFrames::writeMotion(c.dx, c.dy, out);
        EXPECT_EQ(out, c.written) << c.dx << "," << c.dy;
    }
}

// A high-resolution wheel sends fine steps between notches, with no line the filter could
// rewrite: each takes the rewrite of the device's last rewritten notch on its axis.
TEST(PointerFrameWriting, FineWheelStepsFollowTheRewriteOfTheLastNotch)
{
    // What the filter does with swap on and the vertical speed at 2: it writes the lines,
    // and the point deltas equal to them.
    const auto swappedAndDoubled = [](InputEvent& e) {
        for (auto [line, point] : {std::pair{EventField::scrollWheelEventDeltaAxis1, EventField::scrollWheelEventPointDeltaAxis1},
                                   std::pair{EventField::scrollWheelEventDeltaAxis2, EventField::scrollWheelEventPointDeltaAxis2}}) {
            const qint64 value = -2 * e.integerValueField(line);
            e.setIntegerValueField(line, value);
            e.setIntegerValueField(point, value);
        }
    };
    struct Step {
        const char* what;
        std::vector<RawEvent> frame;
        std::vector<RawEvent> written;
    };
    const std::vector<Step> steps = {
        {"a fine step before any notch passes as it came", {rel(REL_WHEEL_HI_RES, 30)}, {rel(REL_WHEEL_HI_RES, 30)}},
        {"a notch is rewritten in whole lines", {rel(REL_WHEEL, 1), rel(REL_WHEEL_HI_RES, 120)},
         {rel(REL_WHEEL, -2), rel(REL_WHEEL_HI_RES, -240)}},
        {"a fine step after it is swapped and doubled too", {rel(REL_WHEEL_HI_RES, 30)}, {rel(REL_WHEEL_HI_RES, -60)}},
        {"the horizontal axis has not been rewritten yet", {rel(REL_HWHEEL_HI_RES, 15)}, {rel(REL_HWHEEL_HI_RES, 15)}},
        {"a horizontal notch", {rel(REL_HWHEEL, -1), rel(REL_HWHEEL_HI_RES, -120)},
         {rel(REL_HWHEEL, 2), rel(REL_HWHEEL_HI_RES, 240)}},
        {"then its fine steps", {rel(REL_HWHEEL_HI_RES, -15)}, {rel(REL_HWHEEL_HI_RES, 30)}},
    };
    Reader reader;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const auto& events = reader.read(step.frame);
        ASSERT_EQ(events.size(), 1u);
        InputEvent passed = events[0].event;
        swappedAndDoubled(passed);
        std::vector<RawEvent> out;
        reader.frames.write(events[0], passed, out);
        EXPECT_EQ(out, step.written) << describe(out);
    }
}
