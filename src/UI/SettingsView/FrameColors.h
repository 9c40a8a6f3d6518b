#pragma once

#include <QColor>

// The colours of the window frame, one set for the light glass and one for the dark.
struct FrameColors {
    QColor backdropTopLeading;
    QColor backdropBottomTrailing;
    QColor largeCircle;
    QColor smallCircle;
    // The card's translucent pane over the backdrop.
    QColor material;
    QColor rim;
    QColor divider;
    QColor gear;
    QColor rowTextSelected;
    QColor rowTextUnselected;
    QColor rowBackgroundSelected;
    QColor rowBackgroundUnselected;
    // The same in both sets.
    QColor shadow;
    QColor banner;

    static const FrameColors& forGlass(bool light);
};
