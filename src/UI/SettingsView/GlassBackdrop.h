#pragma once

#include "UI/SettingsView/SoftShape.h"

#include <QRect>
#include <QSize>

#include <optional>

class QPainter;

// What lies behind the window's card: a diagonal gradient with two softly glowing circles,
// and the card's drop shadow. The blurred circles are rendered once per colour set and the
// shadow once per card size, so a repaint only draws images.
class GlassBackdrop {
public:
    static constexpr int cardMargin = 12;
    static constexpr qreal cardCornerRadius = 18;

    // The whole backdrop over `area`, with the shadow of a card occupying `card`.
    void paint(QPainter& painter, const QRect& area, const QRect& card, bool light);

private:
    struct Circles {
        SoftShape large;
        SoftShape small;
    };
    const Circles& circles(bool light);
    const SoftShape& shadow(const QSize& cardSize);

    std::optional<Circles> m_lightCircles;
    std::optional<Circles> m_darkCircles;
    std::optional<SoftShape> m_shadow;
    QSize m_shadowSize;
};
