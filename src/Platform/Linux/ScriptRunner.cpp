#include "Platform/ScriptRunner.h"

namespace Platform::ScriptRunner {

// Nothing on this desktop drives other applications by such scripts.
Result run(const QString&)
{
    return {Result::Outcome::failed, QStringLiteral("No hay ningún intérprete de scripts en este sistema")};
}

} // namespace Platform::ScriptRunner
