#include "UI/SettingsView/GlassBackdrop.h"

#include "UI/SettingsView/FrameColors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

struct CircleSpec {
    qreal diameter;
    qreal blurRadius;
    // From the centre of the area, y down.
    QPointF shift;
};
constexpr CircleSpec kLarge{500, 60, {210, -180}};
constexpr CircleSpec kSmall{380, 55, {-210, 210}};

constexpr qreal kShadowRadius = 22;
constexpr QPoint kShadowOffset{0, 14};

SoftShape softCircle(const CircleSpec& spec, const QColor& color)
{
    QPainterPath path;
    path.addEllipse(QRectF(-spec.diameter / 2, -spec.diameter / 2, spec.diameter, spec.diameter));
    return renderSoftShape(path, color, spec.blurRadius);
}

void drawCircle(QPainter& painter, const SoftShape& circle, const QRect& area, const CircleSpec& spec)
{
    const QPointF centre = QRectF(area).center() + spec.shift;
    painter.drawImage(centre + QPointF(circle.origin), circle.image);
}

} // namespace

const GlassBackdrop::Circles& GlassBackdrop::circles(bool light)
{
    std::optional<Circles>& cached = light ? m_lightCircles : m_darkCircles;
    if (!cached) {
        const FrameColors& colors = FrameColors::forGlass(light);
        cached = Circles{softCircle(kLarge, colors.largeCircle), softCircle(kSmall, colors.smallCircle)};
    }
    return *cached;
}

const SoftShape& GlassBackdrop::shadow(const QSize& cardSize)
{
    if (!m_shadow || m_shadowSize != cardSize) {
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(cardSize)), cardCornerRadius, cardCornerRadius);
        m_shadow = renderSoftShape(path, FrameColors::forGlass(true).shadow, kShadowRadius);
        m_shadowSize = cardSize;
        // The card's pane is translucent: its shadow shows only around it, never through it.
        QPainter eraser(&m_shadow->image);
        eraser.setRenderHint(QPainter::Antialiasing);
        eraser.setCompositionMode(QPainter::CompositionMode_Clear);
        eraser.translate(-QPointF(m_shadow->origin) - QPointF(kShadowOffset));
        eraser.fillPath(path, Qt::black);
    }
    return *m_shadow;
}

void GlassBackdrop::paint(QPainter& painter, const QRect& area, const QRect& card, bool light)
{
    const FrameColors& colors = FrameColors::forGlass(light);
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, colors.backdropTopLeading);
    gradient.setColorAt(1, colors.backdropBottomTrailing);
    painter.fillRect(area, gradient);

    painter.save();
    painter.setClipRect(area);
    const Circles& both = circles(light);
    drawCircle(painter, both.large, area, kLarge);
    drawCircle(painter, both.small, area, kSmall);
    if (!card.isEmpty()) {
        const SoftShape& cardShadow = shadow(card.size());
        painter.drawImage(card.topLeft() + kShadowOffset + cardShadow.origin, cardShadow.image);
    }
    painter.restore();
}
