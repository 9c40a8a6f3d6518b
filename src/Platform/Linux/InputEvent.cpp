#include "Platform/InputEvent.h"

namespace Platform {

// Making a value cannot fail here.
std::optional<InputEvent> InputEvent::made(const InputEvent& wouldBe)
{
    return wouldBe;
}

} // namespace Platform
