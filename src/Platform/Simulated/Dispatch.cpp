#include "Platform/Dispatch.h"

#include "Platform/Simulated/SimulatedPlatform.h"

#include <chrono>
#include <thread>

namespace Platform::Sleeper {

// Every pause counts towards the thread's next post, waited for or only recorded.
void sleep(double seconds)
{
    SimulatedSession::shared().notePause(seconds);
    if (Simulation::recordPause(seconds))
        return;
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void startWorkItem()
{
    SimulatedSession::shared().startWorkItem();
}

} // namespace Platform::Sleeper
