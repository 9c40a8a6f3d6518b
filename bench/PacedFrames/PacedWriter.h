#pragma once

#include "PacedFrames/Modes.h"

#include <sys/types.h>

#include <cstdint>
#include <vector>

class FakeTrackball;

// The writer of a run: a process of its own that writes the frames of `mode` into the
// "physical" trackball at its rate, each on a schedule fixed at the start, numbered from
// `first`, and stamps each on CLOCK_MONOTONIC just before it writes it.
class PacedWriter {
public:
    PacedWriter(FakeTrackball& trackball, const Mode& mode, int first);
    ~PacedWriter();
    PacedWriter(const PacedWriter&) = delete;
    PacedWriter& operator=(const PacedWriter&) = delete;

    bool started() const { return m_pid > 0; }
    // Whether it has written every frame and ended.
    bool finished();
    // When frame i went, once the writer has finished.
    std::int64_t writtenNs(int index) const { return m_stamps[index]; }
    int count() const { return m_count; }

private:
    int m_count;
    std::int64_t* m_stamps = nullptr;
    pid_t m_pid = -1;
};
