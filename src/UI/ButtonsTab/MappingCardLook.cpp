#include "UI/ButtonsTab/MappingCardLook.h"

#include "UI/Controls/Colours.h"

namespace MappingCardLook {

QColor interactionAccentColor() { return QColor::fromRgbF(0.23f, 0.66f, 0.98f); }

bool useLightGlass(const QString& themeRawValue, bool platformIsLight)
{
    if (themeRawValue == QLatin1String("Light"))
        return true;
    if (themeRawValue == QLatin1String("Dark"))
        return false;
    return platformIsLight;
}

QColor outerFillColor(bool active, bool light)
{
    if (active)
        return UI::Colours::withOpacity(interactionAccentColor(), 0.26);
    return UI::Colours::withOpacity(Qt::white, light ? 0.32 : 0.04);
}

QColor outerStrokeColor(bool active, bool light)
{
    if (active)
        return UI::Colours::withOpacity(interactionAccentColor(), 0.82);
    return light ? UI::Colours::withOpacity(Qt::black, 0.08) : UI::Colours::withOpacity(Qt::white, 0.14);
}

QColor removeSymbolColor() { return QColor::fromRgbF(0.96f, 0.46f, 0.46f); }

QColor removeDiscColor(bool light) { return UI::Colours::named(UI::NamedColour::red, light, 0.18); }

QColor addChipColor(bool light) { return UI::Colours::named(UI::NamedColour::secondaryLabel, light, 0.18); }

} // namespace MappingCardLook
