#pragma once

#include "Platform/InputEvent.h"

#include <QPointF>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace Platform::Input {

// One evdev event, without its time stamp.
struct RawEvent {
    quint16 type = 0;
    quint16 code = 0;
    qint32 value = 0;
    bool operator==(const RawEvent&) const = default;
};

// The program's numbers of a pointer's buttons: left 0, right 1, middle 2, side 3, extra 4,
// forward 5, back 6, task 7.
std::optional<qint64> buttonNumber(quint16 code);
std::optional<quint16> buttonCode(qint64 number);

// One event of a frame as the tap sees it, with the raw events it was read from: those are
// written back as they came when the tap passes the event unchanged.
struct FrameEvent {
    InputEvent event;
    std::array<RawEvent, 4> raw{};
    int rawCount = 0;
};

// Between a pointing device's frames (its events up to a SYN_REPORT) and the tap's events:
// motion, or a drag while a button is held; each button press and release; scroll, with line
// deltas from the wheel and point deltas from the high-resolution wheel. It follows which
// buttons the device holds, so motion knows whether it is a drag.
class PointerFrames {
public:
    // The events of one frame, in the order motion, buttons, scroll, at `location` (event
    // coordinates) with the modifier `flags`; each button takes its scan code with it. Raw
    // events that are none of these go to `rest` when they change something at the desktop
    // (keys that are no pointer button, with their scan codes; other axes; switches) and to
    // `companions` when they only describe the frame's other events (time stamps, a scan code
    // that no key claims, a held button's repeat). The frame to write is the answers, then
    // `rest`, then `companions` if anything came before them: a swallowed button never takes
    // a key or an axis with it, and a frame that leaves nothing leaves no time stamp either.
    void read(const RawEvent* begin, const RawEvent* end, QPointF location, quint64 flags,
              std::vector<FrameEvent>& events, std::vector<RawEvent>& rest, std::vector<RawEvent>& companions);

    // The raw events that carry `passed`, the tap's answer for `original`, to the virtual
    // device; nothing for an event that has nothing to say (a move of zero).
    //
    // The filter rewrites whole lines. A high-resolution wheel also sends fine steps between
    // notches, with no line at all, which the filter can only zero; such a step takes the
    // rewrite of this device's last rewritten notch on its axis (swapped, scaled), so a smooth
    // wheel stays smooth, and passes as it came before any notch was rewritten.
    void write(const FrameEvent& original, const InputEvent& passed, std::vector<RawEvent>& out);

    // The relative motion of a posted move: the program's own scaled copy, or a nudge.
    static void writeMotion(qint64 dx, qint64 dy, std::vector<RawEvent>& out);

    // The earlier call, kept until the input session makes the one above: every leftover goes
    // to `rest`.
    void read(const RawEvent* begin, const RawEvent* end, QPointF location, quint64 flags,
              std::vector<FrameEvent>& events, std::vector<RawEvent>& rest);

    bool isHeld(qint64 button) const { return button >= 0 && button < 32 && (m_held & (1u << button)) != 0; }
    quint32 heldButtons() const { return m_held; }

private:
    static qint32 fineSteps(qint32 original, qint32 lines, qint32 originalLines, double& factor);

    quint32 m_held = 0;
    // Lines out per line in of the last rewritten notch, per axis; 0 before the first.
    double m_verticalFactor = 0.0;
    double m_horizontalFactor = 0.0;
};

} // namespace Platform::Input
