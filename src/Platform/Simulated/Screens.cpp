#include "Platform/Screens.h"

#include "Platform/Simulated/SimulatedSession.h"

namespace Platform::Screens {

const std::vector<Screen>& screens()
{
    return SimulatedSession::shared().screens();
}

std::optional<Screen> mainScreen()
{
    return SimulatedSession::shared().mainScreen();
}

const std::vector<AppWindow>& appWindows()
{
    return SimulatedSession::shared().appWindows();
}

QPointF pointerLocation()
{
    return SimulatedSession::shared().pointerLocation();
}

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

} // namespace Platform::Screens
