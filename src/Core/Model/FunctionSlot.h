#pragma once

#include "Core/Model/ButtonMapping.h"

#include <utility>

// The four function slots of a mapping, numbered 0 to 3. A slot is in use when the
// mapping's `functionSlots` is greater than its number.
enum class FunctionSlot { primary = 0, secondary = 1, tertiary = 2, quaternary = 3 };

// What resolution answers: the action and the slot it came from.
struct ResolvedFunction {
    ButtonAction action = ButtonAction::none;
    FunctionSlot slot = FunctionSlot::primary;

    bool operator==(const ResolvedFunction& other) const = default;
};

// The mapping fields that belong to each slot.
namespace FunctionSlots {

inline bool isInUse(const ButtonMapping& mapping, FunctionSlot slot)
{
    return mapping.functionSlots > static_cast<qint64>(slot);
}

inline ButtonAction action(const ButtonMapping& mapping, FunctionSlot slot)
{
    switch (slot) {
    case FunctionSlot::primary: return mapping.action;
    case FunctionSlot::secondary: return mapping.secondaryAction;
    case FunctionSlot::tertiary: return mapping.tertiaryAction;
    case FunctionSlot::quaternary: return mapping.quaternaryAction;
    }
    return ButtonAction::none;
}

// The two triggers resolution consults; the secondary slot's third trigger is never one.
inline std::pair<ButtonModifierTrigger, ButtonModifierTrigger> triggers(const ButtonMapping& mapping, FunctionSlot slot)
{
    switch (slot) {
    case FunctionSlot::primary: return {mapping.primaryTrigger1, mapping.primaryTrigger2};
    case FunctionSlot::secondary: return {mapping.secondaryTrigger1, mapping.secondaryTrigger2};
    case FunctionSlot::tertiary: return {mapping.tertiaryTrigger1, mapping.tertiaryTrigger2};
    case FunctionSlot::quaternary: return {mapping.quaternaryTrigger1, mapping.quaternaryTrigger2};
    }
    return {ButtonModifierTrigger::none, ButtonModifierTrigger::none};
}

// The keystroke the custom-shortcut action of this slot posts.
inline const CustomShortcut& shortcut(const ButtonMapping& mapping, FunctionSlot slot)
{
    switch (slot) {
    case FunctionSlot::primary: return mapping.shortcut;
    case FunctionSlot::secondary: return mapping.secondaryShortcut;
    case FunctionSlot::tertiary: return mapping.tertiaryShortcut;
    case FunctionSlot::quaternary: return mapping.quaternaryShortcut;
    }
    return mapping.shortcut;
}

} // namespace FunctionSlots
