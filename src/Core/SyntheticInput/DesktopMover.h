#pragma once

// Moving one desktop (space) left or right. The user's own hot key is replayed when one is
// set; otherwise a cascade of key sequences at several event-tap levels, a System Events
// script, and finally a keyboard walk through Mission Control. Every step of the cascade is
// posted: nothing can tell whether an earlier one already moved the desktop.
namespace DesktopMover {

// Logs and queues the worker on the user-interactive pool; returns at once. `keyCode` is the
// left (123) or right (124) arrow. The worker blocks its own thread for the pauses and the
// script.
void triggerMoveDesktop(int keyCode);

} // namespace DesktopMover
