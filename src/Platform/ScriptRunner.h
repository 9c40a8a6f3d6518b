#pragma once

#include <QString>
#include <QStringList>

// Stands in for the system's script runner, which drives other applications by script.
// Callers build their scripts from fixed text and integers only, never from user data.
// Callable from any thread.
namespace Platform::ScriptRunner {

struct Result {
    enum class Outcome { notCompiled, failed, succeeded };
    Outcome outcome = Outcome::succeeded;
    // The description of the error information the runner returned; empty on success.
    QString errorDescription;
};

// Compiles and executes the script, blocking the calling thread until it has run. This
// desktop has no host for such scripts, so there every script fails to execute with a
// description that says so, and callers take their fallbacks; the simulated half records
// each script and answers what the test set (SimulatedPlatform.h).
Result run(const QString& source);

} // namespace Platform::ScriptRunner
