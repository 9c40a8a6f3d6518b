#pragma once

#include <QFont>

#include <optional>

class QWidget;

// The window's text styles, as sizes and weights. Sizes are in the window's points, the same
// device-independent pixels as every other length of the window, so text keeps its proportion
// to the layout whatever the desktop's font size.
namespace UI {

enum class TextStyle { title3, headline, subheadline, callout, caption, caption2 };

namespace TextStyles {

struct Metrics {
    int pixelSize;
    QFont::Weight weight;
};

Metrics metrics(TextStyle style);

// The application's font in that style, at the given weight or the style's own.
QFont font(TextStyle style, std::optional<QFont::Weight> weight = std::nullopt);
// The same, on top of the font `base` (a monospaced family, for instance).
QFont font(const QFont& base, TextStyle style, std::optional<QFont::Weight> weight = std::nullopt);

// Sets the widget's font to the style.
void apply(QWidget* widget, TextStyle style, std::optional<QFont::Weight> weight = std::nullopt);

} // namespace TextStyles
} // namespace UI
