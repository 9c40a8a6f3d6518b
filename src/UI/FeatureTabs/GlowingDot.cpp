#include "UI/FeatureTabs/GlowingDot.h"

#include <QPainter>
#include <QRadialGradient>

GlowingDot::GlowingDot(QWidget* parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize GlowingDot::sizeHint() const { return QSize(diameter + 2 * glowRadius, diameter + 2 * glowRadius); }

void GlowingDot::setColour(const QColor& colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    m_image = QImage();
    update();
}

void GlowingDot::render()
{
    const qreal ratio = devicePixelRatioF();
    m_image = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(Qt::transparent);
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const qreal dotRadius = diameter / 2.0;
    const qreal outer = dotRadius + glowRadius;
    // The glow fades from the dot's edge to nothing at the widget's, like a blur of that radius.
    QRadialGradient glow(centre, outer);
    QColor inner = m_colour;
    inner.setAlphaF(0.55);
    QColor faint = m_colour;
    faint.setAlphaF(0.18);
    QColor none = m_colour;
    none.setAlphaF(0);
    glow.setColorAt(dotRadius / outer, inner);
    glow.setColorAt((dotRadius + glowRadius * 0.45) / outer, faint);
    glow.setColorAt(1, none);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, outer, outer);
    painter.setBrush(m_colour);
    painter.drawEllipse(centre, dotRadius, dotRadius);
}

void GlowingDot::paintEvent(QPaintEvent*)
{
    if (m_image.isNull() || m_image.deviceIndependentSize() != QSizeF(size()))
        render();
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}
