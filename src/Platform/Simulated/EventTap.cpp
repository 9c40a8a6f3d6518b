#include "Platform/EventTap.h"

#include "Platform/Simulated/SimulatedSession.h"

namespace Platform {

std::unique_ptr<EventTap> EventTap::create(quint64 eventMask, Callback callback)
{
    SimulatedSession& session = SimulatedSession::shared();
    if (session.tapCreationFails() || !callback)
        return nullptr;
    std::unique_ptr<EventTap> tap(new EventTap(eventMask, std::move(callback)));
    session.addTap(tap.get());
    return tap;
}

EventTap::EventTap(quint64 eventMask, Callback callback) : m_eventMask(eventMask), m_callback(std::move(callback)) {}

EventTap::~EventTap()
{
    SimulatedSession::shared().removeTap(this);
}

void EventTap::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

} // namespace Platform
