#pragma once

#include <QObject>

#include <functional>
#include <vector>

namespace Platform {

// The main queue is the Qt event loop; the global queue is a concurrent pool of workers of
// user-interactive priority.
namespace Dispatch {

bool isMainThread();

// Queues `work` to run on the main thread at a later turn of the event loop. Any thread.
void mainAsync(std::function<void()> work);
// The same, dropped when `context` (an object of the main thread) is gone before its turn.
void mainAsync(QObject* context, std::function<void()> work);
// Queues `work` on the main thread after `seconds`. Any thread.
void mainAsyncAfter(double seconds, std::function<void()> work);

// Runs `work` on a worker of the global user-interactive queue. Any thread.
void globalAsync(std::function<void()> work);
// Runs `work` on the global queue after `seconds`; the wait goes through the Sleeper on the
// worker, so a recording Sleeper lets it run at once.
void globalAsyncAfter(double seconds, std::function<void()> work);

// For tests: blocks until every item queued on the global queue so far, and what those
// items queue in turn, has finished.
void waitForGlobalQueue();

// For tests: with a manual clock, mainAsyncAfter holds its items until advanceClock moves
// past their deadline; they then run on the calling (main) thread in deadline order.
void setManualClock(bool manual);
void advanceClock(double seconds);

} // namespace Dispatch

// Pauses between synthetic events. Recording mode returns at once and keeps the requested
// pauses, so sequence tests read the pacing instead of waiting for it.
namespace Sleeper {

void sleep(double seconds);

void setRecording(bool recording);
bool isRecording();
// Pauses requested while recording, in the order they were asked for (all threads).
std::vector<double> recordedPauses();
void clearRecordedPauses();

} // namespace Sleeper
} // namespace Platform
