#include "PacedFrames/PacedWriter.h"

#include "vm/FakeTrackball.h"

#include <csignal>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

// The first frame goes a little after the start, so the fork's own cost is not in it.
constexpr long long startDelayNs = 50'000'000;

void advance(timespec& time, long long ns)
{
    time.tv_nsec += ns;
    while (time.tv_nsec >= 1'000'000'000) {
        time.tv_nsec -= 1'000'000'000;
        ++time.tv_sec;
    }
}

std::int64_t nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

PacedWriter::PacedWriter(FakeTrackball& trackball, const Mode& mode, int first) : m_count(mode.frames)
{
    // Shared with the child, which fills it in as it writes.
    void* shared = mmap(nullptr, sizeof(std::int64_t) * static_cast<std::size_t>(m_count), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        return;
    m_stamps = static_cast<std::int64_t*>(shared);
    // The frames are made before the fork, so the child only sleeps, stamps and writes.
    std::vector<std::vector<Platform::Input::RawEvent>> frames;
    frames.reserve(static_cast<std::size_t>(m_count));
    for (int i = 0; i < m_count; ++i)
        frames.push_back(frameOf(mode.kind, first + i, i));
    m_pid = fork();
    if (m_pid != 0)
        return;
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    advance(next, startDelayNs);
    for (int i = 0; i < m_count; ++i) {
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) != 0) {
        }
        m_stamps[i] = nowNs();
        trackball.frameInOneWrite(frames[static_cast<std::size_t>(i)]);
        advance(next, mode.periodNs());
    }
    _exit(0);
}

PacedWriter::~PacedWriter()
{
    if (m_pid > 0 && !finished()) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_stamps)
        munmap(m_stamps, sizeof(std::int64_t) * static_cast<std::size_t>(m_count));
}

bool PacedWriter::finished()
{
    if (m_pid <= 0)
        return true;
    if (waitpid(m_pid, nullptr, WNOHANG) != m_pid)
        return false;
    m_pid = 0;
    return true;
}
