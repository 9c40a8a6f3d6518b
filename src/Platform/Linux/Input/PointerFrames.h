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

// What the filter writes for one notch of scroll, per axis: lines out per line in, in evdev's
// orientation (up, right), negative when the direction is swapped. Any real number: the fine
// steps between notches are scaled by it.
struct ScrollFactors {
    double vertical = 1.0;
    double horizontal = 1.0;
};

// Between a pointing device's frames (its events up to a SYN_REPORT) and the tap's events:
// motion, or a drag while a button is held; each button press and release; scroll, with line
// deltas from the wheel's notches and point deltas from its fine steps (REL_*_HI_RES, 1/120
// of a notch). It follows which buttons the device holds, so motion knows whether it is a drag.
//
// Scroll on the clone. The desktop scrolls by the fine steps, the filter rewrites whole lines:
// so every notch's fine steps, those written since the axis's previous notch, must add up to
// 120 × the lines written for it. Per axis:
// - a fine step between notches goes out as it came when the tap leaves it alone, else times
//   the axis's factor, carrying the fraction to the next step so slow scrolling neither stalls
//   nor drifts;
// - a notch that passes writes its lines, and as fine step whatever makes the notch's fine
//   steps add up (the carried fraction, several notches in one frame, a turn of the wheel in
//   the middle of a notch all settle there);
// - a notch that the tap swallows (a scroll mapped to an action) writes no lines, so in its
//   place go the fine steps that take back what the notch already sent. From then on the fine
//   steps in that direction are held back, whether the tap edits them or not, until a notch in
//   that direction passes and writes them out with its own; the other direction is not held.
//   Without this every mapped notch would scroll most of the way and jump back;
// - a device that has never sent a fine step on an axis has no fine axis on its clone: its
//   notches write lines only.
// Values written to evdev saturate at the 32-bit limits; the sums behind them are 64-bit.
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

    // The raw events that carry `passed`, the tap's answer for `original` (none: swallowed),
    // to the virtual device. Called for every event of the frame, in order, swallowed or not,
    // since scroll keeps count of what each axis has sent. `factors` is what the filter makes
    // of one notch now. Motion writes its deltas, nothing for a move of zero; a button goes as
    // it came (its edits, flags and place, do not travel over evdev).
    void write(const FrameEvent& original, const std::optional<InputEvent>& passed, const ScrollFactors& factors,
               std::vector<RawEvent>& out);

    // The relative motion of a posted move: the program's own scaled copy, or a nudge.
    static void writeMotion(qint64 dx, qint64 dy, std::vector<RawEvent>& out);

    bool isHeld(qint64 button) const { return button >= 0 && button < 32 && (m_held & (1u << button)) != 0; }
    quint32 heldButtons() const { return m_held; }

private:
    // One scroll axis of the device, in evdev's orientation.
    struct Wheel {
        struct Out {
            qint64 lines = 0;
            qint64 fine = 0;
        };
        // `linesOut` is none for a swallowed frame; `untouched` when the tap left the axis
        // as it came.
        Out write(qint64 linesIn, qint64 fineIn, std::optional<qint64> linesOut, bool untouched, double factor);

        bool hasFine = false;
        // Fine steps written since the last notch.
        qint64 sent = 0;
        double carry = 0.0;
        // Fine steps held back after a swallowed notch, per direction: [0] down or left,
        // [1] up or right.
        std::array<bool, 2> holding{};
    };

    void writeScroll(const FrameEvent& original, const std::optional<InputEvent>& passed, const ScrollFactors& factors,
                     std::vector<RawEvent>& out);

    quint32 m_held = 0;
    Wheel m_vertical;
    Wheel m_horizontal;
};

} // namespace Platform::Input
