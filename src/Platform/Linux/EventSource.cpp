#include "Platform/EventSource.h"

#include "Platform/Linux/Input/InputSession.h"

namespace Platform {

quint64 EventSource::flagsState(EventSourceState state)
{
    Input::InputSession* session = Input::InputSession::current();
    return session ? session->modifierFlags(state) : 0;
}

// The pointing devices are all the input we see; keyboards are never read for this.
double EventSource::secondsSinceLastEventType(EventSourceState, EventType)
{
    Input::InputSession* session = Input::InputSession::current();
    return session ? session->secondsSinceLastInput() : 0.0;
}

} // namespace Platform
