#include "Platform/ScriptRunner.h"

#include "Platform/Simulated/SimulatedPlatform.h"

namespace Platform::ScriptRunner {

Result run(const QString& source)
{
    return Simulation::run(source);
}

} // namespace Platform::ScriptRunner
