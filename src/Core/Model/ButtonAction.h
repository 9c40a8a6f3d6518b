#pragma once

#include <QString>

#include <array>
#include <optional>

// What a function slot does when it fires. The raw texts are the stored form in profiles and
// backups and are matched letter for letter, so they must never change.
enum class ButtonAction {
    none,
    back,
    forward,
    missionControl,
    appExpose,
    launchpad,
    openFolder,
    showDesktop,
    moveDesktopLeft,
    moveDesktopRight,
    copy,
    paste,
    cut,
    undo,
    screenshotArea,
    screenshotFull,
    volumeUp,
    volumeDown,
    mute,
    playPause,
    openExplorer,
    newNote,
    emojiPanel,
    dictation,
    exploreAI,
    screenshotTool,
    lockWorkstation,
    smartButton,
    leftClick,
    rightClick,
    middleClick,
    customShortcut,
    launchApp,
};

// The modifier key a slot requires; `none` means no requirement.
enum class ButtonModifierTrigger {
    none,
    shift,
    option,
    control,
    command,
    function,
};

namespace ButtonActions {
constexpr std::size_t caseCount = 33;
// Declaration order, `none` first and `launchApp` last; the pickers list actions in this order.
const std::array<ButtonAction, caseCount>& allCases();
// The stored text, such as "Ninguna" or "Abrir Aplicación". Doubles as the action's id.
QString rawValue(ButtonAction action);
// Exact match against the raw texts: no trimming, no case folding, no other Unicode forms.
std::optional<ButtonAction> fromRawValue(const QString& text);
} // namespace ButtonActions

namespace ButtonModifierTriggers {
constexpr std::size_t caseCount = 6;
const std::array<ButtonModifierTrigger, caseCount>& allCases();
// "Ninguno", "Shift", "Option", "Control", "Command", "Fn".
QString rawValue(ButtonModifierTrigger trigger);
std::optional<ButtonModifierTrigger> fromRawValue(const QString& text);
// The picker label: "Alt" for option, otherwise the raw text.
QString displayName(ButtonModifierTrigger trigger);
} // namespace ButtonModifierTriggers
