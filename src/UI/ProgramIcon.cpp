#include "UI/ProgramIcon.h"

#include "Platform/Symbols.h"
#include "UI/Controls/Colours.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace UI::ProgramIcon {

namespace {

// Proportions of the side: the plate's margin and corner radius, and the symbol's size.
constexpr double kPlateMargin = 0.04;
constexpr double kCornerRadius = 0.22;
constexpr double kSymbolSide = 0.7;

} // namespace

QImage image(int side)
{
    if (side < 1)
        return {};
    QImage result(side, side, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);

    const double margin = side * kPlateMargin;
    const QRectF plate = QRectF(0, 0, side, side).adjusted(margin, margin, -margin, -margin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colours::named(NamedColour::blue, true));
    painter.drawRoundedRect(plate, side * kCornerRadius, side * kCornerRadius);

    const int symbolSide = std::max(1, static_cast<int>(std::lround(side * kSymbolSide)));
    const QImage symbol = Platform::Symbols::image(QStringLiteral("computermouse.fill"), QSize(symbolSide, symbolSide), Qt::white);
    painter.drawImage(QPointF((side - symbolSide) / 2.0, (side - symbolSide) / 2.0), symbol);
    return result;
}

QIcon icon()
{
    QIcon result;
    for (int side : {16, 24, 32, 48, 64, 128})
        result.addPixmap(QPixmap::fromImage(image(side)));
    return result;
}

} // namespace UI::ProgramIcon
