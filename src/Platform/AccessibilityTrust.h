#pragma once

#include <QString>

// Whether the system trusts this process to observe and post input events. On Linux that is
// access to real input: uinput opens for writing and some pointing device for reading (the
// udev rule in data/udev grants both). The simulated half starts out trusted and answers from
// a flag the tests set (SimulatedPlatform.h).
namespace Platform::AccessibilityTrust {

bool isProcessTrusted();

// Asks the system to show its trust prompt when the process is not trusted yet, and answers
// the current trust at once, without waiting for the user.
bool isProcessTrustedWithPrompt();

// While the process is not trusted: which check failed and what grants the trust, as a line
// for the log. Empty when it is trusted or the system gives no reason.
QString untrustedReason();

// Whether the modifier keys held can be known, so that a modifier-selected function slot can
// fire. Not in a Wayland session whose keyboards this user may not read: there the desktop tells
// a client the keys only over its own windows, and the opt-in keyboard rule is what grants them.
bool modifierKeysReadable();

} // namespace Platform::AccessibilityTrust
