#include "Platform/EventSource.h"

#include "Platform/Linux/Input/Session.h"

namespace Platform {

quint64 EventSource::flagsState(EventSourceState state)
{
    const Input::Session* session = Input::Session::active();
    return session ? session->modifierFlags(state) : 0;
}

// The pointing devices are all the input we see; keyboards are never read for this.
double EventSource::secondsSinceLastEventType(EventSourceState, EventType)
{
    const Input::Session* session = Input::Session::active();
    return session ? session->secondsSinceLastInput() : 0.0;
}

} // namespace Platform
