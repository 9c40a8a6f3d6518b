#include "UI/SettingsView/GlassBackdrop.h"

#include "UI/SettingsView/FrameColors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

struct GlowCircle {
    qreal diameter;
    qreal blurRadius;
    // From the centre of the area, y down.
    QPointF shift;
};
constexpr GlowCircle kLarge{500, 60, {210, -180}};
constexpr GlowCircle kSmall{380, 55, {-210, 210}};

constexpr qreal kShadowRadius = 22;
constexpr QPoint kShadowOffset{0, 14};

SoftShape softCircle(const GlowCircle& glow, const QColor& color)
{
    QPainterPath path;
    path.addEllipse(QRectF(-glow.diameter / 2, -glow.diameter / 2, glow.diameter, glow.diameter));
    return renderSoftShape(path, color, glow.blurRadius);
}

void drawCircle(QPainter& painter, const SoftShape& circle, const QRect& area, const GlowCircle& glow)
{
    const QPointF centre = QRectF(area).center() + glow.shift;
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

const SoftShape& GlassBackdrop::shadowTemplate()
{
    if (!m_shadow) {
        // Large enough that its middle row and column lie clear of the corners and the blur.
        const int side = 2 * (int(cardCornerRadius) + int(2 * kShadowRadius) + kShadowOffset.y()) + 1;
        m_shadowTemplateCard = QSize(side, side);
        QPainterPath path;
        path.addRoundedRect(QRectF(0, 0, side, side), cardCornerRadius, cardCornerRadius);
        m_shadow = renderSoftShape(path, FrameColors::forGlass(true).shadow, kShadowRadius);
        // The card's pane is translucent: its shadow shows only around it, never through it.
        QPainter eraser(&m_shadow->image);
        eraser.setRenderHint(QPainter::Antialiasing);
        eraser.setCompositionMode(QPainter::CompositionMode_Clear);
        eraser.translate(-QPointF(m_shadow->origin) - QPointF(kShadowOffset));
        eraser.fillPath(path, Qt::black);
    }
    return *m_shadow;
}

void GlassBackdrop::paintShadow(QPainter& painter, const QRect& card)
{
    const SoftShape& shadow = shadowTemplate();
    const QImage& image = shadow.image;
    // The template's image and the card's: the same margins around a longer middle.
    const QSize grow = card.size() - m_shadowTemplateCard;
    const QPoint topLeft = card.topLeft() + kShadowOffset + shadow.origin;
    const int cx = image.width() / 2;
    const int cy = image.height() / 2;
    const int right = image.width() - cx - 1;
    const int bottom = image.height() - cy - 1;
    const int middleWidth = 1 + grow.width();
    const int middleHeight = 1 + grow.height();
    if (middleWidth < 1 || middleHeight < 1)
        return;
    // Source columns and rows: before the middle, the middle one, after it.
    const int sx[3] = {0, cx, cx + 1};
    const int sw[3] = {cx, 1, right};
    const int sy[3] = {0, cy, cy + 1};
    const int sh[3] = {cy, 1, bottom};
    const int dx[3] = {0, cx, cx + middleWidth};
    const int dw[3] = {cx, middleWidth, right};
    const int dy[3] = {0, cy, cy + middleHeight};
    const int dh[3] = {cy, middleHeight, bottom};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1)
                continue; // under the card
            painter.drawImage(QRect(topLeft + QPoint(dx[column], dy[row]), QSize(dw[column], dh[row])), image,
                              QRect(sx[column], sy[row], sw[column], sh[row]));
        }
    }
}

void GlassBackdrop::paint(QPainter& painter, const QRect& area, const QRect& card, bool light, bool floating)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (m_composed.isNull() || area != m_composedArea || card != m_composedCard || light != m_composedLight
        || floating != m_composedFloating || m_composed.devicePixelRatio() != ratio)
        compose(area, card, light, floating, ratio);
    painter.drawImage(area.topLeft(), m_composed);
}

void GlassBackdrop::compose(const QRect& area, const QRect& card, bool light, bool floating, qreal devicePixelRatio)
{
    m_composedArea = area;
    m_composedCard = card;
    m_composedLight = light;
    m_composedFloating = floating;
    m_composed = QImage(area.size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    m_composed.setDevicePixelRatio(devicePixelRatio);

    QPainter painter(&m_composed);
    painter.translate(-area.topLeft());
    const FrameColors& colors = FrameColors::forGlass(light);
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, colors.backdropTopLeading);
    gradient.setColorAt(1, colors.backdropBottomTrailing);
    painter.fillRect(area, gradient);

    const Circles& both = circles(light);
    drawCircle(painter, both.large, area, kLarge);
    drawCircle(painter, both.small, area, kSmall);
    if (!card.isEmpty() && !floating) {
        painter.fillRect(card, colors.material);
    } else if (!card.isEmpty()) {
        paintShadow(painter, card);
        // The card's translucent pane; its rim is drawn above the card's content.
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath pane;
        pane.addRoundedRect(QRectF(card), cardCornerRadius, cardCornerRadius);
        painter.fillPath(pane, colors.material);
    }
}
