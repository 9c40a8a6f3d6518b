#include "Platform/AccessibilityTrust.h"

#include <atomic>

namespace Platform::AccessibilityTrust {
namespace {

std::atomic<bool> trusted{true};
std::atomic<bool> promptWasShown{false};

} // namespace

bool isProcessTrusted() { return trusted.load(); }

bool isProcessTrustedWithPrompt()
{
    const bool answer = trusted.load();
    if (!answer)
        promptWasShown.store(true);
    return answer;
}

namespace Simulation {

void setTrusted(bool value) { trusted.store(value); }
bool promptShown() { return promptWasShown.load(); }
void setPromptShown(bool shown) { promptWasShown.store(shown); }

void reset()
{
    trusted.store(true);
    promptWasShown.store(false);
}

} // namespace Simulation
} // namespace Platform::AccessibilityTrust
