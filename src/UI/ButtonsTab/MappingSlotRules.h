#pragma once

#include "Core/Model/ButtonMapping.h"
#include "Core/Model/FunctionSlot.h"

#include <array>
#include <optional>

// The editing rules of a mapping card's function slots, as pure functions of the mapping: the
// duplicate rule that reddens a title, the muting rule, the handlers the shown rows run when
// one of their fields changes, and the main row's clear and the extra rows' removals.
namespace MappingSlotRules {

inline constexpr std::array<FunctionSlot, 4> kSlots{FunctionSlot::primary, FunctionSlot::secondary,
                                                    FunctionSlot::tertiary, FunctionSlot::quaternary};

// What a slot row shows of its slot: the two triggers and the action.
struct SlotFields {
    ButtonModifierTrigger trigger1 = ButtonModifierTrigger::none;
    ButtonModifierTrigger trigger2 = ButtonModifierTrigger::none;
    ButtonAction action = ButtonAction::none;

    bool operator==(const SlotFields& other) const = default;
};
SlotFields slotFields(const ButtonMapping& mapping, FunctionSlot slot);
void setTrigger(ButtonMapping& mapping, FunctionSlot slot, int which, ButtonModifierTrigger trigger);
void setAction(ButtonMapping& mapping, FunctionSlot slot, ButtonAction action);
CustomShortcut& shortcut(ButtonMapping& mapping, FunctionSlot slot);
QString& shortcutName(ButtonMapping& mapping, FunctionSlot slot);
const QString& shortcutName(const ButtonMapping& mapping, FunctionSlot slot);

// A slot with an action whose unordered pair of triggers another slot with an action repeats,
// all four slots counted whatever the slot count. Out-of-range slot numbers are never one.
bool hasDuplicateFunction(const ButtonMapping& mapping, int slot);
// An extra slot whose two triggers are both none; the main slot is never muted.
bool isMuted(const ButtonMapping& mapping, FunctionSlot slot);

// Whether each slot's row is shown: the card is expanded and the slot count reaches it.
bool isRowShown(const ButtonMapping& mapping, bool expanded, FunctionSlot slot);

// What each row showed last, none for a hidden row. A row compares its fields with these to
// know which of them changed.
using ShownRows = std::array<std::optional<SlotFields>, 4>;
ShownRows shownRows(const ButtonMapping& mapping, bool expanded);

// Runs, for each shown row, the handlers of the fields that differ from what the row last
// showed, and again for what those handlers changed, until nothing changes; updates `shown`
// to what the rows now show. A row shown for the first time runs nothing; a hidden row
// runs nothing and forgets what it showed. Returns false when the rounds ran out first.
bool runSlotHandlers(ButtonMapping& mapping, bool expanded, ShownRows& shown);
// Takes the shown rows' triggers as seen without running their handlers: a removal moves
// triggers up, and that is no change a user made in the row.
void acknowledgeTriggers(const ButtonMapping& mapping, ShownRows& shown);

// The main row's clear: no action, no shortcut, and no application unless another slot still
// opens one. The shortcut's name, the folder and the other slots stay.
void clearMainAction(ButtonMapping& mapping);
// The removal of an extra slot (1 to 3): the later slots move up, the last used position is
// emptied, the count drops by one. Shortcut names stay at their positions; the main slot and
// the unused third trigger are never touched.
void removeFunction(ButtonMapping& mapping, FunctionSlot slot);
// The check a card makes each time it appears: the second slot never keeps the main action,
// unless both are the custom shortcut. True when it changed the mapping.
bool repairOnAppear(ButtonMapping& mapping);

} // namespace MappingSlotRules
