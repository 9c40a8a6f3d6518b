#include "UI/SettingsView/CardShadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QRect>

#include <algorithm>
#include <vector>

namespace {

// One box blur along rows (`step` 1) or columns (`step` the row length) of an alpha plane.
void boxBlur(std::vector<int>& alpha, int lines, int length, int lineStride, int step, int radius)
{
    std::vector<int> line(length);
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        int* base = alpha.data() + l * lineStride;
        for (int i = 0; i < length; ++i)
            line[i] = base[i * step];
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += line[std::clamp(i, 0, length - 1)];
        for (int i = 0; i < length; ++i) {
            base[i * step] = sum / window;
            sum += line[std::min(i + radius + 1, length - 1)] - line[std::max(i - radius, 0)];
        }
    }
}

} // namespace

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
    painter.drawImage(card.topLeft() + m_offset - QPoint(margin(), margin()), m_image);
}

void CardShadow::render(const QSize& cardSize)
{
    m_renderedFor = cardSize;
    const int pad = margin();
    const QSize size = cardSize + QSize(2 * pad, 2 * pad);
    QImage shape(size, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(pad, pad, cardSize.width(), cardSize.height()), m_cornerRadius, m_cornerRadius);
        painter.fillPath(path, Qt::black);
    }

    // Three box blurs come close to a Gaussian whose standard deviation is half the radius,
    // which is how the radius of a shadow is usually meant.
    const int w = size.width();
    const int h = size.height();
    std::vector<int> alpha(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[static_cast<std::size_t>(y) * w + x] = qAlpha(row[x]);
    }
    const int boxRadius = std::max(1, m_blurRadius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, h, w, w, 1, boxRadius);
        boxBlur(alpha, w, h, 1, w, boxRadius);
    }

    m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    const int colorAlpha = m_color.alpha();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = alpha[static_cast<std::size_t>(y) * w + x] * colorAlpha / 255;
            row[x] = qPremultiply(qRgba(m_color.red(), m_color.green(), m_color.blue(), a));
        }
    }
}
