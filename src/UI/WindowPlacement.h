#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>

#include <optional>

// Where a window goes and how large it may be, so it always fits the screen it opens on: its
// Save and Quit buttons are never off the screen. Pure rules; the callers measure the screen.
namespace WindowPlacement {

struct Fit {
    // The window's minimum: the wanted minimum, made smaller where the screen is.
    QSize minimum;
    // The size to give it: the remembered size, at least the minimum, at most the screen.
    QSize size;
};

// `remembered` and `minimum` are content sizes; `available` is the room the screen leaves
// for the content, once the window's frame is taken off.
Fit fit(QSizeF remembered, QSize minimum, QSize available);

// What to remember of one length of a window the user left at `length`, with `room` the most the
// screen holds: the length itself below that. A window as long as the screen allows was cut
// down by the screen, not chosen: a longer remembered length (`previous`) stays, so a larger
// screen gets it back, and nothing longer than `room` is newly remembered. None: keep `previous`.
std::optional<int> rememberedLength(int length, double previous, int room);

// The top left that moves a window of `frame` wholly into `available`, as little as may be;
// a window larger than the area keeps its top left corner on it.
QPoint keepInside(const QRect& frame, const QRect& available);

// A window of `frameSize` hanging under the tray icon at `icon` (above it when the icon sits at
// the bottom of the screen), kept inside `available`.
QRect besideTrayIcon(QSize frameSize, const QRect& icon, const QRect& available);

// A window of `frameSize` in the middle of `available`, kept inside it.
QRect centred(QSize frameSize, const QRect& available);

} // namespace WindowPlacement
