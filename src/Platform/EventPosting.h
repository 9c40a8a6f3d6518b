#pragma once

#include "Platform/InputEvent.h"

namespace Platform {

// The three points of the event stream where a program may post.
enum class EventTapLocation : int { hid = 0, session = 1, annotatedSession = 2 };

namespace EventPosting {

// Posts a synthetic event; callable from any thread. A post at the HID location passes the
// HID taps later, queued to the main thread (never from inside a running tap callback);
// posts at the session levels go straight to the system and no HID tap sees them.
void post(EventTapLocation location, const InputEvent& event);

} // namespace EventPosting
} // namespace Platform
