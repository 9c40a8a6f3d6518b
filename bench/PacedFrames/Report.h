#pragma once

#include "support/Percentile.h"

#include "PacedFrames/Modes.h"

#include <ostream>
#include <vector>

// What one road gave over every run of a mode.
struct RoadTotals {
    std::vector<double> latenciesMs;
    double cpuSeconds = 0;
    // The X server's, while this road ran: work the program has it do on its behalf.
    double serverCpuSeconds = 0;
    int written = 0;
    int delivered = 0;
    int wrong = 0;
    // The reader itself fell behind in some run: its losses are not the road's.
    bool readerOverran = false;
    // Frames lost in a row, and the seconds between the starts of one such burst and the next
    // in the same run: a stall that comes back on a timer shows here.
    std::vector<int> burstLengths;
    std::vector<double> burstIntervals;

    int lost() const { return written - delivered; }
    double cpuMsPerFrame() const { return written ? cpuSeconds * 1000.0 / written : 0; }
    double serverCpuMsPerFrame() const { return written ? serverCpuSeconds * 1000.0 / written : 0; }
};

struct ModeTotals {
    Mode mode;
    RoadTotals program;
    RoadTotals relay;
};


// One block per mode: the program's line, the relay's, their ratios and whether the goal is
// met (p50 within 1.5 times the relay's, p99 within 2, CPU per frame within 2, nothing lost).
void printReport(const std::vector<ModeTotals>& modes, int rounds, std::ostream& out);
