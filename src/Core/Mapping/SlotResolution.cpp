#include "Core/Mapping/SlotResolution.h"

#include "Core/Model/ButtonNumbers.h"
#include "Platform/InputEvent.h"

#include <QStringBuilder>

#include <charconv>
#include <iterator>

namespace SlotResolution {
namespace {

using Platform::EventFlags::command;
using Platform::EventFlags::control;
using Platform::EventFlags::option;
using Platform::EventFlags::secondaryFn;
using Platform::EventFlags::shift;

bool isUngated(const ButtonMapping& mapping, FunctionSlot slot)
{
    const auto [first, second] = FunctionSlots::triggers(mapping, slot);
    return first == ButtonModifierTrigger::none && second == ButtonModifierTrigger::none;
}

// Every listed trigger held; `noTriggers` answers a slot whose triggers are both none.
bool triggersHeld(const ButtonMapping& mapping, FunctionSlot slot, quint64 heldFlags, bool noTriggers)
{
    if (isUngated(mapping, slot))
        return noTriggers;
    const auto [first, second] = FunctionSlots::triggers(mapping, slot);
    return isModifier(first, heldFlags, true) && isModifier(second, heldFlags, true);
}

bool gatedSlotHits(const ButtonMapping& mapping, FunctionSlot slot, quint64 heldFlags)
{
    return FunctionSlots::isInUse(mapping, slot) && FunctionSlots::action(mapping, slot) != ButtonAction::none
        && triggersHeld(mapping, slot, heldFlags, false);
}

constexpr FunctionSlot gatedOrder[] = {FunctionSlot::quaternary, FunctionSlot::tertiary, FunctionSlot::secondary};
constexpr FunctionSlot ungatedOrder[] = {FunctionSlot::secondary, FunctionSlot::tertiary, FunctionSlot::quaternary};

bool isNativeClick(const ButtonMapping& mapping, qint64 buttonNumber)
{
    return (buttonNumber == ButtonNumbers::nonRemappableLeft && mapping.action == ButtonAction::leftClick)
        || (buttonNumber == ButtonNumbers::nonRemappableRight && mapping.action == ButtonAction::rightClick);
}

} // namespace

quint64 flag(ButtonModifierTrigger trigger)
{
    switch (trigger) {
    case ButtonModifierTrigger::none: return 0;
    case ButtonModifierTrigger::shift: return shift;
    case ButtonModifierTrigger::option: return option;
    case ButtonModifierTrigger::control: return control;
    case ButtonModifierTrigger::command: return command;
    case ButtonModifierTrigger::function: return secondaryFn;
    }
    return 0;
}

bool isModifier(ButtonModifierTrigger trigger, quint64 heldFlags, bool noneMatches)
{
    if (trigger == ButtonModifierTrigger::none)
        return noneMatches;
    return (heldFlags & flag(trigger)) != 0;
}

bool isPrimaryModifiersMatch(const ButtonMapping& mapping, quint64 heldFlags)
{
    return triggersHeld(mapping, FunctionSlot::primary, heldFlags, true);
}

std::optional<ResolvedFunction> resolvedAlternateAction(const ButtonMapping& mapping, quint64 heldFlags)
{
    for (FunctionSlot slot : gatedOrder) {
        if (gatedSlotHits(mapping, slot, heldFlags))
            return ResolvedFunction{FunctionSlots::action(mapping, slot), slot};
    }
    return std::nullopt;
}

ResolvedFunction resolvedAction(const ButtonMapping& mapping, quint64 heldFlags)
{
    if (const auto gated = resolvedAlternateAction(mapping, heldFlags))
        return *gated;
    if (isPrimaryModifiersMatch(mapping, heldFlags))
        return {mapping.action, FunctionSlot::primary};
    // Reached only when the primary has a trigger that is not held: an ungated slot then acts
    // as the button's action for presses without the primary's modifiers.
    for (FunctionSlot slot : ungatedOrder) {
        if (FunctionSlots::isInUse(mapping, slot) && FunctionSlots::action(mapping, slot) != ButtonAction::none
            && isUngated(mapping, slot))
            return {FunctionSlots::action(mapping, slot), slot};
    }
    return {};
}

bool isCandidate(const ButtonMapping& mapping, qint64 buttonNumber)
{
    if (!ButtonNumbers::isScrollVirtual(buttonNumber))
        return mapping.buttonNumber == buttonNumber;
    return ButtonNumbers::isScrollVirtual(mapping.buttonNumber)
        && ButtonNumbers::isScrollUpVirtual(mapping.buttonNumber)
        == ButtonNumbers::isScrollUpVirtual(buttonNumber);
}

Press resolvePress(const TrackballProfile& profile, qint64 buttonNumber, quint64 heldFlags)
{
    auto candidates = mappings(profile, buttonNumber);
    if (candidates.empty())
        return {};

    if (ButtonNumbers::isScrollVirtual(buttonNumber)) {
        // A scroll step goes on to the next candidate until one has an action.
        for (const ButtonMapping& mapping : candidates) {
            const ResolvedFunction resolved = resolvedAction(mapping, heldFlags);
            if (resolved.action != ButtonAction::none)
                return {Press::Outcome::scroll, &mapping, resolved};
        }
        return {Press::Outcome::passThrough, nullptr, {}};
    }

    // Any other button uses its first mapping only.
    const ButtonMapping& mapping = candidates.front();
    if (isNativeClick(mapping, buttonNumber)) {
        // Only a slot gated by modifiers takes the native click over.
        if (const auto alternate = resolvedAlternateAction(mapping, heldFlags))
            return {Press::Outcome::additional, &mapping, *alternate};
        return {Press::Outcome::passThrough, &mapping, {}};
    }
    const ResolvedFunction resolved = resolvedAction(mapping, heldFlags);
    const auto outcome = resolved.action == mapping.action ? Press::Outcome::primary : Press::Outcome::alternate;
    return {outcome, &mapping, resolved};
}

std::optional<LogLine> logLine(const Press& press, qint64 buttonNumber)
{
    // Each line is built in one allocation: the number goes in from a stack buffer.
    char digits[24];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), buttonNumber).ptr;
    const QLatin1StringView number(digits, end - digits);
    const QString raw = ButtonActions::rawValue(press.function.action);
    switch (press.outcome) {
    case Press::Outcome::noMapping:
        return LogLine{true, QStringLiteral("Botón ") % number % QStringLiteral(" sin mapeo registrado")};
    case Press::Outcome::passThrough:
        return std::nullopt;
    case Press::Outcome::scroll:
        return LogLine{false, QStringLiteral("Ejecutando '") % raw % QStringLiteral("' para scroll '")
                                  % press.mapping->buttonLabel % QLatin1Char('\'')};
    case Press::Outcome::additional:
        return LogLine{false, QStringLiteral("Ejecutando '") % raw % QStringLiteral("' (adicional) para botón ") % number};
    case Press::Outcome::primary:
        return LogLine{false, QStringLiteral("Ejecutando '") % raw % QStringLiteral("' para botón ") % number};
    case Press::Outcome::alternate:
        return LogLine{false, QStringLiteral("Ejecutando '") % raw % QStringLiteral("' (alterna) para botón ") % number};
    }
    return std::nullopt;
}

} // namespace SlotResolution
