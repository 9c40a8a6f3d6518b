#include "Platform/AccessibilityTrust.h"

#include "Platform/Simulated/SimulatedPlatform.h"

namespace Platform::AccessibilityTrust {

bool isProcessTrusted() { return Simulation::isTrusted(); }

bool isProcessTrustedWithPrompt()
{
    const bool answer = Simulation::isTrusted();
    if (!answer)
        Simulation::notePromptShown();
    return answer;
}

QString untrustedReason() { return Simulation::isTrusted() ? QString() : Simulation::untrustedReason(); }

bool modifierKeysReadable() { return Simulation::modifierKeysReadable(); }

} // namespace Platform::AccessibilityTrust
