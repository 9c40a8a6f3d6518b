#include "UI/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace WindowPlacement {

namespace {

int boundedLength(double remembered, int minimum, int available)
{
    const int floor = std::min(minimum, std::max(available, 1));
    // A damaged stored value (not finite, negative) counts as none: the minimum.
    const double wanted = std::isfinite(remembered) ? remembered : 0.0;
    const int length = static_cast<int>(std::lround(std::clamp(wanted, double(floor), double(std::max(available, floor)))));
    return std::max(length, floor);
}

} // namespace

Fit fit(QSizeF remembered, QSize minimum, QSize available)
{
    const QSize floor(std::min(minimum.width(), std::max(available.width(), 1)),
                      std::min(minimum.height(), std::max(available.height(), 1)));
    return {floor,
            {boundedLength(remembered.width(), minimum.width(), available.width()),
             boundedLength(remembered.height(), minimum.height(), available.height())}};
}

std::optional<int> rememberedLength(int length, double previous, int room)
{
    if (room <= 0 || length < room)
        return length;
    if (std::isfinite(previous) && previous >= room)
        return std::nullopt;
    return room;
}

QPoint keepInside(const QRect& frame, const QRect& available)
{
    const int x = std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width()));
    const int y = std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height()));
    return {x, y};
}

QRect besideTrayIcon(QSize frameSize, const QRect& icon, const QRect& available)
{
    const bool iconAtBottom = icon.center().y() > available.center().y();
    const QPoint wanted(icon.center().x() - frameSize.width() / 2,
                        iconAtBottom ? icon.top() - frameSize.height() : icon.bottom() + 1);
    return {keepInside(QRect(wanted, frameSize), available), frameSize};
}

QRect centred(QSize frameSize, const QRect& available)
{
    QRect frame(QPoint(0, 0), frameSize);
    frame.moveCenter(available.center());
    return {keepInside(frame, available), frameSize};
}

} // namespace WindowPlacement
