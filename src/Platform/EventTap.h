#pragma once

#include "Platform/InputEvent.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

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

    // What the tap does to the line deltas (axis 1, axis 2) of a scroll step it passes on, without
    // the rest of its work: no hook is asked and nothing is recorded. A session whose wheels send
    // steps finer than lines scales those steps by it. None: lines pass as they come.
    using ScrollRewrite = std::function<std::pair<qint64, qint64>(qint64 axis1, qint64 axis2)>;
    void setScrollRewrite(ScrollRewrite rewrite) { m_scrollRewrite = std::move(rewrite); }
    const ScrollRewrite& scrollRewrite() const { return m_scrollRewrite; }

    // Runs the callback; the session calls this, on the main thread.
    std::optional<InputEvent> deliver(EventType type, const InputEvent& event) const { return m_callback(type, event); }

private:
    EventTap(quint64 eventMask, Callback callback);

    quint64 m_eventMask;
    Callback m_callback;
    ScrollRewrite m_scrollRewrite;
    bool m_enabled = false;
};

} // namespace Platform
