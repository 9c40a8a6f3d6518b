#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

class QThread;

namespace Platform {

// The workers behind Dispatch's global queue. Items run concurrently, each on a worker of its
// own, up to the pool's size; beyond it they wait their turn in order. Workers are made as
// the load first needs them, at the highest thread priority, and then stay, waiting on the
// queue: handing an item to a sleeping worker costs the caller one wake-up, and to a worker
// that finished an item moments ago (it looks for the next one for a little while) nothing
// beyond the queue's lock. Any thread.
class WorkerPool {
public:
    explicit WorkerPool(int maxThreads);
    // Runs what is still queued, then ends the workers. The global queue's pool is never
    // destroyed: its workers wait until the process ends.
    ~WorkerPool();

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void start(std::function<void()> work);

    // Blocks until every item started so far, and what those items start in turn, has
    // finished, or until `msecs` have passed (negative: no limit). True when all finished.
    // The workers stay.
    bool waitForDone(int msecs = -1);

private:
    static constexpr std::chrono::microseconds spinTime{50};

    void run();

    const int m_maxThreads;
    std::mutex m_mutex;
    std::condition_variable m_workAvailable;
    std::condition_variable m_allDone;
    std::deque<std::function<void()>> m_queue;
    std::vector<QThread*> m_workers;
    bool m_stopping = false;
    std::size_t m_waitingWorkers = 0; // spinning or sleeping
    std::size_t m_sleepingWorkers = 0;
    std::atomic<std::size_t> m_queued{0}; // the queue's length, for spinning workers
    std::size_t m_unfinished = 0;
};

} // namespace Platform
