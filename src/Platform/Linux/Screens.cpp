#include "Platform/Screens.h"

#include "Platform/Linux/Input/Session.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

// The desktop's screens, the program's own windows and the pointer, from Qt. Qt places them
// on one plane with y growing downwards; event coordinates put the origin at the primary
// screen's top-left corner, and the windowing coordinates answered here flip those about the
// primary screen's height.
namespace Platform::Screens {
namespace {

struct Plane {
    QPoint origin;
    double height = 0;
};

std::optional<Plane> plane()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return std::nullopt;
    return Plane{primary->geometry().topLeft(), static_cast<double>(primary->geometry().height())};
}

QRectF toWindowing(const QRect& rect, const Plane& plane)
{
    const QRectF moved = QRectF(rect).translated(-QPointF(plane.origin));
    return QRectF(moved.x(), plane.height - (moved.y() + moved.height()), moved.width(), moved.height());
}

} // namespace

const std::vector<Screen>& screens()
{
    static std::vector<Screen> current;
    current.clear();
    if (const auto onPlane = plane())
        for (const QScreen* screen : QGuiApplication::screens())
            current.push_back({toWindowing(screen->geometry(), *onPlane)});
    return current;
}

std::optional<Screen> mainScreen()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    const auto onPlane = plane();
    if (!primary || !onPlane)
        return std::nullopt;
    return Screen{toWindowing(primary->geometry(), *onPlane)};
}

const std::vector<AppWindow>& appWindows()
{
    static std::vector<AppWindow> current;
    current.clear();
    if (const auto onPlane = plane())
        for (const QWindow* window : QGuiApplication::topLevelWindows())
            current.push_back({toWindowing(window->frameGeometry(), *onPlane), window->isVisible(), window->opacity()});
    return current;
}

// Asked of the desktop now (off the event path, which takes the input session's place instead).
QPointF pointerLocation()
{
    const auto onPlane = plane();
    if (!onPlane)
        return QPointF();
    const QPointF moved = QPointF(QCursor::pos() - onPlane->origin);
    return QPointF(moved.x(), onPlane->height - moved.y());
}

bool isPointerLocationKnown()
{
    const Input::Session* session = Input::Session::active();
    return !session || session->whereabouts().isPlaceKnown();
}

bool isPointerOverAppWindow(QPointF location)
{
    const Input::Session* session = Input::Session::active();
    return session ? session->whereabouts().isOverOwnWindow() : framesHoldPointer(location);
}

} // namespace Platform::Screens
