#include "Platform/SystemLog.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <syslog.h>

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

void openOnce()
{
    // openlog keeps the identifier pointer, so it must outlive every call.
    static const bool opened = [] {
        openlog("app.quillmarsh.App", LOG_PID, LOG_USER);
        return true;
    }();
    (void)opened;
}

} // namespace

void write(Type type, std::string_view line)
{
    if (Recorder r = recorder.load()) {
        r(type, line, true);
        return;
    }
    openOnce();
    const std::string terminated(line);
    syslog(priorityFor(type), "%s", terminated.c_str());
}

void printLine(std::string_view line)
{
    if (Recorder r = recorder.load()) {
        r(Type::Default, line, false);
        return;
    }
    std::string whole;
    whole.reserve(line.size() + 1);
    whole.append(line);
    whole.push_back('\n');
    // One fwrite under stdio's own stream lock keeps the line whole.
    std::fwrite(whole.data(), 1, whole.size(), stdout);
    std::fflush(stdout);
}

void setRecorderForTesting(Recorder r) { recorder.store(r); }

} // namespace Platform::SystemLog
