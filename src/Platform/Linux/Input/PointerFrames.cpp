#include "Platform/Linux/Input/PointerFrames.h"

#include <linux/input-event-codes.h>

#include <cmath>

namespace Platform::Input {
namespace {

constexpr std::array<quint16, 8> buttonCodes{BTN_LEFT, BTN_RIGHT, BTN_MIDDLE, BTN_SIDE,
                                             BTN_EXTRA, BTN_FORWARD, BTN_BACK, BTN_TASK};
// Evdev counts high-resolution wheel steps in 1/120 of a notch.
constexpr qint32 hiResPerNotch = 120;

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
    qint32 dx = 0, dy = 0, wheel = 0, hwheel = 0, wheelHiRes = 0, hwheelHiRes = 0;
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
            case REL_WHEEL_HI_RES: wheelHiRes += raw->value; scrolled = true; continue;
            case REL_HWHEEL_HI_RES: hwheelHiRes += raw->value; scrolled = true; continue;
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
            push(motion, {EV_REL, REL_X, dx});
        if (dy != 0)
            push(motion, {EV_REL, REL_Y, dy});
        events.push_back(motion);
    }
    events.insert(events.end(), buttons.begin(), buttons.end());
    if (scrolled) {
        // The desktop's convention: a positive horizontal step goes left.
        scroll.event = InputEvent(EventType::scrollWheel, location, flags);
        scroll.event.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, wheel);
        scroll.event.setIntegerValueField(EventField::scrollWheelEventDeltaAxis2, -hwheel);
        scroll.event.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis1, wheelHiRes);
        scroll.event.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis2, -hwheelHiRes);
        if (wheel != 0)
            push(scroll, {EV_REL, REL_WHEEL, wheel});
        if (hwheel != 0)
            push(scroll, {EV_REL, REL_HWHEEL, hwheel});
        if (wheelHiRes != 0)
            push(scroll, {EV_REL, REL_WHEEL_HI_RES, wheelHiRes});
        if (hwheelHiRes != 0)
            push(scroll, {EV_REL, REL_HWHEEL_HI_RES, hwheelHiRes});
        events.push_back(scroll);
    }
}

void PointerFrames::read(const RawEvent* begin, const RawEvent* end, QPointF location, quint64 flags,
                         std::vector<FrameEvent>& events, std::vector<RawEvent>& rest)
{
    // Both kinds of leftover are only ever appended, in the order they came.
    read(begin, end, location, flags, events, rest, rest);
}

void PointerFrames::writeMotion(qint64 dx, qint64 dy, std::vector<RawEvent>& out)
{
    if (dx != 0)
        out.push_back({EV_REL, REL_X, static_cast<qint32>(dx)});
    if (dy != 0)
        out.push_back({EV_REL, REL_Y, static_cast<qint32>(dy)});
}

qint32 PointerFrames::fineSteps(qint32 original, qint32 lines, qint32 originalLines, double& factor)
{
    if (originalLines != 0) {
        factor = static_cast<double>(lines) / originalLines;
        return lines * hiResPerNotch;
    }
    if (factor == 0.0)
        return original;
    return static_cast<qint32>(std::lround(original * factor));
}

void PointerFrames::write(const FrameEvent& original, const InputEvent& passed, std::vector<RawEvent>& out)
{
    if (passed == original.event) {
        out.insert(out.end(), original.raw.begin(), original.raw.begin() + original.rawCount);
        return;
    }
    switch (passed.type()) {
    case EventType::mouseMoved:
    case EventType::leftMouseDragged:
    case EventType::rightMouseDragged:
    case EventType::otherMouseDragged:
        writeMotion(passed.integerValueField(EventField::mouseEventDeltaX),
                    passed.integerValueField(EventField::mouseEventDeltaY), out);
        return;
    case EventType::scrollWheel: {
        const auto field = [&passed](EventField f) { return static_cast<qint32>(passed.integerValueField(f)); };
        const auto originalField = [&original](EventField f) {
            return static_cast<qint32>(original.event.integerValueField(f));
        };
        const qint32 wheel = field(EventField::scrollWheelEventDeltaAxis1);
        const qint32 hwheel = -field(EventField::scrollWheelEventDeltaAxis2);
        // Untouched steps keep the device's own fine steps; rewritten ones carry whole lines.
        const bool pointsKept =
            field(EventField::scrollWheelEventPointDeltaAxis1) == originalField(EventField::scrollWheelEventPointDeltaAxis1)
            && field(EventField::scrollWheelEventPointDeltaAxis2)
                   == originalField(EventField::scrollWheelEventPointDeltaAxis2);
        const qint32 wheelHiRes = pointsKept
            ? originalField(EventField::scrollWheelEventPointDeltaAxis1)
            : fineSteps(originalField(EventField::scrollWheelEventPointDeltaAxis1), wheel,
                        static_cast<qint32>(originalField(EventField::scrollWheelEventDeltaAxis1)), m_verticalFactor);
        const qint32 hwheelHiRes = pointsKept
            ? -originalField(EventField::scrollWheelEventPointDeltaAxis2)
            : fineSteps(-originalField(EventField::scrollWheelEventPointDeltaAxis2), hwheel,
                        -static_cast<qint32>(originalField(EventField::scrollWheelEventDeltaAxis2)), m_horizontalFactor);
        if (wheel != 0)
            out.push_back({EV_REL, REL_WHEEL, wheel});
        if (hwheel != 0)
            out.push_back({EV_REL, REL_HWHEEL, hwheel});
        if (wheelHiRes != 0)
            out.push_back({EV_REL, REL_WHEEL_HI_RES, wheelHiRes});
        if (hwheelHiRes != 0)
            out.push_back({EV_REL, REL_HWHEEL_HI_RES, hwheelHiRes});
        return;
    }
    default:
        // A button's edits (flags, location) do not travel over evdev: the button goes as it came.
        out.insert(out.end(), original.raw.begin(), original.raw.begin() + original.rawCount);
        return;
    }
}

} // namespace Platform::Input
