#pragma once

#include "Platform/InputEvent.h"

#include <QPointF>

namespace Platform {

// The three points of the event stream where a program may post.
enum class EventTapLocation : int { hid = 0, session = 1, annotatedSession = 2 };

namespace EventPosting {

// Posts a synthetic event; callable from any thread. A post at the HID location passes the
// HID taps later, queued to the main thread (never from inside a running tap callback);
// posts at the session levels go straight to the system and no HID tap sees them. False when
// the event could not be posted at all (no input session, no virtual device).
bool post(EventTapLocation location, const InputEvent& event);

// Keep-awake's pointer nudge, and its way back: `move`, a mouse-moved event at the place the
// pointer goes to, posted at the HID location as a move from `from`, so that the way back is
// exactly the way there reversed, whatever the system says of the pointer meanwhile. Both in
// event coordinates. False when it could not be posted.
bool postNudge(const InputEvent& move, QPointF from);

} // namespace EventPosting
} // namespace Platform
