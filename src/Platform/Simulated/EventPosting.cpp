#include "Platform/EventPosting.h"

#include "Platform/Simulated/SimulatedSession.h"

namespace Platform::EventPosting {

bool post(EventTapLocation location, const InputEvent& event)
{
    return SimulatedSession::shared().post(location, event);
}

// The simulated pointer goes wherever it is sent, so a nudge is the move itself.
bool postNudge(const InputEvent& move, QPointF)
{
    return SimulatedSession::shared().post(EventTapLocation::hid, move);
}

} // namespace Platform::EventPosting
