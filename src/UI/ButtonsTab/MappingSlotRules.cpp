#include "UI/ButtonsTab/MappingSlotRules.h"


#include <utility>

namespace MappingSlotRules {
namespace {

// Enough for the longest chain of handlers (a trigger mutes, the action handler then finds
// nothing); a mapping that keeps changing past it stops here.
constexpr int kMaximumRounds = 8;

bool sameAsMain(const ButtonMapping& mapping)
{
    return mapping.secondaryAction == mapping.action && mapping.action != ButtonAction::customShortcut;
}

void triggerChanged(ButtonMapping& mapping, FunctionSlot slot)
{
    if (slot == FunctionSlot::primary)
        return;
    if (slot == FunctionSlot::secondary)
        mapping.secondaryTrigger3 = ButtonModifierTrigger::none;
    if (isMuted(mapping, slot))
        setAction(mapping, slot, ButtonAction::none);
}

// Only the second slot is kept apart from the main action.
void actionChanged(ButtonMapping& mapping, FunctionSlot slot)
{
    if ((slot == FunctionSlot::primary || slot == FunctionSlot::secondary) && sameAsMain(mapping))
        mapping.secondaryAction = ButtonAction::none;
}

void clearSlot(ButtonMapping& mapping, FunctionSlot slot)
{
    setTrigger(mapping, slot, 1, ButtonModifierTrigger::none);
    setTrigger(mapping, slot, 2, ButtonModifierTrigger::none);
    setAction(mapping, slot, ButtonAction::none);
    shortcut(mapping, slot) = CustomShortcut();
}

void moveUp(ButtonMapping& mapping, FunctionSlot from, FunctionSlot to)
{
    const SlotFields fields = slotFields(mapping, from);
    setTrigger(mapping, to, 1, fields.trigger1);
    setTrigger(mapping, to, 2, fields.trigger2);
    setAction(mapping, to, fields.action);
    shortcut(mapping, to) = FunctionSlots::shortcut(mapping, from);
}

std::pair<QString, QString> sortedPair(const SlotFields& fields)
{
    QString a = ButtonModifierTriggers::rawValue(fields.trigger1);
    QString b = ButtonModifierTriggers::rawValue(fields.trigger2);
    if (b < a)
        std::swap(a, b);
    return {a, b};
}

} // namespace

SlotFields slotFields(const ButtonMapping& mapping, FunctionSlot slot)
{
    const auto [first, second] = FunctionSlots::triggers(mapping, slot);
    return {first, second, FunctionSlots::action(mapping, slot)};
}

void setTrigger(ButtonMapping& mapping, FunctionSlot slot, int which, ButtonModifierTrigger trigger)
{
    const bool first = which == 1;
    switch (slot) {
    case FunctionSlot::primary: (first ? mapping.primaryTrigger1 : mapping.primaryTrigger2) = trigger; break;
    case FunctionSlot::secondary: (first ? mapping.secondaryTrigger1 : mapping.secondaryTrigger2) = trigger; break;
    case FunctionSlot::tertiary: (first ? mapping.tertiaryTrigger1 : mapping.tertiaryTrigger2) = trigger; break;
    case FunctionSlot::quaternary: (first ? mapping.quaternaryTrigger1 : mapping.quaternaryTrigger2) = trigger; break;
    }
}

void setAction(ButtonMapping& mapping, FunctionSlot slot, ButtonAction action)
{
    switch (slot) {
    case FunctionSlot::primary: mapping.action = action; break;
    case FunctionSlot::secondary: mapping.secondaryAction = action; break;
    case FunctionSlot::tertiary: mapping.tertiaryAction = action; break;
    case FunctionSlot::quaternary: mapping.quaternaryAction = action; break;
    }
}

CustomShortcut& shortcut(ButtonMapping& mapping, FunctionSlot slot)
{
    switch (slot) {
    case FunctionSlot::primary: return mapping.shortcut;
    case FunctionSlot::secondary: return mapping.secondaryShortcut;
    case FunctionSlot::tertiary: return mapping.tertiaryShortcut;
    case FunctionSlot::quaternary: return mapping.quaternaryShortcut;
    }
    return mapping.shortcut;
}

QString& shortcutName(ButtonMapping& mapping, FunctionSlot slot)
{
    switch (slot) {
    case FunctionSlot::primary: return mapping.shortcutName;
    case FunctionSlot::secondary: return mapping.secondaryShortcutName;
    case FunctionSlot::tertiary: return mapping.tertiaryShortcutName;
    case FunctionSlot::quaternary: return mapping.quaternaryShortcutName;
    }
    return mapping.shortcutName;
}

const QString& shortcutName(const ButtonMapping& mapping, FunctionSlot slot)
{
    switch (slot) {
    case FunctionSlot::primary: return mapping.shortcutName;
    case FunctionSlot::secondary: return mapping.secondaryShortcutName;
    case FunctionSlot::tertiary: return mapping.tertiaryShortcutName;
    case FunctionSlot::quaternary: return mapping.quaternaryShortcutName;
    }
    return mapping.shortcutName;
}

bool hasDuplicateFunction(const ButtonMapping& mapping, int slot)
{
    if (slot < 0 || slot > 3)
        return false;
    const SlotFields own = slotFields(mapping, kSlots[slot]);
    if (own.action == ButtonAction::none)
        return false;
    const auto pair = sortedPair(own);
    for (int other = 0; other < 4; ++other) {
        if (other == slot)
            continue;
        const SlotFields fields = slotFields(mapping, kSlots[other]);
        if (fields.action != ButtonAction::none && sortedPair(fields) == pair)
            return true;
    }
    return false;
}

bool isMuted(const ButtonMapping& mapping, FunctionSlot slot)
{
    if (slot == FunctionSlot::primary)
        return false;
    const auto [first, second] = FunctionSlots::triggers(mapping, slot);
    return first == ButtonModifierTrigger::none && second == ButtonModifierTrigger::none;
}

bool isRowShown(const ButtonMapping& mapping, bool expanded, FunctionSlot slot)
{
    return expanded && (slot == FunctionSlot::primary || FunctionSlots::isInUse(mapping, slot));
}

ShownRows shownRows(const ButtonMapping& mapping, bool expanded)
{
    ShownRows rows;
    for (FunctionSlot slot : kSlots) {
        if (isRowShown(mapping, expanded, slot))
            rows[static_cast<int>(slot)] = slotFields(mapping, slot);
    }
    return rows;
}

bool runSlotHandlers(ButtonMapping& mapping, bool expanded, ShownRows& shown)
{
    for (int round = 0; round < kMaximumRounds; ++round) {
        bool changed = false;
        for (FunctionSlot slot : kSlots) {
            std::optional<SlotFields>& last = shown[static_cast<int>(slot)];
            if (!isRowShown(mapping, expanded, slot)) {
                last.reset();
                continue;
            }
            const SlotFields now = slotFields(mapping, slot);
            if (!last) {
                last = now;
                continue;
            }
            const SlotFields before = *last;
            last = now;
            if (now.trigger1 != before.trigger1 || now.trigger2 != before.trigger2) {
                triggerChanged(mapping, slot);
                changed = true;
            }
            if (now.action != before.action) {
                actionChanged(mapping, slot);
                changed = true;
            }
        }
        if (!changed)
            return true;
    }
    return false;
}

void acknowledgeTriggers(const ButtonMapping& mapping, ShownRows& shown)
{
    for (FunctionSlot slot : kSlots) {
        std::optional<SlotFields>& last = shown[static_cast<int>(slot)];
        if (!last)
            continue;
        const SlotFields now = slotFields(mapping, slot);
        last->trigger1 = now.trigger1;
        last->trigger2 = now.trigger2;
    }
}

void clearMainAction(ButtonMapping& mapping)
{
    mapping.action = ButtonAction::none;
    mapping.shortcut = CustomShortcut();
    const bool anotherOpensAnApplication = mapping.secondaryAction == ButtonAction::launchApp
        || mapping.tertiaryAction == ButtonAction::launchApp || mapping.quaternaryAction == ButtonAction::launchApp;
    if (!anotherOpensAnApplication)
        mapping.appPath.clear();
}

void removeFunction(ButtonMapping& mapping, FunctionSlot slot)
{
    switch (slot) {
    case FunctionSlot::primary:
        return;
    case FunctionSlot::secondary:
        if (mapping.functionSlots > 3) {
            moveUp(mapping, FunctionSlot::tertiary, FunctionSlot::secondary);
            moveUp(mapping, FunctionSlot::quaternary, FunctionSlot::tertiary);
            clearSlot(mapping, FunctionSlot::quaternary);
            mapping.functionSlots = 3;
        } else if (mapping.functionSlots == 3) {
            moveUp(mapping, FunctionSlot::tertiary, FunctionSlot::secondary);
            clearSlot(mapping, FunctionSlot::tertiary);
            mapping.functionSlots = 2;
        } else {
            clearSlot(mapping, FunctionSlot::secondary);
            mapping.functionSlots = 1;
        }
        return;
    case FunctionSlot::tertiary:
        if (mapping.functionSlots > 3) {
            moveUp(mapping, FunctionSlot::quaternary, FunctionSlot::tertiary);
            clearSlot(mapping, FunctionSlot::quaternary);
            mapping.functionSlots = 3;
        } else {
            clearSlot(mapping, FunctionSlot::tertiary);
            mapping.functionSlots = 2;
        }
        return;
    case FunctionSlot::quaternary:
        clearSlot(mapping, FunctionSlot::quaternary);
        mapping.functionSlots = 3;
        return;
    }
}

bool repairOnAppear(ButtonMapping& mapping)
{
    if (mapping.secondaryAction == ButtonAction::none || !sameAsMain(mapping))
        return false;
    mapping.secondaryAction = ButtonAction::none;
    return true;
}

} // namespace MappingSlotRules
