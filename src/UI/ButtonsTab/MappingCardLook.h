#pragma once

#include <QColor>
#include <QString>

// The mapping card's widths and colours, and its own theme rule.
namespace MappingCardLook {

// The title column of the slot rows, the shortcut lines and the folder row.
inline constexpr int functionTitleWidth = 130;
// Each trigger picker, and the folder row's select button.
inline constexpr int triggerPickerWidth = 96;
inline constexpr int actionPickerWidth = 170;
inline constexpr int nameFieldWidth = 150;
inline constexpr double cornerRadius = 12;

// The activity pills' colour: the lit card and the main action picker.
QColor interactionAccentColor();

// "Light" and "Dark" decide; any other stored theme follows the platform's appearance.
bool useLightGlass(const QString& themeRawValue, bool platformIsLight);

// Behind and around the card: the accent while its button was pressed last.
QColor outerFillColor(bool active, bool light);
QColor outerStrokeColor(bool active, bool light);

QColor removeSymbolColor();
QColor removeDiscColor(bool light);
QColor addChipColor(bool light);

} // namespace MappingCardLook
