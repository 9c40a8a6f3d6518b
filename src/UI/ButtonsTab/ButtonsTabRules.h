#pragma once

#include "Core/EventTap/MouseEventInfo.h"
#include "Core/Model/ButtonMapping.h"

#include <QList>
#include <QString>

#include <optional>

// The Buttons & Scroll tab's rules that need no widget: which mappings light up, what a pill
// says, which number the next extra button gets, and how the sensitivity values read.
namespace ButtonsTabRules {

// Lights a mapping's pill and highlights its card. Nothing is lit before the first event. A
// scroll mapping lights only for an event numbered as a scroll pseudo-button of its direction;
// the engine records passed-on scroll steps as -1, so in practice it never lights, while a
// stray mapping numbered -1 lights after each of them.
bool isMappingActive(qint64 mappingButtonNumber, const std::optional<MouseEventInfo>& lastEvent);

// Buttons 0 and up and the scroll pseudo-buttons get a pill; -99 to -1 get none.
bool showsPill(qint64 buttonNumber);

// A scroll mapping's label as stored; "B" and the number for any other.
QString activityLabel(const ButtonMapping& mapping);

// The lowest free number from 2 to 32; when all are taken, one above the largest number of
// the profile (at least 2). None when that would pass the largest 64-bit number: the add is
// refused rather than wrapping round.
std::optional<qint64> nextAutoButtonNumber(const QList<ButtonMapping>& mappings);

// "1.5x": speeds, with a point in every language.
QString speedText(double speed);
// "60%": the acceleration as a percentage.
QString percentText(double fraction);

// The sliders are continuous to a thousandth: a value and a slider position map one to one.
inline constexpr int sliderPositionsPerUnit = 1000;
int sliderPosition(double value);
double sliderValue(int position);

} // namespace ButtonsTabRules
