#include "UI/SettingsView/CardShadow.h"

#include "UI/SettingsView/SoftShape.h"

#include <QPainter>
#include <QPainterPath>
#include <QRect>

CardShadow::CardShadow(qreal cornerRadius, int blurRadius, QPoint offset, QColor color)
    : m_cornerRadius(cornerRadius)
    , m_blurRadius(blurRadius)
    , m_offset(offset)
    , m_color(color)
{
}

void CardShadow::paint(QPainter& painter, const QRect& card)
{
    if (card.isEmpty())
        return;
    if (card.size() != m_renderedFor)
        render(card.size());
    painter.drawImage(card.topLeft() + m_offset + m_origin, m_image);
}

void CardShadow::render(const QSize& cardSize)
{
    m_renderedFor = cardSize;
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(cardSize)), m_cornerRadius, m_cornerRadius);
    SoftShape shape = renderSoftShape(path, m_color, m_blurRadius);
    m_image = std::move(shape.image);
    m_origin = shape.origin;
}
