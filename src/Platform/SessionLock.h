#pragma once

#include <functional>

// Stands in for the session manager's lock of the user's session. Main thread.
namespace Platform::SessionLock {

// Asks for the session to be locked, without waiting for the answer. `fallback` runs on the
// main thread when the lock cannot be asked for or is refused: at once when there is no one
// to ask, otherwise when the answer comes; it does not run once the lock is done. The
// desktop's half asks logind over the system bus and logs why a lock failed; the simulated
// half records each request and answers what the test set (SimulatedPlatform.h).
void lock(std::function<void()> fallback);

} // namespace Platform::SessionLock
