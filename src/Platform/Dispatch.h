#pragma once

#include <QObject>

#include <atomic>
#include <chrono>
#include <functional>

namespace Platform {

// The main queue is the Qt event loop; the global queue is a concurrent pool of workers of
// user-interactive priority.
namespace Dispatch {

bool isMainThread();

// Queues `work` to run on the main thread at a later turn of the event loop. Any thread.
void mainAsync(std::function<void()> work);
// The same, dropped when `context` (an object of the main thread) is gone before its turn.
void mainAsync(QObject* context, std::function<void()> work);

// Runs `work` on a worker of the global user-interactive queue. Any thread.
void globalAsync(std::function<void()> work);
// Runs `work` on the global queue after `seconds`; the wait goes through the Sleeper on the
// worker, so a recording Sleeper lets it run at once.
void globalAsyncAfter(double seconds, std::function<void()> work);

// One block queued on the main queue again and again without touching the heap, for work at
// pointer rate: request() queues a turn unless one is pending already, and that turn runs
// the block once (a request made while it runs queues the next turn). Any thread may
// request; make it on the main thread. Destroying it drops a pending turn.
// Asked on the main thread, the turn runs when the event loop next wakes or is about to
// block, after whatever it is dispatching now; asked elsewhere, it wakes the loop.
class MainQueueTurn : public QObject {
public:
    explicit MainQueueTurn(std::function<void()> work);
    ~MainQueueTurn() override;

    void request();

    // The loop's side (Dispatch.cpp): run now if requested; hand over to a posted event.
    void runIfRequested();
    void post();

protected:
    bool event(QEvent* event) override;

private:
    std::function<void()> m_work;
    std::atomic<bool> m_pending{false};
};

// For tests: blocks until every item queued on the global queue so far, and what those
// items queue in turn, has finished.
void waitForGlobalQueue();
// The same, giving up after `bound`; true when the queue finished in time. The quit path uses it.
bool waitForGlobalQueue(std::chrono::milliseconds bound);

} // namespace Dispatch

// Pauses between synthetic events. The simulated half can record them instead of waiting, so
// sequence tests read the pacing (SimulatedPlatform.h).
namespace Sleeper {

void sleep(double seconds);

// The global queue calls this on its worker as each item starts. The simulated half counts
// pauses per item, so an item's first post never carries the pauses of an earlier item that
// ran on the same worker; the desktop half has nothing to do.
void startWorkItem();

} // namespace Sleeper
} // namespace Platform
