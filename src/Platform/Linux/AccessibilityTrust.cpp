#include "Platform/AccessibilityTrust.h"

#include "Platform/Linux/Input/InputSession.h"

namespace Platform::AccessibilityTrust {

bool isProcessTrusted()
{
    return Input::InputSession::checkTrust(nullptr);
}

// There is no prompt to show: the warning at the first denial says what is missing, and the
// settings action shows how to install the rule that grants it.
bool isProcessTrustedWithPrompt()
{
    return Input::InputSession::checkTrust(nullptr);
}

QString untrustedReason()
{
    QString why;
    return Input::InputSession::checkTrust(&why) ? QString() : why;
}

} // namespace Platform::AccessibilityTrust
