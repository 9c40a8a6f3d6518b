#pragma once

#include "UI/SettingsView/SoftShape.h"

#include <QRect>
#include <QSize>

#include <optional>

class QPainter;

// What lies behind the window's content: a diagonal gradient with two softly glowing circles,
// the card's drop shadow and the card's translucent pane. The blurred circles are rendered once per colour set and the
// shadow once for every size of card: its corners are drawn as they are and its edges
// stretched, so resizing the window blurs nothing again. All of it is composed into one image
// per window size and colour set, so a repaint of any part of the window draws that part of
// one image.
class GlassBackdrop {
public:
    static constexpr int cardMargin = 12;
    static constexpr qreal cardCornerRadius = 18;

    // The whole backdrop over `area`, with the pane of a card occupying `card`: a floating card
    // is rounded and casts its shadow, one that fills a framed window is neither.
    void paint(QPainter& painter, const QRect& area, const QRect& card, bool light, bool floating = true);

private:
    struct Circles {
        SoftShape large;
        SoftShape small;
    };
    void compose(const QRect& area, const QRect& card, bool light, bool floating, qreal devicePixelRatio);
    const Circles& circles(bool light);
    const SoftShape& shadowTemplate();
    void paintShadow(QPainter& painter, const QRect& card);

    std::optional<Circles> m_lightCircles;
    std::optional<Circles> m_darkCircles;
    // The shadow of a small card, cut into nine parts when drawn.
    std::optional<SoftShape> m_shadow;
    QSize m_shadowTemplateCard;

    QImage m_composed;
    QRect m_composedArea;
    QRect m_composedCard;
    bool m_composedLight = true;
    bool m_composedFloating = true;
};
