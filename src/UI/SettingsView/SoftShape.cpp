#include "UI/SettingsView/SoftShape.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr qreal kScale = 0.25;

// One running-sum box blur along every line of an alpha plane; `step` walks a line and
// `lineStride` goes to the next one.
void boxBlur(std::vector<int>& alpha, int lines, int length, int lineStride, int step, int radius,
             std::vector<int>& line)
{
    line.resize(static_cast<std::size_t>(length));
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        int* base = alpha.data() + static_cast<std::ptrdiff_t>(l) * lineStride;
        for (int i = 0; i < length; ++i)
            line[static_cast<std::size_t>(i)] = base[static_cast<std::ptrdiff_t>(i) * step];
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[static_cast<std::size_t>(i)] : 0;
        for (int i = 0; i < length; ++i) {
            base[static_cast<std::ptrdiff_t>(i) * step] = sum / window;
            const int in = i + radius + 1;
            const int out = i - radius;
            sum += (in < length ? line[static_cast<std::size_t>(in)] : 0) - (out >= 0 ? line[static_cast<std::size_t>(out)] : 0);
        }
    }
}

} // namespace

SoftShape renderSoftShape(const QPainterPath& shape, const QColor& color, qreal radius)
{
    // Three box passes come close to a Gaussian; together they reach 1.5 boxes' widths out.
    const qreal sigma = radius / 2.0;
    const int box = std::max(1, static_cast<int>(std::lround(sigma * kScale * 1.2)));
    const int pad = 3 * box + 2;
    const QRectF bounds = shape.boundingRect();
    const QSize small(static_cast<int>(std::ceil(bounds.width() * kScale)) + 2 * pad,
                      static_cast<int>(std::ceil(bounds.height() * kScale)) + 2 * pad);

    QImage mask(small, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(pad, pad);
        painter.scale(kScale, kScale);
        painter.translate(-bounds.topLeft());
        painter.fillPath(shape, Qt::black);
    }

    const int w = small.width();
    const int h = small.height();
    std::vector<int> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uchar* row = mask.constScanLine(y);
        std::copy(row, row + w, alpha.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    std::vector<int> line;
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, h, w, w, 1, box, line);
        boxBlur(alpha, w, h, 1, w, box, line);
    }

    QImage tinted(small, QImage::Format_ARGB32_Premultiplied);
    const int red = color.red();
    const int green = color.green();
    const int blue = color.blue();
    const int colorAlpha = color.alpha();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        const int* source = alpha.data() + static_cast<std::ptrdiff_t>(y) * w;
        for (int x = 0; x < w; ++x)
            row[x] = qPremultiply(qRgba(red, green, blue, source[x] * colorAlpha / 255));
    }

    // Scaled up once, here: drawing it scaled would filter it again at every repaint.
    const QSize full(static_cast<int>(std::lround(w / kScale)), static_cast<int>(std::lround(h / kScale)));
    QImage image(full, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), full), tinted);
    }
    const QPoint origin(static_cast<int>(std::floor(bounds.left() - pad / kScale)),
                        static_cast<int>(std::floor(bounds.top() - pad / kScale)));
    return {image, origin};
}
