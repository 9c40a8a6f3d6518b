#pragma once

#include "PacedFrames/Modes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The far side of a road: a virtual device read as the desktop would, each whole frame taken
// with the kernel's stamp on its SYN_REPORT (CLOCK_MONOTONIC), so when this process gets
// round to reading does not count. A run expects frames numbered from `first` in MSC_SCAN.
class Arrivals {
public:
    static std::unique_ptr<Arrivals> open(const std::string& node);
    ~Arrivals();
    Arrivals(const Arrivals&) = delete;
    Arrivals& operator=(const Arrivals&) = delete;

    // A new run of `count` frames of `kind`; whatever is still queued is dropped.
    void expect(FrameKind kind, int first, int count);
    // Reads for at most `timeoutMs`, returning early once every expected frame is in.
    void readFor(int timeoutMs);
    bool complete() const { return m_delivered == static_cast<int>(m_arrivalNs.size()); }

    // Per frame of the run: when it came out, or -1 when it did not (or came out wrong).
    const std::vector<std::int64_t>& arrivalNs() const { return m_arrivalNs; }
    int delivered() const { return m_delivered; }
    // Frames of the run that came out without what was written (a button's state).
    int wrong() const { return m_wrong; }
    // This reader fell behind and the kernel dropped events: the run does not count.
    bool overran() const { return m_overran; }

private:
    explicit Arrivals(int fd) : m_fd(fd) {}
    void drain();
    void frameEnded(std::int64_t stampNs);

    int m_fd;
    FrameKind m_kind = FrameKind::button;
    int m_first = 0;
    std::vector<std::int64_t> m_arrivalNs;
    int m_delivered = 0;
    int m_wrong = 0;
    bool m_overran = false;
    // The frame being read.
    bool m_hasSequence = false;
    int m_sequence = 0;
    int m_button = -1;
    bool m_moved = false;
};

// The node of one of our own virtual devices of this name, if there is one now.
std::string findOurDevice(const std::string& name);
