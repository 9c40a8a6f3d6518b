#include "Platform/CapsLockState.h"

#include <vector>

// The monitors; each half reads the state its own way.
namespace Platform {

CapsLockState::CapsLockState(const QString& ledsRoot) : m_ledsRoot(ledsRoot) {}

CapsLockState::MonitorToken CapsLockState::addLocalFlagsChangedMonitor(Handler handler)
{
    const MonitorToken token = m_nextToken++;
    m_local.emplace(token, std::move(handler));
    return token;
}

CapsLockState::MonitorToken CapsLockState::addGlobalFlagsChangedMonitor(Handler handler)
{
    const MonitorToken token = m_nextToken++;
    m_global.emplace(token, std::move(handler));
    return token;
}

void CapsLockState::removeMonitor(MonitorToken token)
{
    m_local.erase(token);
    m_global.erase(token);
}

void CapsLockState::deliverFlagsChanged(const FlagsChangedEvent& event, Target target)
{
    // A handler may add or remove monitors, so call a snapshot of them.
    const auto& monitors = target == Target::thisApplication ? m_local : m_global;
    std::vector<Handler> handlers;
    handlers.reserve(monitors.size());
    for (const auto& [token, handler] : monitors)
        handlers.push_back(handler);
    for (const Handler& handler : handlers)
        handler(event);
}

} // namespace Platform
