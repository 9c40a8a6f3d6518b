#include "Platform/WorkerPool.h"

#include <QThread>

#include <chrono>
#include <thread>

namespace Platform {

WorkerPool::WorkerPool(int maxThreads) : m_maxThreads(maxThreads)
{
    m_workers.reserve(static_cast<std::size_t>(maxThreads));
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_workAvailable.notify_all();
    for (QThread* worker : m_workers) {
        worker->wait();
        delete worker;
    }
}

void WorkerPool::start(std::function<void()> work)
{
    bool wake = false;
    QThread* newWorker = nullptr;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(work));
        ++m_unfinished;
        m_queued.store(m_queue.size(), std::memory_order_release);
        // A waiting worker counts as taken until it has picked its item, so a second item
        // arriving before then gets a worker of its own. One still spinning sees the item
        // by itself; only a sleeping one needs the signal.
        const std::size_t spinning = m_waitingWorkers - m_sleepingWorkers;
        wake = m_sleepingWorkers > 0 && m_queue.size() > spinning;
        if (m_queue.size() > m_waitingWorkers && static_cast<int>(m_workers.size()) < m_maxThreads) {
            newWorker = QThread::create([this] { run(); });
            m_workers.push_back(newWorker);
        }
    }
    if (wake)
        m_workAvailable.notify_one();
    if (newWorker)
        newWorker->start(QThread::HighestPriority);
}

bool WorkerPool::waitForDone(int msecs)
{
    std::unique_lock lock(m_mutex);
    const auto finished = [this] { return m_unfinished == 0; };
    if (msecs < 0) {
        m_allDone.wait(lock, finished);
        return true;
    }
    return m_allDone.wait_for(lock, std::chrono::milliseconds(msecs), finished);
}

void WorkerPool::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_waitingWorkers;
        if (m_queue.empty() && !m_stopping) {
            // Items often come in runs (the keys of one shortcut, presses in a row): a worker
            // that just finished looks for the next one a little while before it sleeps, so
            // handing that one over costs the caller no wake-up.
            lock.unlock();
            const auto until = std::chrono::steady_clock::now() + spinTime;
            while (m_queued.load(std::memory_order_acquire) == 0 && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            lock.lock();
            ++m_sleepingWorkers;
            m_workAvailable.wait(lock, [this] { return !m_queue.empty() || m_stopping; });
            --m_sleepingWorkers;
        }
        --m_waitingWorkers;
        if (m_queue.empty())
            return; // stopping, and nothing left to run
        std::function<void()> work = std::move(m_queue.front());
        m_queue.pop_front();
        m_queued.store(m_queue.size(), std::memory_order_release);
        lock.unlock();
        work();
        work = nullptr; // what the item holds goes before it counts as finished
        lock.lock();
        if (--m_unfinished == 0)
            m_allDone.notify_all();
    }
}

} // namespace Platform
