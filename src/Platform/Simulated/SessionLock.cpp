#include "Platform/SessionLock.h"

#include "Platform/Simulated/SimulatedPlatform.h"

namespace Platform::SessionLock {

void lock(std::function<void()> fallback)
{
    if (!Simulation::request() && fallback)
        fallback();
}

} // namespace Platform::SessionLock
