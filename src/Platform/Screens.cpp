#include "Platform/Screens.h"

// What both halves answer alike: the geometry over the screens and the pointer they report.
namespace Platform::Screens {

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
