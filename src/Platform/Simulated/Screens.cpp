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

bool isPointerLocationKnown()
{
    return SimulatedSession::shared().isPointerLocationKnown();
}

bool isPointerOverAppWindow(QPointF location)
{
    return framesHoldPointer(location);
}

} // namespace Platform::Screens
