#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPoint>

// A filled shape blurred into an image, for the backdrop's glowing circles and the card's
// drop shadow. Rendered once and kept by the caller: blurring on every repaint, or a
// graphics effect on a container, would redraw the whole window offscreen each time.
//
// The blur runs at a quarter of the size and the image is scaled back up: a blur this wide
// shows no detail a full-size pass would add, and costs a sixteenth.
struct SoftShape {
    QImage image;
    // Where the image's top left goes, relative to the shape's own coordinates.
    QPoint origin;
};

// `radius` as the platforms mean a blur radius: about twice the Gaussian's deviation.
SoftShape renderSoftShape(const QPainterPath& shape, const QColor& color, qreal radius);
