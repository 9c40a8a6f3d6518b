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

// Switches this process to the desktop backend; the running program calls it once at start.
// This system has no host for such scripts, so there every script fails to execute with a
// description that says so, and callers take their fallbacks.
void useDesktopBackend();

// Compiles and executes the script, blocking the calling thread until it has run.
Result run(const QString& source);

// Inspection API of the simulated runner: every script is recorded, and it succeeds until
// told otherwise.
namespace Simulation {
QStringList scripts();
// Every later script fails at execution with this description.
void failWith(const QString& errorDescription);
// Every later script fails to compile.
void failToCompile();
void succeed();
// Back to the simulated runner with no scripts recorded; scripts succeed.
void reset();
} // namespace Simulation

} // namespace Platform::ScriptRunner
