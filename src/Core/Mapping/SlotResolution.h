#pragma once

#include "Core/Model/FunctionSlot.h"
#include "Core/Model/TrackballProfile.h"

#include <QString>

#include <optional>
#include <ranges>

// From one press to one function slot, as pure functions of the profile and the modifier
// flags held (the session's and the event's together). Resolution reads the profile in place
// and allocates nothing; only the log line builds a text.
namespace SlotResolution {

// The event-flag bit a trigger stands for; 0 for none.
quint64 flag(ButtonModifierTrigger trigger);
// Whether the trigger's flag is held; none answers `noneMatches`.
bool isModifier(ButtonModifierTrigger trigger, quint64 heldFlags, bool noneMatches);

// Whether the primary slot's triggers are all held; a primary without triggers matches.
bool isPrimaryModifiersMatch(const ButtonMapping& mapping, quint64 heldFlags);

// Gated slots highest first, then the primary when its triggers are held or it has none,
// then ungated slots lowest first; (none, primary) when nothing applies.
ResolvedFunction resolvedAction(const ButtonMapping& mapping, quint64 heldFlags);
// Only a gated slot whose triggers are all held.
std::optional<ResolvedFunction> resolvedAlternateAction(const ButtonMapping& mapping, quint64 heldFlags);

// Whether a mapping is a candidate for a button number: the same number, or for a scroll
// pseudo-button every scroll mapping of the same direction.
bool isCandidate(const ButtonMapping& mapping, qint64 buttonNumber);

// The candidate mappings of a button number in profile order: a view into the profile, filtered
// as it is walked, so nothing is copied.
inline auto mappings(const TrackballProfile& profile, qint64 buttonNumber)
{
    return profile.mappings
        | std::views::filter([buttonNumber](const ButtonMapping& mapping) { return isCandidate(mapping, buttonNumber); });
}

// What one press comes to, before anything is performed.
struct Press {
    enum class Outcome {
        noMapping,  // no candidate at all
        passThrough, // candidates, but nothing runs and nothing is logged
        scroll,     // a scroll mapping runs
        additional, // a gated slot takes over a native left or right click
        primary,    // the resolved action equals the mapping's primary action
        alternate,  // it differs from the primary action
    };
    Outcome outcome = Outcome::noMapping;
    // The mapping the action belongs to; points into the profile.
    const ButtonMapping* mapping = nullptr;
    ResolvedFunction function;

    // The event is swallowed exactly when the resolved action is not none.
    bool consumed() const { return function.action != ButtonAction::none; }
};

Press resolvePress(const TrackballProfile& profile, qint64 buttonNumber, quint64 heldFlags);

// The log line of a press and whether it is at debug level; none for a silent one.
struct LogLine {
    bool isDebug = false;
    QString text;
};
std::optional<LogLine> logLine(const Press& press, qint64 buttonNumber);

} // namespace SlotResolution
