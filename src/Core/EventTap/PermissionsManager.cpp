#include "Core/EventTap/PermissionsManager.h"

#include "Platform/AccessibilityTrust.h"
#include "Platform/ScriptRunner.h"
#include "Platform/Workspace.h"
#include "Utilities/Logger.h"

PermissionsManager::PermissionsManager(QObject* parent) : QObject(parent) { refresh(); }

QUrl PermissionsManager::accessibilityPrefsURL()
{
    return QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"));
}

QUrl PermissionsManager::automationPrefsURL()
{
    return QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"));
}

void PermissionsManager::refresh()
{
    const bool granted = Platform::AccessibilityTrust::isProcessTrusted();
    m_modifierKeysReadable = Platform::AccessibilityTrust::modifierKeysReadable();
    setAccessibilityGranted(granted);
    if (m_lastLoggedAccessibilityGranted != granted) {
        AppLogger.info(granted ? QStringLiteral("Accesibilidad: concedida ✅") : QStringLiteral("Accesibilidad: denegada ❌"));
        // A denial says once why, and what grants the trust, where the system tells.
        if (!granted) {
            const QString why = Platform::AccessibilityTrust::untrustedReason();
            if (!why.isEmpty())
                AppLogger.warning(why);
        }
        m_lastLoggedAccessibilityGranted = granted;
    }
}

void PermissionsManager::requestIfNeeded()
{
    setAccessibilityGranted(Platform::AccessibilityTrust::isProcessTrustedWithPrompt());
    AppLogger.info(QStringLiteral("Permiso solicitado. Resultado: ")
                   + (m_accessibilityGranted ? QStringLiteral("true") : QStringLiteral("false")));
}

void PermissionsManager::requestAutomationPermissionIfNeeded()
{
    const auto result = Platform::ScriptRunner::run(
        QStringLiteral("tell application \"System Events\" to get name of first process"));
    switch (result.outcome) {
    case Platform::ScriptRunner::Result::Outcome::notCompiled:
        return;
    case Platform::ScriptRunner::Result::Outcome::failed:
        AppLogger.warning(QStringLiteral("Automatización no concedida todavía: ") + result.errorDescription);
        return;
    case Platform::ScriptRunner::Result::Outcome::succeeded:
        AppLogger.info(QStringLiteral("Automatización con System Events disponible ✅"));
        return;
    }
}

void PermissionsManager::openAccessibilitySettings()
{
    Platform::Workspace::openURL(accessibilityPrefsURL());
    AppLogger.info(QStringLiteral("Abriendo panel de Accesibilidad en Preferencias del Sistema"));
}

void PermissionsManager::openAutomationSettings()
{
    Platform::Workspace::openURL(automationPrefsURL());
    AppLogger.info(QStringLiteral("Abriendo panel de Automatización en Preferencias del Sistema"));
}

void PermissionsManager::setAccessibilityGranted(bool granted)
{
    m_accessibilityGranted = granted;
    Q_EMIT accessibilityGrantedChanged(granted);
}
