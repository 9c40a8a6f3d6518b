#include "Core/Model/ButtonAction.h"

#include "Utilities/RawValueTable.h"

namespace {

// Written in precomposed form.
constexpr auto actions = makeRawValueTable<ButtonAction>({
    {ButtonAction::none, u"Ninguna"},
    {ButtonAction::back, u"Atrás"},
    {ButtonAction::forward, u"Adelante"},
    {ButtonAction::missionControl, u"Mission Control"},
    {ButtonAction::appExpose, u"App Exposé"},
    {ButtonAction::launchpad, u"Launchpad"},
    {ButtonAction::openFolder, u"Abrir carpeta"},
    {ButtonAction::showDesktop, u"Mostrar Escritorio"},
    {ButtonAction::moveDesktopLeft, u"Mover escritorio izquierda"},
    {ButtonAction::moveDesktopRight, u"Mover escritorio derecha"},
    {ButtonAction::copy, u"Copiar"},
    {ButtonAction::paste, u"Pegar"},
    {ButtonAction::cut, u"Cortar"},
    {ButtonAction::undo, u"Deshacer"},
    {ButtonAction::screenshotArea, u"Captura de Área"},
    {ButtonAction::screenshotFull, u"Captura Completa"},
    {ButtonAction::volumeUp, u"Volumen +"},
    {ButtonAction::volumeDown, u"Volumen -"},
    {ButtonAction::mute, u"Silencio"},
    {ButtonAction::playPause, u"Play/Pause"},
    {ButtonAction::openExplorer, u"Open Explorer"},
    {ButtonAction::newNote, u"New Note"},
    {ButtonAction::emojiPanel, u"Emoji"},
    {ButtonAction::dictation, u"Iniciar dictado"},
    {ButtonAction::exploreAI, u"Explore AI"},
    {ButtonAction::screenshotTool, u"Screenshot"},
    {ButtonAction::lockWorkstation, u"Lock Workstation"},
    {ButtonAction::smartButton, u"Smart Button"},
    {ButtonAction::leftClick, u"Click Izquierdo"},
    {ButtonAction::rightClick, u"Click Derecho"},
    {ButtonAction::middleClick, u"Click Medio"},
    {ButtonAction::customShortcut, u"Atajo Personalizado"},
    {ButtonAction::launchApp, u"Abrir Aplicación"},
});
static_assert(actions.size() == ButtonActions::caseCount);

constexpr auto triggers = makeRawValueTable<ButtonModifierTrigger>({
    {ButtonModifierTrigger::none, u"Ninguno"},
    {ButtonModifierTrigger::shift, u"Shift"},
    {ButtonModifierTrigger::option, u"Option"},
    {ButtonModifierTrigger::control, u"Control"},
    {ButtonModifierTrigger::command, u"Command"},
    {ButtonModifierTrigger::function, u"Fn"},
});
static_assert(triggers.size() == ButtonModifierTriggers::caseCount);

} // namespace

namespace ButtonActions {

const std::array<ButtonAction, caseCount>& allCases() { return actions.allCases(); }

QString rawValue(ButtonAction action) { return actions.text(action); }

std::optional<ButtonAction> fromRawValue(const QString& text) { return actions.fromRawValue(text); }

} // namespace ButtonActions

namespace ButtonModifierTriggers {

const std::array<ButtonModifierTrigger, caseCount>& allCases() { return triggers.allCases(); }

QString rawValue(ButtonModifierTrigger trigger) { return triggers.text(trigger); }

std::optional<ButtonModifierTrigger> fromRawValue(const QString& text) { return triggers.fromRawValue(text); }

QString displayName(ButtonModifierTrigger trigger)
{
    const QString raw = rawValue(trigger);
    return raw == QLatin1String("Option") ? QStringLiteral("Alt") : raw;
}

} // namespace ButtonModifierTriggers
