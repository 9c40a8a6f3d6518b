#pragma once

#include <QString>

// Moving one desktop (space) left or right. The user's own hot key is replayed when one is
// set; otherwise a cascade of key sequences at several event-tap levels, a System Events
// script, and finally a keyboard walk through Mission Control. Every step of the cascade is
// posted: nothing can tell whether an earlier one already moved the desktop.
namespace DesktopMover {

// Logs and queues the worker on the user-interactive pool; returns at once. `keyCode` is the
// left (123) or right (124) arrow.
void triggerMoveDesktop(int keyCode);

// The worker itself: blocks the calling thread for its pauses and the script.
void moveDesktop(int keyCode);

// The fixed script that makes System Events type control + the key. Built from the integer
// alone, so nothing from outside can change what it does.
QString desktopMoveScript(int keyCode);

// True when the script ran without error.
bool triggerDesktopMoveViaAppleScript(int keyCode);

} // namespace DesktopMover
