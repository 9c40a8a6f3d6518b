#include "UI/Controls/TextStyles.h"

#include <QApplication>
#include <QWidget>

namespace UI::TextStyles {

Metrics metrics(TextStyle style)
{
    switch (style) {
    case TextStyle::title3:
        return {15, QFont::Normal};
    case TextStyle::headline:
        return {13, QFont::DemiBold};
    case TextStyle::subheadline:
        return {11, QFont::Normal};
    case TextStyle::callout:
        return {12, QFont::Normal};
    case TextStyle::caption:
        return {10, QFont::Normal};
    case TextStyle::caption2:
        return {10, QFont::Medium};
    }
    return {13, QFont::Normal};
}

QFont font(const QFont& base, TextStyle style, std::optional<QFont::Weight> weight)
{
    const Metrics s = metrics(style);
    QFont result = base;
    result.setPixelSize(s.pixelSize);
    result.setWeight(weight.value_or(s.weight));
    return result;
}

QFont font(TextStyle style, std::optional<QFont::Weight> weight)
{
    return font(QApplication::font(), style, weight);
}

void apply(QWidget* widget, TextStyle style, std::optional<QFont::Weight> weight)
{
    widget->setFont(font(widget->font(), style, weight));
}

} // namespace UI::TextStyles
