#pragma once

#include "Platform/Linux/Input/PointerFrames.h"

#include <string>
#include <vector>

// What a run sends and where the program shows itself while it runs.
enum class FrameKind { button, motion };
enum class WindowState { open, hidden };

struct Mode {
    FrameKind kind;
    int rateHz;
    int frames;
    WindowState window;

    // "button/125Hz/open": what --benchmark_filter matches.
    std::string name() const;
    long long periodNs() const { return 1'000'000'000LL / rateHz; }
};

// Every mode, those with the window open first.
std::vector<Mode> allModes();

// Frame `index` of a run, its sequence number in MSC_SCAN where hardware puts a button's scan
// code: a side button pressed and released in turn, or a move back and forth.
std::vector<Platform::Input::RawEvent> frameOf(FrameKind kind, int sequence, int index);
