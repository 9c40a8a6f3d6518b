#include "Platform/EventPosting.h"

#include "Platform/Simulated/SimulatedSession.h"

namespace Platform::EventPosting {

void post(EventTapLocation location, const InputEvent& event)
{
    SimulatedSession::shared().post(location, event);
}

} // namespace Platform::EventPosting
