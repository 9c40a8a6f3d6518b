#pragma once

#include "Platform/InputEvent.h"

#include <functional>
#include <memory>
#include <optional>

namespace Platform {

// An active filter tap inserted at the head of the HID location. The callback runs on the
// main thread (the Qt event loop) for every event whose type is in the mask, and for the two
// tap-disabled notices; it returns the event, edited or not, to pass it on, or none to
// swallow it. Destroying the tap removes it from the session.
class EventTap {
public:
    using Callback = std::function<std::optional<InputEvent>(EventType type, const InputEvent& event)>;

    // None when the session refuses the tap (see SimulatedSession::setTapCreationFails).
    // A new tap starts disabled.
    static std::unique_ptr<EventTap> create(quint64 eventMask, Callback callback);

    ~EventTap();
    EventTap(const EventTap&) = delete;
    EventTap& operator=(const EventTap&) = delete;

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    quint64 eventMask() const { return m_eventMask; }

    // Runs the callback; the session calls this, on the main thread.
    std::optional<InputEvent> deliver(EventType type, const InputEvent& event) const { return m_callback(type, event); }

private:
    EventTap(quint64 eventMask, Callback callback);

    quint64 m_eventMask;
    Callback m_callback;
    bool m_enabled = false;
};

} // namespace Platform
