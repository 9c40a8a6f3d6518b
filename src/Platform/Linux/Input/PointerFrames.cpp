#include "Platform/Linux/Input/PointerFrames.h"

#include <QtNumeric>

#include <linux/input-event-codes.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform::Input {
namespace {

constexpr std::array<quint16, 8> buttonCodes{BTN_LEFT, BTN_RIGHT, BTN_MIDDLE, BTN_SIDE,
                                             BTN_EXTRA, BTN_FORWARD, BTN_BACK, BTN_TASK};
// Evdev counts high-resolution wheel steps in 1/120 of a notch.
constexpr qint64 hiResPerNotch = 120;

constexpr qint64 int64Min = std::numeric_limits<qint64>::min();
constexpr qint64 int64Max = std::numeric_limits<qint64>::max();

// Deltas come from devices and taps unchecked: nothing here may wrap, and evdev takes 32 bits.
qint32 toEvdev(qint64 value)
{
    return static_cast<qint32>(
        std::clamp<qint64>(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

qint64 negated(qint64 value)
{
    return value == int64Min ? int64Max : -value;
}

qint64 sum(qint64 a, qint64 b)
{
    qint64 result = 0;
    if (qAddOverflow(a, b, &result))
        return a < 0 ? int64Min : int64Max;
    return result;
}

qint64 difference(qint64 a, qint64 b)
{
    qint64 result = 0;
    if (qSubOverflow(a, b, &result))
        return a < 0 ? int64Min : int64Max;
    return result;
}

// To the nearest integer, halves away from zero; none for not a number.
qint64 rounded(double value)
{
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (std::isnan(value))
        return 0;
    if (value >= limit)
        return int64Max;
    if (value <= -limit)
        return int64Min;
    return std::llround(value);
}

void pushStep(std::vector<RawEvent>& out, quint16 code, qint64 value)
{
    if (value != 0)
        out.push_back({EV_REL, code, toEvdev(value)});
}

EventType buttonType(qint64 number, bool down)
{
    switch (number) {
    case 0: return down ? EventType::leftMouseDown : EventType::leftMouseUp;
    case 1: return down ? EventType::rightMouseDown : EventType::rightMouseUp;
    default: return down ? EventType::otherMouseDown : EventType::otherMouseUp;
    }
}

EventType motionType(quint32 held)
{
    if (held & 1u)
        return EventType::leftMouseDragged;
    if (held & 2u)
        return EventType::rightMouseDragged;
    if (held)
        return EventType::otherMouseDragged;
    return EventType::mouseMoved;
}

qint64 lowestHeld(quint32 held)
{
    for (qint64 n = 0; n < 32; ++n)
        if (held & (1u << n))
            return n;
    return 0;
}

void push(FrameEvent& frameEvent, RawEvent raw)
{
    if (frameEvent.rawCount < static_cast<int>(frameEvent.raw.size()))
        frameEvent.raw[frameEvent.rawCount++] = raw;
}

} // namespace

std::optional<qint64> buttonNumber(quint16 code)
{
    for (std::size_t i = 0; i < buttonCodes.size(); ++i)
        if (buttonCodes[i] == code)
            return static_cast<qint64>(i);
    return std::nullopt;
}

std::optional<quint16> buttonCode(qint64 number)
{
    if (number < 0 || number >= static_cast<qint64>(buttonCodes.size()))
        return std::nullopt;
    return buttonCodes[static_cast<std::size_t>(number)];
}

void PointerFrames::read(const RawEvent* begin, const RawEvent* end, QPointF location, quint64 flags,
                         std::vector<FrameEvent>& events, std::vector<RawEvent>& rest,
                         std::vector<RawEvent>& companions)
{
    // 64-bit sums of 32-bit values: no frame holds enough events to wrap them.
    qint64 dx = 0, dy = 0, wheel = 0, hwheel = 0, wheelHiRes = 0, hwheelHiRes = 0;
    bool moved = false, scrolled = false;
    std::optional<RawEvent> scan;
    const quint32 heldBefore = m_held;
    FrameEvent motion;
    FrameEvent scroll;
    std::vector<FrameEvent> buttons;

    for (const RawEvent* raw = begin; raw != end; ++raw) {
        if (raw->type == EV_REL) {
            switch (raw->code) {
            case REL_X: dx += raw->value; moved = true; continue;
            case REL_Y: dy += raw->value; moved = true; continue;
            case REL_WHEEL: wheel += raw->value; scrolled = true; continue;
            case REL_HWHEEL: hwheel += raw->value; scrolled = true; continue;
            case REL_WHEEL_HI_RES:
                wheelHiRes += raw->value;
                scrolled = true;
                m_vertical.hasFine = true;
                continue;
            case REL_HWHEEL_HI_RES:
                hwheelHiRes += raw->value;
                scrolled = true;
                m_horizontal.hasFine = true;
                continue;
            default: break;
            }
        } else if (raw->type == EV_MSC) {
            // A scan code belongs to the key or button that follows it; the rest of this kind
            // (time stamps above all) only describe the frame.
            if (scan)
                companions.push_back(*scan);
            scan.reset();
            if (raw->code == MSC_SCAN)
                scan = *raw;
            else
                companions.push_back(*raw);
            continue;
        } else if (raw->type == EV_KEY) {
            const auto number = buttonNumber(raw->code);
            if (number && raw->value != 2) {
                const bool down = raw->value != 0;
                FrameEvent button;
                button.event = InputEvent(buttonType(*number, down), location, flags);
                button.event.setIntegerValueField(EventField::mouseEventButtonNumber, *number);
                if (scan)
                    push(button, *scan);
                scan.reset();
                push(button, *raw);
                buttons.push_back(button);
                if (down)
                    m_held |= 1u << *number;
                else
                    m_held &= ~(1u << *number);
                continue;
            }
            // A held button's repeat says nothing new; any other key changes state at the
            // desktop, whatever happens to the buttons beside it.
            std::vector<RawEvent>& into = number ? companions : rest;
            if (scan)
                into.push_back(*scan);
            scan.reset();
            into.push_back(*raw);
            continue;
        }
        rest.push_back(*raw);
    }
    if (scan)
        companions.push_back(*scan);

    if (moved && (dx != 0 || dy != 0)) {
        motion.event = InputEvent(motionType(heldBefore), location, flags);
        if (heldBefore)
            motion.event.setIntegerValueField(EventField::mouseEventButtonNumber, lowestHeld(heldBefore));
        motion.event.setIntegerValueField(EventField::mouseEventDeltaX, dx);
        motion.event.setIntegerValueField(EventField::mouseEventDeltaY, dy);
        if (dx != 0)
            push(motion, {EV_REL, REL_X, toEvdev(dx)});
        if (dy != 0)
            push(motion, {EV_REL, REL_Y, toEvdev(dy)});
        events.push_back(motion);
    }
    events.insert(events.end(), buttons.begin(), buttons.end());
    if (scrolled) {
        // The desktop's convention: a positive horizontal step goes left.
        scroll.event = InputEvent(EventType::scrollWheel, location, flags);
        scroll.event.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, wheel);
        scroll.event.setIntegerValueField(EventField::scrollWheelEventDeltaAxis2, negated(hwheel));
        scroll.event.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis1, wheelHiRes);
        scroll.event.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis2, negated(hwheelHiRes));
        if (wheel != 0)
            push(scroll, {EV_REL, REL_WHEEL, toEvdev(wheel)});
        if (hwheel != 0)
            push(scroll, {EV_REL, REL_HWHEEL, toEvdev(hwheel)});
        if (wheelHiRes != 0)
            push(scroll, {EV_REL, REL_WHEEL_HI_RES, toEvdev(wheelHiRes)});
        if (hwheelHiRes != 0)
            push(scroll, {EV_REL, REL_HWHEEL_HI_RES, toEvdev(hwheelHiRes)});
        events.push_back(scroll);
    }
}

void PointerFrames::writeMotion(qint64 dx, qint64 dy, std::vector<RawEvent>& out)
{
    pushStep(out, REL_X, dx);
    pushStep(out, REL_Y, dy);
}

PointerFrames::Wheel::Out PointerFrames::Wheel::write(qint64 linesIn, qint64 fineIn, std::optional<qint64> linesOut,
                                                      bool untouched, double factor)
{
    if (!linesOut) {
        // A lone fine step that was swallowed simply never went out.
        if (linesIn == 0)
            return {};
        const Out out{0, hasFine ? negated(sent) : 0};
        sent = 0;
        carry = 0.0;
        holding[linesIn > 0] = true;
        return out;
    }
    if (linesIn == 0 && *linesOut == 0) {
        if (fineIn == 0 || holding[fineIn > 0])
            return {};
        qint64 fine = fineIn;
        if (!untouched) {
            const double exact = static_cast<double>(fineIn) * factor + carry;
            fine = rounded(exact);
            const double left = exact - static_cast<double>(fine);
            carry = std::abs(left) < 1.0 ? left : 0.0;
        }
        sent = sum(sent, fine);
        return {0, fine};
    }
    // The notch's fine steps make 120 per line written, and the lines written are 32-bit, so
    // the product cannot wrap.
    const qint64 lines = toEvdev(*linesOut);
    const Out out{lines, hasFine ? difference(lines * hiResPerNotch, sent) : 0};
    sent = 0;
    carry = 0.0;
    if (linesIn != 0)
        holding[linesIn > 0] = false;
    return out;
}

void PointerFrames::writeScroll(const FrameEvent& original, const std::optional<InputEvent>& passed,
                                const ScrollFactors& factors, std::vector<RawEvent>& out)
{
    // `flip` turns the program's horizontal convention (positive goes left) into evdev's.
    const auto axis = [&](Wheel& wheel, EventField linesField, EventField pointsField, bool flip, double factor) {
        const auto evdev = [flip](qint64 value) { return flip ? negated(value) : value; };
        const qint64 linesIn = original.event.integerValueField(linesField);
        const qint64 pointsIn = original.event.integerValueField(pointsField);
        std::optional<qint64> linesOut;
        bool untouched = false;
        if (passed) {
            linesOut = evdev(passed->integerValueField(linesField));
            untouched = passed->integerValueField(linesField) == linesIn
                && passed->integerValueField(pointsField) == pointsIn;
        }
        return wheel.write(evdev(linesIn), evdev(pointsIn), linesOut, untouched, factor);
    };
    const Wheel::Out vertical = axis(m_vertical, EventField::scrollWheelEventDeltaAxis1,
                                     EventField::scrollWheelEventPointDeltaAxis1, false, factors.vertical);
    const Wheel::Out horizontal = axis(m_horizontal, EventField::scrollWheelEventDeltaAxis2,
                                       EventField::scrollWheelEventPointDeltaAxis2, true, factors.horizontal);
    pushStep(out, REL_WHEEL, vertical.lines);
    pushStep(out, REL_HWHEEL, horizontal.lines);
    pushStep(out, REL_WHEEL_HI_RES, vertical.fine);
    pushStep(out, REL_HWHEEL_HI_RES, horizontal.fine);
}

void PointerFrames::write(const FrameEvent& original, const std::optional<InputEvent>& passed,
                          const ScrollFactors& factors, std::vector<RawEvent>& out)
{
    if (original.event.type() == EventType::scrollWheel) {
        writeScroll(original, passed, factors, out);
        return;
    }
    if (!passed)
        return;
    if (isPointerMotion(passed->type()) && *passed != original.event) {
        writeMotion(passed->integerValueField(EventField::mouseEventDeltaX),
                    passed->integerValueField(EventField::mouseEventDeltaY), out);
        return;
    }
    out.insert(out.end(), original.raw.begin(), original.raw.begin() + original.rawCount);
}

} // namespace Platform::Input
