#pragma once

#include "Core/Model/ButtonMapping.h"
#include "Platform/InputEvent.h"

// Mappings that show every part of a card, for the pictures of the Buttons page.
namespace ShowcaseMappings {

// Two functions, so the collapsed summary names both.
inline void giveTwoFunctions(ButtonMapping& mapping)
{
    mapping.action = ButtonAction::missionControl;
    mapping.functionSlots = 2;
    mapping.secondaryTrigger1 = ButtonModifierTrigger::option;
    mapping.secondaryAction = ButtonAction::screenshotArea;
}

// Four functions with two shortcut lines, the application and the folder rows, and the fourth
// slot on the second's trigger, so both titles show in red.
inline void giveAllFourFunctions(ButtonMapping& mapping)
{
    using Platform::EventFlags::command;
    using Platform::EventFlags::shift;
    mapping.functionSlots = 4;
    mapping.action = ButtonAction::customShortcut;
    mapping.shortcut = CustomShortcut(40, command | shift, QStringLiteral("\u21E7\u2318K"));
    mapping.shortcutName = QStringLiteral("Command palette");
    mapping.secondaryTrigger1 = ButtonModifierTrigger::shift;
    mapping.secondaryAction = ButtonAction::launchApp;
    mapping.appPath = QStringLiteral("/usr/share/applications/org.gnome.Calculator.desktop");
    mapping.tertiaryTrigger1 = ButtonModifierTrigger::option;
    mapping.tertiaryAction = ButtonAction::customShortcut;
    mapping.tertiaryShortcut = CustomShortcut(6, command, QStringLiteral("\u2318Z"));
    mapping.quaternaryTrigger1 = ButtonModifierTrigger::shift;
    mapping.quaternaryAction = ButtonAction::openFolder;
    mapping.folderPath = QStringLiteral("/home/ana/Documentos/Proyectos de la oficina con un nombre largo");
}

} // namespace ShowcaseMappings
