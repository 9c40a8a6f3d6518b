#include "Platform/SystemLog.h"

#include "Platform/Linux/LineOutput.h"
#include "Platform/Linux/SyslogSocket.h"

#include <atomic>
#include <string>
#include <syslog.h>
#include <unistd.h>

namespace Platform::SystemLog {
namespace {

std::atomic<Recorder> recorder{nullptr};

int priorityFor(Type type)
{
    switch (type) {
    case Type::Debug: return LOG_DEBUG;
    case Type::Info: return LOG_INFO;
    case Type::Default: return LOG_NOTICE;
    case Type::Error: return LOG_ERR;
    }
    return LOG_NOTICE;
}

} // namespace

void write(Type type, const std::string& line)
{
    if (Recorder r = recorder.load()) {
        r(type, line, true);
        return;
    }
    static SyslogSocket systemLog("/dev/log", "app.quillmarsh.App");
    systemLog.send(LOG_USER | priorityFor(type), line);
}

void printLine(std::string_view line)
{
    if (Recorder r = recorder.load()) {
        r(Type::Default, line, false);
        return;
    }
    // A line that cannot be written is dropped: logging never waits for a reader.
    static const LineOutput standardOutput(STDOUT_FILENO);
    standardOutput.write(line);
}

void setRecorderForTesting(Recorder r) { recorder.store(r); }

} // namespace Platform::SystemLog
