#pragma once

#include <QColor>

// The window's named colours, each with its light and dark variant, and one helper for the
// window's many "colour at opacity" values.
class QWidget;

namespace UI {

enum class NamedColour {
    // The standard accent colours.
    blue,
    cyan,
    green,
    orange,
    red,
    yellow,
    purple,
    pink,
    gray,
    // Text: primary and secondary labels.
    primaryLabel,
    secondaryLabel,
};

namespace Colours {

QColor named(NamedColour colour, bool light);
// `colour` at `opacity` (0 to 1) of its own alpha.
QColor withOpacity(const QColor& colour, double opacity);
inline QColor named(NamedColour colour, bool light, double opacity)
{
    return withOpacity(named(colour, light), opacity);
}

// Gives a widget's text (a label's, a check box's title) the colour, keeping the rest of its
// palette.
void setTextColour(QWidget* widget, const QColor& colour);

} // namespace Colours
} // namespace UI
