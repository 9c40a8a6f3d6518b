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
// The pointer location in windowing-system coordinates (bottom-left origin).
QPointF pointerLocation();

// Between windowing-system and event coordinates: a flip about the main screen's height
// (its own inverse). Without a main screen the value is returned unchanged.
QPointF toEventCoordinates(QPointF point);
QRectF toEventCoordinates(const QRectF& frame);

} // namespace Screens
} // namespace Platform
