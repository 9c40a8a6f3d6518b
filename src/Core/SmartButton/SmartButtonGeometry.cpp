#include "Core/SmartButton/SmartButtonGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

QPointF SmartButtonGeometry::clampedCenter(const QSizeF& viewSize) const
{
    const double margin = clampMargin();
    double x = pointerLocation.x() - screenFrame.left();
    double y = (screenFrame.top() + screenFrame.height()) - pointerLocation.y();
    // max first, then min: when the view is too small the far bound decides.
    x = std::min(viewSize.width() - margin, std::max(x, margin));
    y = std::min(viewSize.height() - margin, std::max(y, margin));
    return {x, y};
}

QPointF SmartButtonGeometry::position(int index, int count, const QPointF& center) const
{
    const int shown = std::min(count, maxShownItems);
    if (shown <= 0)
        return center;
    const double angle = 2 * std::numbers::pi * index / shown - std::numbers::pi / 2;
    return {center.x() + radius * std::cos(angle), center.y() + radius * std::sin(angle)};
}

QPointF SmartButtonGeometry::closePosition(const QPointF& center) const
{
    return {center.x() + 0.73 * outerRingRadius, center.y() - 0.73 * outerRingRadius};
}

QPointF SmartButtonGeometry::editPosition(const QPointF& center) const
{
    return {center.x() + 0.52 * outerRingRadius, center.y() - 0.85 * outerRingRadius};
}

bool SmartButtonGeometry::ringContains(const QPointF& center, const QPointF& point) const
{
    const double dx = point.x() - center.x();
    const double dy = point.y() - center.y();
    return dx * dx + dy * dy <= outerRingRadius * outerRingRadius;
}
