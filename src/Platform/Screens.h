#pragma once

#include <QPointF>
#include <QRectF>

#include <optional>
#include <vector>

namespace Platform {

// Frames here are in the windowing system's coordinates: origin at the bottom-left corner
// of the main screen, y growing upwards.
struct Screen {
    QRectF frame;
    bool operator==(const Screen& other) const { return frame == other.frame; }
};

struct AppWindow {
    QRectF frame;
    bool isVisible = true;
    double alphaValue = 1.0;
    bool operator==(const AppWindow& other) const = default;
};

// Screens, the application's own windows and the pointer. Main thread only; the lists are
// returned by reference so per-event tests allocate nothing.
namespace Screens {

const std::vector<Screen>& screens();
// The screen of the key window; none when the system has none to offer.
std::optional<Screen> mainScreen();
// The application's windows in the order the application lists them.
const std::vector<AppWindow>& appWindows();
// The pointer location in windowing-system coordinates (bottom-left origin); where the desktop
// does not say (see isPointerLocationKnown), the last place known.
QPointF pointerLocation();
// Whether pointerLocation() is where the pointer is now. A Wayland desktop tells a client
// nothing of the pointer outside the client's own windows.
bool isPointerLocationKnown();

// Whether the pointer, which an event saw at `location` (event coordinates), is over one of the
// application's windows that is visible with an alpha above 0.01. Where the location can be
// trusted this is a test of the windows' frames; the desktop half knows it from the windows' own
// enter and leave events, which every desktop sends.
bool isPointerOverAppWindow(QPointF location);
// The test by the frames, with windows brought into event coordinates (top edge in).
bool framesHoldPointer(QPointF location);

// Between windowing-system and event coordinates: a flip about the main screen's height
// (its own inverse). Without a main screen the value is returned unchanged.
QPointF toEventCoordinates(QPointF point);
QRectF toEventCoordinates(const QRectF& frame);

// The two rules for which frame holds a point. Both give a frame its left edge and not its
// right one, so a point on the line between two screens side by side belongs to one of them;
// each gives it one of its two horizontal edges, so the same holds for stacked screens. Which
// edge that is on the screen follows from the coordinates: the minimum y is the bottom edge in
// windowing coordinates (y up) and the top edge in event coordinates (y down).
enum class OwnedEdge {
    // Minimum edges in, maximum edges out: the windowing system's own test of a point in a
    // rectangle. The launcher applies it to the pointer as it comes (bottom edge in), the
    // event filter to frames brought into event coordinates (top edge in).
    minimumY,
    // The maximum y edge in, the minimum out: in windowing coordinates the top edge, as the
    // windowing system reports the pointer's rows, without converting anything. Keep-awake
    // picks the screen it nudges on by it.
    maximumY,
};

// Whether `frame` holds `point`, both in the same coordinates, by the rule `owned`.
bool frameContains(const QRectF& frame, QPointF point, OwnedEdge owned);

// The first screen, in the system's order, whose frame holds the pointer by the rule
// `owned`; else the main screen; none when there is neither.
std::optional<Screen> screenUnderPointer(OwnedEdge owned);

} // namespace Screens
} // namespace Platform
