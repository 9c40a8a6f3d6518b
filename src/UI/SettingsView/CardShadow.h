#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>

class QPainter;
class QRect;

// The soft shadow under a floating card, drawn once into an image and reused until the card's
// size changes: a blur per repaint, or a graphics effect on the card, would render the whole
// card again at every repaint.
class CardShadow {
public:
    // `blurRadius` in pixels; `offset` moves the shadow from the card.
    CardShadow(qreal cornerRadius, int blurRadius, QPoint offset, QColor color);

    // Draws the shadow of a card occupying `card`.
    void paint(QPainter& painter, const QRect& card);

private:
    void render(const QSize& cardSize);

    qreal m_cornerRadius;
    int m_blurRadius;
    QPoint m_offset;
    QColor m_color;
    QSize m_renderedFor;
    QImage m_image;
    QPoint m_origin; // of the image, relative to the card's top left
};
