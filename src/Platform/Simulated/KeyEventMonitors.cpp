#include "Platform/KeyEventMonitors.h"

#include "Platform/EventSource.h"
#include "Platform/Simulated/SimulatedPlatform.h"

namespace Platform {

// The simulated desktop grants global monitors (until a test refuses them) and feeds them the
// session's "other application" events.
struct KeyEventMonitors::Global {
    quint64 receiver = 0;
};

void KeyEventMonitors::startGlobal()
{
    m_global = new Global;
    m_global->receiver = SimulatedKeyEvents::addReceiver(
        {[this](const KeyEvent& event) { deliverGlobalKeyDown(event); },
         [this](const FlagsChangedEvent& event) { deliverGlobalFlagsChanged(event); }});
}

void KeyEventMonitors::stopGlobal()
{
    SimulatedKeyEvents::removeReceiver(m_global->receiver);
    delete m_global;
    m_global = nullptr;
}

bool KeyEventMonitors::globalMonitorsAvailable() const { return SimulatedKeyEvents::globalMonitorsAvailable(); }

bool KeyEventMonitors::isCapsLockOn() const
{
    return (EventSource::flagsState(EventSourceState::hidSystem) & EventFlags::alphaShift) != 0;
}

quint64 KeyEventMonitors::currentModifierFlags() const
{
    constexpr quint64 reported = EventFlags::alphaShift | EventFlags::shift | EventFlags::control | EventFlags::option
                                 | EventFlags::command;
    return EventSource::flagsState(EventSourceState::hidSystem) & reported;
}

} // namespace Platform
