#include "Platform/Dispatch.h"

#include <chrono>
#include <thread>

namespace Platform::Sleeper {

void sleep(double seconds)
{
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void startWorkItem() {}

} // namespace Platform::Sleeper
