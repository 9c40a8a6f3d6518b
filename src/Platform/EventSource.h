#pragma once

#include "Platform/InputEvent.h"

namespace Platform {

// A source of synthetic events with one of the session's two state tables: the HID system
// state (what the hardware reports) or the combined session state (hardware and posts).
class EventSource {
public:
    explicit EventSource(EventSourceState state) : m_state(state) {}

    EventSourceState state() const { return m_state; }

    // Modifier flags currently held according to that state table. Any thread.
    static quint64 flagsState(EventSourceState state);
    // Seconds since the last event of `type` according to that state table. Any thread.
    static double secondsSinceLastEventType(EventSourceState state, EventType type);

private:
    EventSourceState m_state;
};

} // namespace Platform
