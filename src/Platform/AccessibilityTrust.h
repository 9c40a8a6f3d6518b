#pragma once

// Whether the system trusts this process to observe and post input events. The simulated
// session answers from a flag the tests set; Linux has no such permission, so the process
// starts out trusted.
namespace Platform::AccessibilityTrust {

bool isProcessTrusted();

// Asks the system to show its trust prompt when the process is not trusted yet, and answers
// the current trust at once, without waiting for the user.
bool isProcessTrustedWithPrompt();

// Inspection API of the simulated session. Main thread.
namespace Simulation {
void setTrusted(bool trusted);
// Whether the trust prompt has been shown since the flag was last cleared.
bool promptShown();
void setPromptShown(bool shown);
// Trusted, no prompt shown.
void reset();
} // namespace Simulation

} // namespace Platform::AccessibilityTrust
