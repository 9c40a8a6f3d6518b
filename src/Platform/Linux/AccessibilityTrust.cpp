#include "Platform/AccessibilityTrust.h"

#include "Platform/Linux/Input/Session.h"
#include "Platform/Linux/Input/TrustCheck.h"

namespace Platform::AccessibilityTrust {
namespace {

// The session knows what it holds; a process without one looks at the system's nodes itself.
bool check(QString* why)
{
    if (Input::Session* session = Input::Session::active())
        return session->isTrusted(why);
    return Input::TrustCheck::checkSystem(why);
}

} // namespace

bool isProcessTrusted()
{
    return check(nullptr);
}

// There is no prompt to show: the warning at the first denial says what is missing, and the
// settings action shows how to install the rule that grants it.
bool isProcessTrustedWithPrompt()
{
    return check(nullptr);
}

QString untrustedReason()
{
    QString why;
    return check(&why) ? QString() : why;
}

bool modifierKeysReadable()
{
    const Input::Session* session = Input::Session::active();
    return !session || session->modifierKeysReadable();
}

} // namespace Platform::AccessibilityTrust
