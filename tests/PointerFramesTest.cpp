#include "Platform/Linux/Input/PointerFrames.h"

#include "support/EventMonitorFixture.h"

#include <linux/input-event-codes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Platform;
using Platform::Input::FrameEvent;
using Platform::Input::PointerFrames;
using Platform::Input::RawEvent;
using Platform::Input::ScrollFactors;

namespace {

constexpr QPointF at{300, 200};
constexpr quint64 flags = EventFlags::command;

constexpr qint32 top = std::numeric_limits<qint32>::max();
constexpr qint32 bottom = std::numeric_limits<qint32>::min();
constexpr qint64 top64 = std::numeric_limits<qint64>::max();
constexpr qint64 bottom64 = std::numeric_limits<qint64>::min();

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

std::vector<RawEvent> rawOf(const FrameEvent& e)
{
    return {e.raw.begin(), e.raw.begin() + e.rawCount};
}

qint64 total(const std::vector<RawEvent>& events, quint16 code)
{
    qint64 sum = 0;
    for (const RawEvent& e : events)
        if (e.type == EV_REL && e.code == code)
            sum += e.value;
    return sum;
}

// What the filter does to a scroll event's point deltas when it rewrites it: it writes the
// lines into them.
void linesAsPoints(InputEvent& e)
{
    e.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis1,
                           e.integerValueField(EventField::scrollWheelEventDeltaAxis1));
    e.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis2,
                           e.integerValueField(EventField::scrollWheelEventDeltaAxis2));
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

    // A frame of one event, answered by `edit` (nullptr: passed unchanged) with `factors`.
    std::vector<RawEvent> pass(const std::vector<RawEvent>& frame, void (*edit)(InputEvent&),
                               ScrollFactors factors = {})
    {
        std::vector<RawEvent> out;
        for (const FrameEvent& e : read(frame)) {
            InputEvent passed = e.event;
            if (edit)
                edit(passed);
            frames.write(e, passed, factors, out);
        }
        return out;
    }

    std::vector<RawEvent> swallow(const std::vector<RawEvent>& frame)
    {
        std::vector<RawEvent> out;
        for (const FrameEvent& e : read(frame))
            frames.write(e, std::nullopt, {}, out);
        return out;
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

// A device's frames through the program's own filter, written as the input session writes a
// frame: the answers, the rest, and the companions when anything came before them. It keeps,
// per axis, the fine steps written for each notch and the lines written with it.
class ThroughTheFilter : public EventMonitorFixture {
protected:
    struct Notch {
        qint64 fine;
        qint64 lines;
    };
    struct Axis {
        Axis(quint16 lines, quint16 fine) : linesCode(lines), fineCode(fine) {}
        quint16 linesCode;
        quint16 fineCode;
        qint64 fineSinceNotch = 0;
        std::vector<Notch> notches;
    };

    // The speed of the horizontal axis, when given, turns its scaling on.
    void setScroll(bool swap, double vertical, std::optional<double> horizontal = std::nullopt)
    {
        monitor.setSwapScrollDirection(swap, false);
        monitor.setScrollSpeedVertical(vertical, false);
        monitor.setHorizontalScrollEnabled(horizontal.has_value(), false);
        monitor.setScrollSpeedHorizontal(horizontal.value_or(1.0), false);
    }

    void newDevice()
    {
        frames = PointerFrames();
        vertical = Axis(REL_WHEEL, REL_WHEEL_HI_RES);
        horizontal = Axis(REL_HWHEEL, REL_HWHEEL_HI_RES);
    }

    // What the filter writes for one notch up and one to the right, asked with the hook away
    // so that no mapping fires.
    ScrollFactors factors()
    {
        InputEvent notch(EventType::scrollWheel, at, flags);
        notch.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, 1);
        notch.setIntegerValueField(EventField::scrollWheelEventDeltaAxis2, -1);
        const EventMonitor::ButtonHook hook = std::exchange(monitor.onButtonEvent, nullptr);
        const std::optional<InputEvent> written = monitor.handle(EventType::scrollWheel, notch);
        monitor.onButtonEvent = hook;
        return {static_cast<double>(written->integerValueField(EventField::scrollWheelEventDeltaAxis1)),
                -static_cast<double>(written->integerValueField(EventField::scrollWheelEventDeltaAxis2))};
    }

    std::vector<RawEvent> write(const std::vector<RawEvent>& frame)
    {
        std::vector<FrameEvent> events;
        std::vector<RawEvent> rest, companions, out;
        frames.read(frame.data(), frame.data() + frame.size(), at, flags, events, rest, companions);
        for (const FrameEvent& e : events) {
            const ScrollFactors now = e.event.type() == EventType::scrollWheel ? factors() : ScrollFactors{};
            frames.write(e, monitor.handle(e.event.type(), e.event), now, out);
        }
        out.insert(out.end(), rest.begin(), rest.end());
        if (!out.empty())
            out.insert(out.end(), companions.begin(), companions.end());
        for (Axis* axis : {&vertical, &horizontal}) {
            axis->fineSinceNotch += total(out, axis->fineCode);
            if (total(frame, axis->linesCode) != 0) {
                axis->notches.push_back({axis->fineSinceNotch, total(out, axis->linesCode)});
                axis->fineSinceNotch = 0;
            }
        }
        return out;
    }

    // Every notch's fine steps make 120 per line written for it: none for a swallowed one,
    // and none at all on a wheel without fine steps.
    static void expectNotchesAddUp(const Axis& axis, bool hasFine = true)
    {
        for (std::size_t i = 0; i < axis.notches.size(); ++i)
            EXPECT_EQ(axis.notches[i].fine, hasFine ? 120 * axis.notches[i].lines : 0)
                << "notch " << i << " with " << axis.notches[i].lines << " lines";
    }

    PointerFrames frames;
    Axis vertical{REL_WHEEL, REL_WHEEL_HI_RES};
    Axis horizontal{REL_HWHEEL, REL_HWHEEL_HI_RES};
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
        EXPECT_EQ(rawOf(press[0]), (std::vector<RawEvent>{scan(0x90001 + int(c.number)), key(c.code, 1)}))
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
        {"motion at the 32-bit limits adds up in 64 bits", 0,
         {rel(REL_X, top), rel(REL_X, top), rel(REL_X, top), rel(REL_Y, bottom), rel(REL_Y, bottom)},
         {{EventType::mouseMoved, 0, 3 * qint64(top), 2 * qint64(bottom)}}, {}, {}},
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
        {"horizontal fine steps at the 32-bit bottom turn without wrapping", 0,
         {rel(REL_HWHEEL_HI_RES, bottom), rel(REL_HWHEEL_HI_RES, bottom)},
         {{EventType::scrollWheel, 0, 0, 0, 0, 0, 0, -2 * qint64(bottom)}}, {}, {}},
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
        ScrollFactors factors{};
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
        {"a fine step unchanged goes as it came, whatever the factor", {rel(REL_WHEEL_HI_RES, 15)}, nullptr,
         {rel(REL_WHEEL_HI_RES, 15)}, {-3.0, -3.0}},
        {"scroll reversed carries whole lines as fine steps",
         {rel(REL_WHEEL, 1), rel(REL_WHEEL_HI_RES, 120)},
         [](InputEvent& e) {
             e.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, -1);
             linesAsPoints(e);
         },
         {rel(REL_WHEEL, -1), rel(REL_WHEEL_HI_RES, -120)}},
        {"scroll sped up",
         {rel(REL_WHEEL, -1), rel(REL_WHEEL_HI_RES, -120)},
         [](InputEvent& e) {
             e.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, -3);
             linesAsPoints(e);
         },
         {rel(REL_WHEEL, -3), rel(REL_WHEEL_HI_RES, -360)}},
        {"horizontal scroll rewritten keeps the device's direction",
         {rel(REL_HWHEEL, 1), rel(REL_HWHEEL_HI_RES, 120)},
         [](InputEvent& e) {
             e.setIntegerValueField(EventField::scrollWheelEventDeltaAxis2, -2);
             linesAsPoints(e);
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
        const std::vector<RawEvent> out = reader.pass(c.frame, c.edit, c.factors);
        ASSERT_EQ(reader.events.size(), 1u);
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
        reader.frames.write(e, e.event, {}, everything);
    ASSERT_EQ(everything.size(), frame.size());
    for (const RawEvent& raw : frame)
        EXPECT_EQ(std::count(everything.begin(), everything.end(), raw), 1) << describe({raw});
}

// A mouse with keys sends a key's release in the frame of a mapped button's press: the key
// goes out though the button is swallowed, and a frame that leaves nothing leaves no stamp.
TEST_F(ThroughTheFilter, AKeyBesideASwallowedButtonStillGoesOut)
{
    consume = [](qint64 button) { return button == 3; };
    EXPECT_EQ(write({stamp(10), scan(0x90004), key(BTN_SIDE, 1), scan(0x70004), key(KEY_A, 0)}),
              (std::vector<RawEvent>{scan(0x70004), key(KEY_A, 0), stamp(10)}));
    EXPECT_EQ(write({stamp(11), scan(0x90004), key(BTN_SIDE, 0)}), std::vector<RawEvent>{})
        << "the release of a swallowed press is swallowed too, and its stamp with it";
    EXPECT_EQ(write({stamp(12), rel(REL_X, 1)}), (std::vector<RawEvent>{rel(REL_X, 1), stamp(12)}));
}

TEST(PointerFrameWriting, PostedMotionIsItsRelativeStepWithinThirtyTwoBits)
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
        {qint64(top) + 1, qint64(bottom) - 1, {rel(REL_X, top), rel(REL_Y, bottom)}},
        {top64, bottom64, {rel(REL_X, top), rel(REL_Y, bottom)}},
    };
    for (const Case& c : cases) {
        std::vector<RawEvent> out;
        PointerFrames::writeMotion(c.dx, c.dy, out);
        EXPECT_EQ(out, c.written) << c.dx << "," << c.dy;
    }
}

// One notch of a wheel with a resolution multiplier of m is m fine steps of 120 / m with the
// notch on the last; m = 0 here is a wheel with no fine steps at all. Through the filter, at
// each speed with the direction swapped, every fine step is scaled as the notch is, from the
// very first one, and each notch's fine steps add up to 120 per line written.
TEST_F(ThroughTheFilter, HighResolutionWheelsScrollAsManyFineStepsAsLines)
{
    enum class Wheel { vertical, horizontal };
    struct Case {
        const char* what;
        Wheel wheel;
        int multiplier;
        int direction; // evdev's: up or right is 1
        bool swap;
        double speed;
        qint32 fineOut; // each fine step
        qint32 linesOut; // each notch
    };
    const Case cases[] = {
        {"one step per notch, at 0.5", Wheel::vertical, 1, 1, true, 0.5, -120, -1},
        {"one step per notch, at 1", Wheel::vertical, 1, 1, true, 1.0, -120, -1},
        {"one step per notch, at 2.5", Wheel::vertical, 1, 1, true, 2.5, -360, -3},
        {"two steps per notch, at 0.5", Wheel::vertical, 2, 1, true, 0.5, -60, -1},
        {"two steps per notch, at 1", Wheel::vertical, 2, 1, true, 1.0, -60, -1},
        {"two steps per notch, at 2.5", Wheel::vertical, 2, 1, true, 2.5, -180, -3},
        {"four steps per notch, at 0.5", Wheel::vertical, 4, 1, true, 0.5, -30, -1},
        {"four steps per notch, at 1", Wheel::vertical, 4, 1, true, 1.0, -30, -1},
        {"four steps per notch, at 2.5", Wheel::vertical, 4, 1, true, 2.5, -90, -3},
        {"eight steps per notch, at 0.5", Wheel::vertical, 8, 1, true, 0.5, -15, -1},
        {"eight steps per notch, at 1", Wheel::vertical, 8, 1, true, 1.0, -15, -1},
        {"eight steps per notch, at 2.5", Wheel::vertical, 8, 1, true, 2.5, -45, -3},
        {"eight steps per notch, downwards", Wheel::vertical, 8, -1, true, 2.5, 45, 3},
        {"eight steps per notch, untouched", Wheel::vertical, 8, 1, false, 1.0, 15, 1},
        {"four steps per notch, sped up only", Wheel::vertical, 4, -1, false, 2.5, -90, -3},
        {"no fine axis, at 0.5", Wheel::vertical, 0, 1, true, 0.5, 0, -1},
        {"no fine axis, at 1", Wheel::vertical, 0, 1, true, 1.0, 0, -1},
        {"no fine axis, at 2.5", Wheel::vertical, 0, -1, true, 2.5, 0, 3},
        {"no fine axis, untouched", Wheel::vertical, 0, 1, false, 1.0, 0, 1},
        {"horizontal, eight steps to the right, at 2.5", Wheel::horizontal, 8, 1, true, 2.5, -45, -3},
        {"horizontal, four steps to the left, at 1", Wheel::horizontal, 4, -1, true, 1.0, 30, 1},
        {"horizontal, two steps to the right, at 0.5", Wheel::horizontal, 2, 1, true, 0.5, -60, -1},
        {"horizontal, eight steps, scaled by 1", Wheel::horizontal, 8, 1, false, 1.0, 15, 1},
        {"horizontal, no fine axis, at 2.5", Wheel::horizontal, 0, -1, true, 2.5, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newDevice();
        if (c.wheel == Wheel::vertical)
            setScroll(c.swap, c.speed);
        else
            setScroll(c.swap, 1.0, c.speed);
        const Axis& axis = c.wheel == Wheel::vertical ? vertical : horizontal;
        const int steps = std::max(c.multiplier, 1);
        for (int notch = 0; notch < 3; ++notch) {
            for (int step = 1; step <= steps; ++step) {
                std::vector<RawEvent> in, expected;
                if (step == steps) {
                    in.push_back(rel(axis.linesCode, c.direction));
                    expected.push_back(rel(axis.linesCode, c.linesOut));
                }
                if (c.multiplier > 0) {
                    in.push_back(rel(axis.fineCode, c.direction * 120 / c.multiplier));
                    expected.push_back(rel(axis.fineCode, c.fineOut));
                }
                EXPECT_EQ(write(in), expected) << "notch " << notch << ", step " << step << ": " << describe(in);
            }
        }
        EXPECT_EQ(axis.notches.size(), 3u);
        expectNotchesAddUp(axis, c.multiplier > 0);
    }
}

// Frames where a fine step alone would not add up: the notch writes the difference.
TEST_F(ThroughTheFilter, ANotchSettlesWhatItsFineStepsLeftOpen)
{
    struct Step {
        std::vector<RawEvent> in;
        std::vector<RawEvent> out;
    };
    struct Case {
        const char* what;
        bool swap;
        double speed;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"several notches in one frame, doubled and swapped",
         true,
         2.0,
         {{{rel(REL_WHEEL_HI_RES, 60)}, {rel(REL_WHEEL_HI_RES, -120)}},
          {{rel(REL_WHEEL, 2), rel(REL_WHEEL_HI_RES, 240)}, {rel(REL_WHEEL, -4), rel(REL_WHEEL_HI_RES, -360)}},
          {{rel(REL_WHEEL, 1), rel(REL_WHEEL_HI_RES, 60)}, {rel(REL_WHEEL, -2), rel(REL_WHEEL_HI_RES, -240)}}}},
        // The wheel counts the notch afresh after the turn: what went the first way is
        // taken back at the notch.
        {"a turn in the middle of a notch, counted afresh",
         true,
         1.0,
         {{{rel(REL_WHEEL_HI_RES, 30)}, {rel(REL_WHEEL_HI_RES, -30)}},
          {{rel(REL_WHEEL_HI_RES, 30)}, {rel(REL_WHEEL_HI_RES, -30)}},
          {{rel(REL_WHEEL_HI_RES, -30)}, {rel(REL_WHEEL_HI_RES, 30)}},
          {{rel(REL_WHEEL_HI_RES, -30)}, {rel(REL_WHEEL_HI_RES, 30)}},
          {{rel(REL_WHEEL_HI_RES, -30)}, {rel(REL_WHEEL_HI_RES, 30)}},
          {{rel(REL_WHEEL, -1), rel(REL_WHEEL_HI_RES, -30)}, {rel(REL_WHEEL, 1), rel(REL_WHEEL_HI_RES, 90)}}}},
        // The wheel keeps counting through the turn: the notch comes two steps later and
        // its fine step is just the scaled one.
        {"a turn in the middle of a notch, counted on",
         true,
         1.0,
         {{{rel(REL_WHEEL_HI_RES, 30)}, {rel(REL_WHEEL_HI_RES, -30)}},
          {{rel(REL_WHEEL_HI_RES, 30)}, {rel(REL_WHEEL_HI_RES, -30)}},
          {{rel(REL_WHEEL_HI_RES, -30)}, {rel(REL_WHEEL_HI_RES, 30)}},
          {{rel(REL_WHEEL_HI_RES, -30)}, {rel(REL_WHEEL_HI_RES, 30)}},
          {{rel(REL_WHEEL_HI_RES, -30)}, {rel(REL_WHEEL_HI_RES, 30)}},
          {{rel(REL_WHEEL_HI_RES, -30)}, {rel(REL_WHEEL_HI_RES, 30)}},
          {{rel(REL_WHEEL_HI_RES, -30)}, {rel(REL_WHEEL_HI_RES, 30)}},
          {{rel(REL_WHEEL, -1), rel(REL_WHEEL_HI_RES, -30)}, {rel(REL_WHEEL, 1), rel(REL_WHEEL_HI_RES, 30)}}}},
        {"a wheel that sends its notch halfway, untouched",
         false,
         1.0,
         {{{rel(REL_WHEEL_HI_RES, 30)}, {rel(REL_WHEEL_HI_RES, 30)}},
          {{rel(REL_WHEEL, 1), rel(REL_WHEEL_HI_RES, 30)}, {rel(REL_WHEEL, 1), rel(REL_WHEEL_HI_RES, 90)}},
          {{rel(REL_WHEEL_HI_RES, 30)}, {rel(REL_WHEEL_HI_RES, 30)}},
          {{rel(REL_WHEEL_HI_RES, 30)}, {rel(REL_WHEEL_HI_RES, 30)}},
          {{rel(REL_WHEEL_HI_RES, 30)}, {rel(REL_WHEEL_HI_RES, 30)}},
          {{rel(REL_WHEEL, 1), rel(REL_WHEEL_HI_RES, 30)}, {rel(REL_WHEEL, 1), rel(REL_WHEEL_HI_RES, 30)}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newDevice();
        setScroll(c.swap, c.speed);
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(write(c.steps[i].in), c.steps[i].out) << "step " << i << ": " << describe(c.steps[i].in);
        expectNotchesAddUp(vertical);
    }
}

// The filter gives whole lines per notch, but the factor need not be whole: a fine step's
// fraction goes on to the next one, and the notch settles the rest.
TEST(PointerFrameWriting, AFractionalFactorCarriesItsRemainderAndTheNotchSettlesIt)
{
    const auto finePassed = [](InputEvent& e) { linesAsPoints(e); };
    Reader reader;
    std::vector<qint32> fine;
    for (int step = 0; step < 7; ++step) {
        const std::vector<RawEvent> out = reader.pass({rel(REL_WHEEL_HI_RES, -15)}, finePassed, {-1.5, 1.0});
        ASSERT_EQ(out.size(), 1u);
        fine.push_back(out[0].value);
    }
    EXPECT_EQ(fine, (std::vector<qint32>{23, 22, 23, 22, 23, 22, 23}));
    const std::vector<RawEvent> notch = reader.pass(
        {rel(REL_WHEEL, -1), rel(REL_WHEEL_HI_RES, -15)},
        [](InputEvent& e) {
            e.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, 2);
            linesAsPoints(e);
        },
        {-1.5, 1.0});
    EXPECT_EQ(notch, (std::vector<RawEvent>{rel(REL_WHEEL, 2), rel(REL_WHEEL_HI_RES, 240 - 158)}));

    // Steps too small to move alone still move, as often as they add up to one.
    Reader slow;
    qint64 sum = 0;
    for (int step = 0; step < 40; ++step) {
        const std::vector<RawEvent> out = slow.pass({rel(REL_HWHEEL_HI_RES, 1)}, finePassed, {1.0, 0.3});
        for (const RawEvent& e : out)
            EXPECT_EQ(e.value, 1) << step;
        sum += total(out, REL_HWHEEL_HI_RES);
    }
    EXPECT_EQ(sum, 12);
}

// A scroll mapped to an action writes no lines: its notch's fine steps are taken back, and
// the next ones that way wait until a notch that way passes. The other way is never held.
TEST_F(ThroughTheFilter, ASwallowedNotchTakesBackItsFineStepsAndHoldsTheNextOnes)
{
    // Untouched, the filter passes fine steps as they came; swapped, it rewrites them.
    for (const bool swap : {false, true}) {
        SCOPED_TRACE(swap ? "swapped" : "untouched");
        newDevice();
        setScroll(swap, 1.0);
        const qint32 s = swap ? -1 : 1;
        bool mapped = true;
        consume = [&mapped](qint64 button) { return mapped && button == -100; };
        const std::vector<RawEvent> up = {rel(REL_WHEEL_HI_RES, 30)};
        const std::vector<RawEvent> upNotch = {stamp(1), rel(REL_WHEEL, 1), rel(REL_WHEEL_HI_RES, 30)};
        const std::vector<RawEvent> down = {rel(REL_WHEEL_HI_RES, -30)};
        const std::vector<RawEvent> downNotch = {rel(REL_WHEEL, -1), rel(REL_WHEEL_HI_RES, -30)};
        const std::vector<RawEvent> none;

        for (int step = 0; step < 3; ++step)
            EXPECT_EQ(write(up), (std::vector<RawEvent>{rel(REL_WHEEL_HI_RES, s * 30)})) << "before the first notch";
        EXPECT_EQ(write(upNotch), (std::vector<RawEvent>{rel(REL_WHEEL_HI_RES, s * -90), stamp(1)}))
            << "the notch takes back its three steps";
        for (int step = 0; step < 3; ++step)
            EXPECT_EQ(write(up), none) << "held back";
        EXPECT_EQ(write(upNotch), none) << "nothing went out to take back";
        for (int step = 0; step < 3; ++step)
            EXPECT_EQ(write(down), (std::vector<RawEvent>{rel(REL_WHEEL_HI_RES, s * -30)})) << "the other way";
        EXPECT_EQ(write(downNotch), (std::vector<RawEvent>{rel(REL_WHEEL, s * -1), rel(REL_WHEEL_HI_RES, s * -30)}));
        for (int step = 0; step < 3; ++step)
            EXPECT_EQ(write(up), none) << "still held back after the turn";

        mapped = false;
        EXPECT_EQ(write(upNotch),
                  (std::vector<RawEvent>{rel(REL_WHEEL, s), rel(REL_WHEEL_HI_RES, s * 120), stamp(1)}))
            << "a passing notch writes out what was held";
        EXPECT_EQ(write(up), (std::vector<RawEvent>{rel(REL_WHEEL_HI_RES, s * 30)})) << "no longer held";
        expectNotchesAddUp(vertical);
        EXPECT_EQ(vertical.notches.size(), 4u);
    }
}

// Values at the 32- and 64-bit limits: sums are exact, what goes to evdev saturates.
TEST(PointerFrameWriting, ExtremeValuesSaturateInsteadOfWrapping)
{
    struct Case {
        const char* what;
        std::vector<RawEvent> frame;
        void (*edit)(InputEvent&); // nullptr: passed unchanged
        ScrollFactors factors;
        std::vector<RawEvent> written;
    };
    const auto doubled = [](InputEvent& e) {
        e.setIntegerValueField(EventField::mouseEventDeltaX, 2 * e.integerValueField(EventField::mouseEventDeltaX));
        e.setIntegerValueField(EventField::mouseEventDeltaY, 2 * e.integerValueField(EventField::mouseEventDeltaY));
    };
    const Case cases[] = {
        {"INT32_MAX doubled", {rel(REL_X, top)}, doubled, {}, {rel(REL_X, top)}},
        {"INT32_MIN doubled", {rel(REL_X, bottom)}, doubled, {}, {rel(REL_X, bottom)}},
        {"three times INT32_MAX, unchanged", {rel(REL_X, top), rel(REL_X, top), rel(REL_X, top)}, nullptr, {},
         {rel(REL_X, top)}},
        {"twice INT32_MIN, doubled", {rel(REL_Y, bottom), rel(REL_Y, bottom)}, doubled, {}, {rel(REL_Y, bottom)}},
        {"the extremes cancel", {rel(REL_X, top), rel(REL_X, bottom)}, nullptr, {}, {rel(REL_X, -1)}},
        {"motion rewritten to the 64-bit limits",
         {rel(REL_X, 1), rel(REL_Y, 1)},
         [](InputEvent& e) {
             e.setIntegerValueField(EventField::mouseEventDeltaX, bottom64);
             e.setIntegerValueField(EventField::mouseEventDeltaY, top64);
         },
         {},
         {rel(REL_X, bottom), rel(REL_Y, top)}},
        {"a fine step of INT32_MIN swapped", {rel(REL_WHEEL_HI_RES, bottom)}, linesAsPoints, {-1.0, 1.0},
         {rel(REL_WHEEL_HI_RES, top)}},
        {"fine steps of twice INT32_MAX tripled and swapped",
         {rel(REL_WHEEL_HI_RES, top), rel(REL_WHEEL_HI_RES, top)}, linesAsPoints, {-3.0, 1.0},
         {rel(REL_WHEEL_HI_RES, bottom)}},
        {"a horizontal fine step of INT32_MIN, unchanged", {rel(REL_HWHEEL_HI_RES, bottom)}, nullptr, {},
         {rel(REL_HWHEEL_HI_RES, bottom)}},
        {"a horizontal fine step of INT32_MIN, rewritten", {rel(REL_HWHEEL_HI_RES, bottom)}, linesAsPoints,
         {1.0, -1.0}, {rel(REL_HWHEEL_HI_RES, top)}},
        {"a factor beyond the 64-bit range", {rel(REL_WHEEL_HI_RES, 15)}, linesAsPoints, {1e300, 1.0},
         {rel(REL_WHEEL_HI_RES, top)}},
        {"an infinite factor", {rel(REL_WHEEL_HI_RES, 15)}, linesAsPoints,
         {-std::numeric_limits<double>::infinity(), 1.0}, {rel(REL_WHEEL_HI_RES, bottom)}},
        {"a factor that is no number", {rel(REL_WHEEL_HI_RES, 15)}, linesAsPoints,
         {std::numeric_limits<double>::quiet_NaN(), 1.0}, {}},
        {"a notch of INT32_MIN, unchanged", {rel(REL_WHEEL, bottom), rel(REL_WHEEL_HI_RES, bottom)}, nullptr, {},
         {rel(REL_WHEEL, bottom), rel(REL_WHEEL_HI_RES, bottom)}},
        {"lines rewritten to INT64_MAX",
         {rel(REL_WHEEL, top), rel(REL_WHEEL_HI_RES, top)},
         [](InputEvent& e) {
             e.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, top64);
             linesAsPoints(e);
         },
         {},
         {rel(REL_WHEEL, top), rel(REL_WHEEL_HI_RES, top)}},
        {"lines of twice INT32_MAX rewritten to INT64_MIN",
         {rel(REL_WHEEL, top), rel(REL_WHEEL, top), rel(REL_WHEEL_HI_RES, 120)},
         [](InputEvent& e) {
             e.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, bottom64);
             linesAsPoints(e);
         },
         {},
         {rel(REL_WHEEL, bottom), rel(REL_WHEEL_HI_RES, bottom)}},
        {"horizontal lines rewritten to INT64_MIN, which goes right",
         {rel(REL_HWHEEL, 1), rel(REL_HWHEEL_HI_RES, 120)},
         [](InputEvent& e) {
             e.setIntegerValueField(EventField::scrollWheelEventDeltaAxis2, bottom64);
             linesAsPoints(e);
         },
         {},
         {rel(REL_HWHEEL, top), rel(REL_HWHEEL_HI_RES, top)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reader reader;
        const std::vector<RawEvent> out = reader.pass(c.frame, c.edit, c.factors);
        EXPECT_EQ(out, c.written) << describe(out);
    }
}

// What a wheel sent is kept in 64 bits and taken back within them, whatever it was.
TEST(PointerFrameWriting, FineStepsSentAtTheLimitsAreTakenBackAtTheLimits)
{
    const auto fine = [](qint32 value) { return std::vector<RawEvent>{rel(REL_WHEEL_HI_RES, value)}; };
    const ScrollFactors huge{4e18, 1.0};
    Reader reader;
    EXPECT_EQ(reader.pass({rel(REL_WHEEL_HI_RES, top), rel(REL_WHEEL_HI_RES, top)}, linesAsPoints, huge), fine(top));
    EXPECT_EQ(reader.pass({rel(REL_WHEEL_HI_RES, top)}, linesAsPoints, huge), fine(top)) << "what was sent stays at the top";
    EXPECT_EQ(reader.swallow({rel(REL_WHEEL, 1), rel(REL_WHEEL_HI_RES, 15)}), fine(bottom));
    EXPECT_EQ(reader.pass({rel(REL_WHEEL_HI_RES, bottom)}, linesAsPoints, huge), fine(bottom));
    EXPECT_EQ(reader.pass({rel(REL_WHEEL, 1), rel(REL_WHEEL_HI_RES, 15)},
                          [](InputEvent& e) {
                              e.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, 5);
                              linesAsPoints(e);
                          }),
              (std::vector<RawEvent>{rel(REL_WHEEL, 5), rel(REL_WHEEL_HI_RES, top)}))
        << "five lines less the 64-bit bottom";
    EXPECT_EQ(reader.pass({rel(REL_WHEEL_HI_RES, bottom)}, linesAsPoints, huge), fine(bottom));
    EXPECT_EQ(reader.swallow({rel(REL_WHEEL, -1), rel(REL_WHEEL_HI_RES, -15)}), fine(top));
}

// Many random frames of ordinary and extreme values, answered every way, so that a sanitizer
// sees the frames' arithmetic on every path. A wheel that never sends fine steps never gets
// one, and no step of zero is ever written.
TEST(PointerFrameWriting, RandomFramesAtTheLimitsStayWithinTheirRules)
{
    std::mt19937 random(20240611);
    const auto pick = [&random](const auto& values) {
        return values[std::uniform_int_distribution<std::size_t>(0, std::size(values) - 1)(random)];
    };
    const qint32 values32[] = {0, 1, -1, 15, -15, 120, -120, top, bottom, top - 1, bottom + 1};
    const qint64 values64[] = {0, 1, -1, 3, -3, top, bottom, top64, bottom64, top64 - 1, bottom64 + 1};
    const double factors[] = {1.0, -1.0, 2.5, -3.0, 0.5, -1.5, 0.0, 1e300, -1e300,
                              std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    const quint16 relCodes[] = {REL_X, REL_Y, REL_WHEEL, REL_HWHEEL, REL_WHEEL_HI_RES, REL_HWHEEL_HI_RES, REL_DIAL};
    const quint16 keyCodes[] = {BTN_LEFT, BTN_RIGHT, BTN_SIDE, BTN_TASK, KEY_A, BTN_0};
    const EventField fields[] = {EventField::mouseEventDeltaX,
                                 EventField::mouseEventDeltaY,
                                 EventField::scrollWheelEventDeltaAxis1,
                                 EventField::scrollWheelEventDeltaAxis2,
                                 EventField::scrollWheelEventPointDeltaAxis1,
                                 EventField::scrollWheelEventPointDeltaAxis2};

    for (const bool hasFine : {true, false}) {
        SCOPED_TRACE(hasFine ? "a wheel with fine steps" : "a wheel without");
        Reader reader;
        for (int frameNumber = 0; frameNumber < 3000; ++frameNumber) {
            std::vector<RawEvent> frame;
            const int size = std::uniform_int_distribution<int>(1, 6)(random);
            for (int i = 0; i < size; ++i) {
                const qint32 value = random() % 4 == 0 ? qint32(random()) : pick(values32);
                switch (random() % 4) {
                case 0: frame.push_back(key(pick(keyCodes), std::abs(value % 3))); break;
                case 1: frame.push_back(random() % 2 ? scan(value) : stamp(value)); break;
                default: {
                    quint16 code = pick(relCodes);
                    if (!hasFine && (code == REL_WHEEL_HI_RES || code == REL_HWHEEL_HI_RES))
                        code = code == REL_WHEEL_HI_RES ? REL_WHEEL : REL_HWHEEL;
                    frame.push_back(rel(code, value));
                }
                }
            }
            std::vector<RawEvent> out;
            for (const FrameEvent& e : reader.read(frame)) {
                std::optional<InputEvent> passed = e.event;
                switch (random() % 4) {
                case 0: break;
                case 1: passed.reset(); break;
                default:
                    for (EventField field : fields)
                        if (random() % 2)
                            passed->setIntegerValueField(field, pick(values64));
                }
                reader.frames.write(e, passed, {pick(factors), pick(factors)}, out);
            }
            for (const RawEvent& e : out) {
                if (e.type != EV_REL)
                    continue;
                EXPECT_NE(e.value, 0) << "frame " << frameNumber << ": " << describe(frame);
                if (!hasFine) {
                    EXPECT_TRUE(e.code != REL_WHEEL_HI_RES && e.code != REL_HWHEEL_HI_RES)
                        << "frame " << frameNumber << ": " << describe(frame);
                }
            }
        }
    }
}
