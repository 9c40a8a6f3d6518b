#include "Platform/ScriptRunner.h"

#include <mutex>

namespace Platform::ScriptRunner {
namespace {

// Scripts run on worker threads while tests read and configure from the main thread.
std::mutex mutex;
QStringList recorded;
Result nextResult;
bool desktopBackend = false;

} // namespace

void useDesktopBackend()
{
    std::lock_guard lock(mutex);
    desktopBackend = true;
}

Result run(const QString& source)
{
    std::lock_guard lock(mutex);
    if (desktopBackend)
        return {Result::Outcome::failed, QStringLiteral("No hay ningún intérprete de scripts en este sistema")};
    recorded.append(source);
    return nextResult;
}

namespace Simulation {

QStringList scripts()
{
    std::lock_guard lock(mutex);
    return recorded;
}

void failWith(const QString& errorDescription)
{
    std::lock_guard lock(mutex);
    nextResult = {Result::Outcome::failed, errorDescription};
}

void failToCompile()
{
    std::lock_guard lock(mutex);
    nextResult = {Result::Outcome::notCompiled, QString()};
}

void succeed()
{
    std::lock_guard lock(mutex);
    nextResult = {};
}

void reset()
{
    std::lock_guard lock(mutex);
    desktopBackend = false;
    recorded.clear();
    nextResult = {};
}

} // namespace Simulation
} // namespace Platform::ScriptRunner
