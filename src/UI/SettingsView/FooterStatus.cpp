#include "UI/SettingsView/FooterStatus.h"

namespace FooterStatus {

QString accessibilityText(bool granted, bool english)
{
    if (granted)
        return english ? QStringLiteral("✅ Accessibility granted") : QStringLiteral("✅ Accesibilidad concedida");
    // The warning sign carries its emoji presentation selector.
    return english ? QStringLiteral("⚠️ Accessibility required") : QStringLiteral("⚠️ Requiere Accesibilidad");
}

} // namespace FooterStatus
