#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where the launcher's ring, tiles and buttons go. Pointer and screen frame are global
// screen coordinates with the origin at the bottom left; every point returned is in view
// coordinates: origin at the top left of the overlay, y growing downwards.
struct SmartButtonGeometry {
    static constexpr int maxShownItems = 8;
    static constexpr double defaultRadius = 138;
    static constexpr double defaultOuterRingRadius = 230;
    // The ring keeps this much room to the screen's edges.
    static constexpr double edgeSpare = 18;

    QPointF pointerLocation;
    QRectF screenFrame;
    double radius = defaultRadius;
    double outerRingRadius = defaultOuterRingRadius;

    double clampMargin() const { return outerRingRadius + edgeSpare; }

    // The ring's centre: the pointer, moved just enough to keep the ring on a view of
    // `viewSize`. On a view narrower or lower than twice the margin the upper bound wins.
    QPointF clampedCenter(const QSizeF& viewSize) const;

    // Centre of tile `index` of `count` (only the first eight count): the first straight
    // above the centre, the others clockwise at equal angles.
    QPointF position(int index, int count, const QPointF& center) const;

    QPointF closePosition(const QPointF& center) const;
    QPointF editPosition(const QPointF& center) const;

    // Whether a ring-centred circle of the outer radius holds `point`.
    bool ringContains(const QPointF& center, const QPointF& point) const;
};
