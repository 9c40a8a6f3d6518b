#pragma once

// Whether the system trusts this process to observe and post input events. Linux has no such
// permission, so the program links the simulated half, which starts out trusted and answers
// from a flag the tests set (SimulatedPlatform.h).
namespace Platform::AccessibilityTrust {

bool isProcessTrusted();

// Asks the system to show its trust prompt when the process is not trusted yet, and answers
// the current trust at once, without waiting for the user.
bool isProcessTrustedWithPrompt();

} // namespace Platform::AccessibilityTrust
