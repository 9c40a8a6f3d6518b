#include "Platform/InputEvent.h"

#include "Platform/Simulated/SimulatedSession.h"

namespace Platform {

std::optional<InputEvent> InputEvent::made(const InputEvent& wouldBe)
{
    if (SimulatedSession::shared().eventCreationFails(wouldBe))
        return std::nullopt;
    return wouldBe;
}

} // namespace Platform
