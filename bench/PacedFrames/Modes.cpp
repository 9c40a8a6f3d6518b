#include "PacedFrames/Modes.h"

#include <linux/input-event-codes.h>

std::string Mode::name() const
{
    const std::string rate = rateHz % 1000 == 0 ? std::to_string(rateHz / 1000) + "kHz" : std::to_string(rateHz) + "Hz";
    return std::string(kind == FrameKind::button ? "button" : "motion") + "/" + rate + "/"
        + (window == WindowState::open ? "open" : "hidden");
}

std::vector<Mode> allModes()
{
    // A thousand frames at 125 Hz is eight seconds; at 1 kHz the motion runs span two of any
    // periodic work of two seconds.
    std::vector<Mode> modes;
    for (WindowState window : {WindowState::open, WindowState::hidden}) {
        modes.push_back({FrameKind::button, 125, 1000, window});
        modes.push_back({FrameKind::motion, 125, 1000, window});
        modes.push_back({FrameKind::button, 1000, 2000, window});
        modes.push_back({FrameKind::motion, 1000, 4000, window});
    }
    return modes;
}

std::vector<Platform::Input::RawEvent> frameOf(FrameKind kind, int sequence, int index)
{
    const bool even = index % 2 == 0;
    if (kind == FrameKind::button)
        return {{EV_MSC, MSC_SCAN, sequence}, {EV_KEY, BTN_SIDE, even ? 1 : 0}};
    return {{EV_MSC, MSC_SCAN, sequence}, {EV_REL, REL_X, even ? 5 : -5}, {EV_REL, REL_Y, even ? -3 : 3}};
}
