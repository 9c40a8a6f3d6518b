#include "Platform/FrontmostApplication.h"

#include "Platform/Simulated/SimulatedSession.h"

namespace Platform::FrontmostApplication {

std::optional<RunningApplication> current()
{
    return SimulatedSession::shared().frontmostApplication();
}

} // namespace Platform::FrontmostApplication
