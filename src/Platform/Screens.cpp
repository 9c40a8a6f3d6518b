#include "Platform/Screens.h"

// What both halves answer alike: the geometry over the screens and the pointer they report.
namespace Platform::Screens {

QPointF toEventCoordinates(QPointF point)
{
    const std::optional<Screen> main = mainScreen();
    if (!main)
        return point;
    return QPointF(point.x(), main->frame.height() - point.y());
}

QRectF toEventCoordinates(const QRectF& frame)
{
    const std::optional<Screen> main = mainScreen();
    if (!main)
        return frame;
    // The frame's top edge (its maximum y going up) becomes its minimum y going down.
    return QRectF(frame.x(), main->frame.height() - (frame.y() + frame.height()), frame.width(), frame.height());
}

bool frameContains(const QRectF& frame, QPointF point, OwnedEdge owned)
{
    const bool holdsColumn = point.x() >= frame.x() && point.x() < frame.x() + frame.width();
    const double minY = frame.y();
    const double maxY = frame.y() + frame.height();
    switch (owned) {
    case OwnedEdge::minimumY: return holdsColumn && point.y() >= minY && point.y() < maxY;
    case OwnedEdge::maximumY: return holdsColumn && point.y() > minY && point.y() <= maxY;
    }
    return false;
}

bool framesHoldPointer(QPointF location)
{
    for (const AppWindow& window : appWindows()) {
        if (window.isVisible && window.alphaValue > 0.01
            && frameContains(toEventCoordinates(window.frame), location, OwnedEdge::minimumY))
            return true;
    }
    return false;
}

std::optional<Screen> screenUnderPointer(OwnedEdge owned)
{
    const QPointF pointer = pointerLocation();
    for (const Screen& screen : screens()) {
        if (frameContains(screen.frame, pointer, owned))
            return screen;
    }
    return mainScreen();
}

} // namespace Platform::Screens
