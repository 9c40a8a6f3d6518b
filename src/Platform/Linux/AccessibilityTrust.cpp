#include "Platform/AccessibilityTrust.h"

#include "Platform/Linux/Input/InputSession.h"
#include "Utilities/Logger.h"

namespace Platform::AccessibilityTrust {

bool isProcessTrusted()
{
    return Input::InputSession::checkTrust(nullptr);
}

// There is no prompt to show: the warning says what is missing, and the settings action
// shows how to install the rule that grants it.
bool isProcessTrustedWithPrompt()
{
    QString why;
    const bool trusted = Input::InputSession::checkTrust(&why);
    if (!trusted)
        AppLogger.warning(QStringLiteral("Sin acceso a la entrada: ") + why
                          + QStringLiteral(". No se reasigna nada hasta instalar la regla udev (ver README)."));
    return trusted;
}

} // namespace Platform::AccessibilityTrust
