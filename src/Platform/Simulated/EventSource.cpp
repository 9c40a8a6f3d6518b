#include "Platform/EventSource.h"

#include "Platform/Simulated/SimulatedSession.h"

namespace Platform {

quint64 EventSource::flagsState(EventSourceState state)
{
    return SimulatedSession::shared().modifierFlags(state);
}

double EventSource::secondsSinceLastEventType(EventSourceState, EventType type)
{
    return SimulatedSession::shared().secondsSinceLastEvent(type);
}

} // namespace Platform
