#include "Platform/SystemLog.h"

#include <syslog.h>

namespace Platform::SystemLog {
namespace {

int priorityFor(SystemLogType type)
{
    using Type = SystemLogType;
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

void write(SystemLogType type, std::string_view line)
{
    openOnce();
    syslog(priorityFor(type), "%.*s", static_cast<int>(line.size()), line.data());
}

} // namespace Platform::SystemLog
