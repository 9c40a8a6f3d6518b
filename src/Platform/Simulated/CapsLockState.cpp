#include "Platform/CapsLockState.h"

#include "Platform/EventSource.h"

namespace Platform {

bool CapsLockState::isOn() const
{
    return (EventSource::flagsState(EventSourceState::hidSystem) & EventFlags::alphaShift) != 0;
}

} // namespace Platform
