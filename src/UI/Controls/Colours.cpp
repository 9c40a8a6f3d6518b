#include "UI/Controls/Colours.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace UI::Colours {
namespace {

struct Row {
    NamedColour colour;
    QColor light;
    QColor dark;
};

// The standard colours, each as it shows on a light and on a dark background.
const Row kTable[] = {
    {NamedColour::blue, QColor(0, 122, 255), QColor(10, 132, 255)},
    {NamedColour::cyan, QColor(50, 173, 230), QColor(100, 210, 255)},
    {NamedColour::green, QColor(52, 199, 89), QColor(48, 209, 88)},
    {NamedColour::orange, QColor(255, 149, 0), QColor(255, 159, 10)},
    {NamedColour::red, QColor(255, 59, 48), QColor(255, 69, 58)},
    {NamedColour::yellow, QColor(255, 204, 0), QColor(255, 214, 10)},
    {NamedColour::purple, QColor(175, 82, 222), QColor(191, 90, 242)},
    {NamedColour::pink, QColor(255, 45, 85), QColor(255, 55, 95)},
    {NamedColour::gray, QColor(142, 142, 147), QColor(152, 152, 157)},
    {NamedColour::primaryLabel, QColor(0, 0, 0, 216), QColor(255, 255, 255, 216)},
    {NamedColour::secondaryLabel, QColor(0, 0, 0, 128), QColor(255, 255, 255, 140)},
};

} // namespace

QColor named(NamedColour colour, bool light)
{
    for (const Row& row : kTable)
        if (row.colour == colour)
            return light ? row.light : row.dark;
    return light ? Qt::black : Qt::white;
}

QColor withOpacity(const QColor& colour, double opacity)
{
    QColor result = colour;
    result.setAlphaF(static_cast<float>(std::clamp(colour.alphaF() * opacity, 0.0, 1.0)));
    return result;
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace UI::Colours
