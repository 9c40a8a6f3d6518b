#include "UI/SmartButton/SmartButtonRadialView.h"

#include "Platform/Symbols.h"
#include "Platform/Workspace.h"
#include "UI/SmartButton/CustomIconCache.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

const QColor accentBlue(10, 132, 255);

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

// A soft shadow of `source`'s shape: its alpha, blurred, in `color`. Three box passes come
// close enough to a gaussian whose radius is `radius`.
QImage shadowOf(const QImage& source, const QColor& color, double radius)
{
    const QImage alpha = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = alpha.width();
    const int height = alpha.height();
    std::vector<float> values(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
        for (int x = 0; x < width; ++x)
            values[static_cast<size_t>(y) * width + x] = qAlpha(line[x]) / 255.0f;
    }
    const int box = std::max(1, static_cast<int>(std::lround(radius / 2)));
    std::vector<float> scratch(values.size());
    auto pass = [&](bool horizontal) {
        const int length = horizontal ? width : height;
        const int lines = horizontal ? height : width;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> float& {
                const int x = horizontal ? i : l;
                const int y = horizontal ? l : i;
                return values[static_cast<size_t>(y) * width + x];
            };
            float sum = 0;
            for (int i = -box; i <= box; ++i)
                sum += (i >= 0 && i < length) ? at(i) : 0.0f;
            for (int i = 0; i < length; ++i) {
                const int x = horizontal ? i : l;
                const int y = horizontal ? l : i;
                scratch[static_cast<size_t>(y) * width + x] = sum / (2 * box + 1);
                const int leaving = i - box;
                const int entering = i + box + 1;
                if (leaving >= 0)
                    sum -= at(leaving);
                if (entering < length)
                    sum += at(entering);
            }
        }
        values.swap(scratch);
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(source.devicePixelRatio());
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float a = std::clamp(values[static_cast<size_t>(y) * width + x], 0.0f, 1.0f) * color.alphaF();
            line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), static_cast<int>(a * 255)));
        }
    }
    return result;
}

struct ShadowStyle {
    QColor color;
    double radius = 0;
    QPointF offset;
};

// Paints `draw` into a layer of `logicalSize`, with an optional shadow beneath it.
QImage renderLayer(const QSize& logicalSize, qreal pixelRatio, const std::optional<ShadowStyle>& shadow,
                   const std::function<void(QPainter&)>& draw)
{
    QImage layer(logicalSize * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(pixelRatio);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        draw(painter);
    }
    if (!shadow)
        return layer;
    QImage composed(layer.size(), QImage::Format_ARGB32_Premultiplied);
    composed.setDevicePixelRatio(pixelRatio);
    composed.fill(Qt::transparent);
    QPainter painter(&composed);
    painter.drawImage(shadow->offset, shadowOf(layer, shadow->color, shadow->radius * pixelRatio));
    painter.drawImage(QPointF(0, 0), layer);
    return composed;
}

// A round button with a symbol: filled circle, thin blue outline, optional blue glow.
class RoundSymbolButton : public QAbstractButton {
public:
    struct Style {
        QString symbol;
        double diameter;
        double symbolSize;
        double fillOpacity;
        double strokeWidth;
        std::optional<ShadowStyle> glow;
    };

    RoundSymbolButton(Style style, QWidget* parent)
        : QAbstractButton(parent)
        , m_style(std::move(style))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        const int side = static_cast<int>(std::ceil(m_style.diameter + 2 * padding()));
        setFixedSize(side, side);
    }

    // Centres the circle, not the widget's shadow margin, on `point`.
    void centerAt(const QPointF& point)
    {
        move(static_cast<int>(std::lround(point.x() - width() / 2.0)),
             static_cast<int>(std::lround(point.y() - height() / 2.0)));
    }

protected:
    bool hitButton(const QPoint& pos) const override
    {
        const QPointF d = QPointF(pos) - QRectF(rect()).center();
        return std::hypot(d.x(), d.y()) <= m_style.diameter / 2;
    }

    void paintEvent(QPaintEvent*) override
    {
        const qreal ratio = devicePixelRatioF();
        if (m_cache.isNull() || m_cacheRatio != ratio) {
            m_cache = renderLayer(size(), ratio, m_style.glow, [this](QPainter& p) { drawFace(p); });
            m_cacheRatio = ratio;
        }
        QPainter painter(this);
        if (isDown())
            painter.setOpacity(0.7);
        painter.drawImage(QPointF(0, 0), m_cache);
    }

private:
    double padding() const { return m_style.glow ? 2 * m_style.glow->radius : 1; }

    void drawFace(QPainter& p) const
    {
        const QPointF center = QRectF(rect()).center();
        const double r = m_style.diameter / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(Qt::black, m_style.fillOpacity));
        p.drawEllipse(center, r, r);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withOpacity(accentBlue, 0.75), m_style.strokeWidth));
        p.drawEllipse(center, r, r);
        const int symbolPixels = static_cast<int>(std::lround(m_style.symbolSize * p.device()->devicePixelRatioF()));
        QImage symbol = Platform::Symbols::image(m_style.symbol, QSize(symbolPixels, symbolPixels), Qt::white);
        if (symbol.isNull())
            return;
        symbol.setDevicePixelRatio(p.device()->devicePixelRatioF());
        const QSizeF shown = symbol.deviceIndependentSize();
        p.drawImage(QPointF(center.x() - shown.width() / 2, center.y() - shown.height() / 2), symbol);
    }

    Style m_style;
    QImage m_cache;
    qreal m_cacheRatio = 0;
};

// Where a tile's parts sit in its frame: the icon's circle above a one-line name.
struct TileLayout {
    static constexpr double iconSide = 64;
    static constexpr double iconPadding = 13;
    static constexpr double circleDiameter = iconSide + 2 * iconPadding;
    static constexpr double nameWidth = 120;
    static constexpr double spacing = 5;

    QRectF circle;
    // The 120-point line the name is drawn in, and the part of it the drawn name covers.
    QRectF nameLine;
    QRectF nameExtent;
    // The name as it is drawn: one line, cut to the line's width.
    QString shownName;

    TileLayout(const QString& name, const QFontMetrics& metrics, const QSize& frame)
    {
        const double lineHeight = metrics.height();
        const double top = (frame.height() - (circleDiameter + spacing + lineHeight)) / 2;
        circle = QRectF((frame.width() - circleDiameter) / 2, top, circleDiameter, circleDiameter);
        nameLine = QRectF((frame.width() - nameWidth) / 2, circle.bottom() + spacing, nameWidth, lineHeight);
        shownName = metrics.elidedText(name, Qt::ElideRight, static_cast<int>(nameWidth));
        const double shownWidth = std::min<double>(nameWidth, metrics.horizontalAdvance(shownName));
        nameExtent = QRectF(nameLine.center().x() - shownWidth / 2, nameLine.top(), shownWidth, lineHeight);
    }

    // What a click can hit: the circle and the drawn name, not the frame's empty corners.
    QRegion hitRegion() const
    {
        return QRegion(circle.toAlignedRect(), QRegion::Ellipse) + QRegion(nameExtent.toAlignedRect());
    }
};

// What a tile looks like: its icon in a glowing dark circle above its name, all in white.
// It takes no clicks; its tile does.
class RadialAppTileFace : public QWidget {
public:
    RadialAppTileFace(QImage icon, const QAbstractButton* tile, QWidget* parent)
        : QWidget(parent)
        , m_icon(std::move(icon))
        , m_tile(tile)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const qreal ratio = devicePixelRatioF();
        if (m_cache.isNull() || m_cacheRatio != ratio) {
            m_cache = renderLayer(size(), ratio, ShadowStyle{withOpacity(Qt::black, 0.8), 4, QPointF(0, 2)},
                                  [this](QPainter& p) { drawStack(p); });
            m_cacheRatio = ratio;
        }
        QPainter painter(this);
        if (m_tile->isDown())
            painter.setOpacity(0.7);
        painter.drawImage(QPointF(0, 0), m_cache);
    }

private:
    void drawStack(QPainter& p) const
    {
        const TileLayout layout(m_tile->text(), m_tile->fontMetrics(), size());
        const QPointF center = layout.circle.center();
        const double r = TileLayout::circleDiameter / 2;
        const qreal ratio = p.device()->devicePixelRatioF();

        // The blue glow of the icon's circle, then the circle and its icon over it.
        const QImage disc = renderLayer(size(), ratio, ShadowStyle{withOpacity(accentBlue, 0.28), 12, {}},
                                        [&](QPainter& g) {
                                            g.setPen(Qt::NoPen);
                                            g.setBrush(withOpacity(Qt::black, 0.54));
                                            g.drawEllipse(center, r, r);
                                            g.setBrush(Qt::NoBrush);
                                            g.setPen(QPen(withOpacity(accentBlue, 0.75), 1.4));
                                            g.drawEllipse(center, r, r);
                                        });
        p.drawImage(QPointF(0, 0), disc);
        if (!m_icon.isNull()) {
            const double side = TileLayout::iconSide;
            p.drawImage(QRectF(center.x() - side / 2, center.y() - side / 2, side, side), m_icon);
        }

        p.setPen(Qt::white);
        p.setFont(m_tile->font());
        p.drawText(layout.nameLine, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, layout.shownName);
    }

    QImage m_icon;
    const QAbstractButton* m_tile;
    QImage m_cache;
    qreal m_cacheRatio = 0;
};

// One item's button. Neighbouring tiles' frames overlap each other and the close button, so
// the button takes clicks only where its face draws something, and leaves the rest to what
// lies under it; it draws nothing itself.
class RadialAppTile : public QAbstractButton {
public:
    RadialAppTile(const SmartButtonApp& item, QWidget* parent)
        : QAbstractButton(parent)
    {
        setText(item.name);
        setAccessibleName(item.name);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(SmartButtonRadialView::tileSize);
        QFont caption = font();
        caption.setPointSizeF(std::max(8.0, caption.pointSizeF() * 0.85));
        caption.setWeight(QFont::DemiBold);
        setFont(caption);
        setMask(TileLayout(item.name, fontMetrics(), size()).hitRegion());

        m_face = new RadialAppTileFace(SmartButtonRadialView::icon(item), this, parent);
        m_face->setFixedSize(size());
        connect(this, &QAbstractButton::pressed, m_face, qOverload<>(&QWidget::update));
        connect(this, &QAbstractButton::released, m_face, qOverload<>(&QWidget::update));
    }

    ~RadialAppTile() override { delete m_face.data(); }

    void centerAt(const QPointF& point)
    {
        move(static_cast<int>(std::lround(point.x() - width() / 2.0)),
             static_cast<int>(std::lround(point.y() - height() / 2.0)));
        m_face->move(pos());
    }

    // Above everything laid out before it, its face included.
    void raiseWithFace()
    {
        m_face->raise();
        raise();
    }

protected:
    bool hitButton(const QPoint& pos) const override { return mask().contains(pos); }
    void paintEvent(QPaintEvent*) override {}

private:
    QPointer<QWidget> m_face;
};

} // namespace

SmartButtonRadialView::SmartButtonRadialView(SmartButtonRadialContent content, QWidget* parent)
    : QWidget(parent)
    , m_content(std::move(content))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);

    // Each round button forwards its click to one of the content's callbacks.
    const auto roundButton = [this](RoundSymbolButton::Style style, const QString& toolTip,
                                    std::function<void()> SmartButtonRadialContent::*callback) {
        auto* button = new RoundSymbolButton(std::move(style), this);
        button->setToolTip(toolTip);
        connect(button, &QAbstractButton::clicked, this, [this, callback] {
            if (m_content.*callback)
                (m_content.*callback)();
        });
        return button;
    };
    m_centerButton = roundButton({QStringLiteral("circle.grid.3x3.fill"), centerButtonDiameter, 30, 0.58, 1.5,
                                  ShadowStyle{withOpacity(accentBlue, 0.42), 15, {}}},
                                 QStringLiteral("Open Applications"), &SmartButtonRadialContent::onOpenApplications);
    m_closeButton = roundButton({QStringLiteral("xmark"), smallButtonDiameter, 14, 0.55, 1.4, std::nullopt},
                                QStringLiteral("Close Smart Button"), &SmartButtonRadialContent::onDismiss);
    m_editButton = roundButton({QStringLiteral("pencil"), smallButtonDiameter, 14, 0.55, 1.4, std::nullopt},
                               QStringLiteral("Edit Smart Button"), &SmartButtonRadialContent::onEdit);

    const int shown = std::min<int>(m_content.apps.size(), SmartButtonGeometry::maxShownItems);
    for (int i = 0; i < shown; ++i) {
        const SmartButtonApp item = m_content.apps[i];
        auto* tile = new RadialAppTile(item, this);
        tile->setObjectName(item.id.toString(QUuid::WithoutBraces));
        connect(tile, &QAbstractButton::clicked, this, [this, item] {
            if (m_content.onLaunch)
                m_content.onLaunch(item);
        });
        m_tiles.append(tile);
    }
    layoutChildren();
}

QPointF SmartButtonRadialView::ringCenter() const
{
    return m_content.geometry.clampedCenter(QSizeF(size()));
}

QImage SmartButtonRadialView::icon(const SmartButtonApp& item)
{
    const QImage custom = CustomIconCache::load(item.iconPath);
    if (!custom.isNull())
        return custom;
    if (item.kind == SmartButtonItemKind::shortcut)
        return Platform::Symbols::image(QStringLiteral("keyboard"), QSize(128, 128), Qt::white);
    return Platform::Workspace::icon(item.path).pixmap(QSize(128, 128)).toImage();
}

void SmartButtonRadialView::layoutChildren()
{
    const QPointF c = ringCenter();
    const SmartButtonGeometry& geometry = m_content.geometry;
    static_cast<RoundSymbolButton*>(m_centerButton)->centerAt(c);
    static_cast<RoundSymbolButton*>(m_closeButton)->centerAt(geometry.closePosition(c));
    static_cast<RoundSymbolButton*>(m_editButton)->centerAt(geometry.editPosition(c));
    const int count = static_cast<int>(m_tiles.size());
    for (int i = 0; i < count; ++i)
        static_cast<RadialAppTile*>(m_tiles[i])->centerAt(geometry.position(i, count, c));
    // Tiles above the ring buttons, as they are listed last.
    for (QAbstractButton* tile : m_tiles)
        static_cast<RadialAppTile*>(tile)->raiseWithFace();
}

void SmartButtonRadialView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), withOpacity(Qt::black, 0.16));

    const QPointF c = ringCenter();
    const double r = m_content.geometry.outerRingRadius;
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(Qt::black, 0.58));
    painter.drawEllipse(c, r, r);
    // The border lies inside the ring's edge.
    const double border = 1.5;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withOpacity(accentBlue, 0.75), border));
    painter.drawEllipse(c, r - border / 2, r - border / 2);
}

void SmartButtonRadialView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

bool SmartButtonRadialView::isOnBackground(const QPointF& point) const
{
    return rect().contains(point.toPoint()) && !m_content.geometry.ringContains(ringCenter(), point);
}

void SmartButtonRadialView::mousePressEvent(QMouseEvent* event)
{
    m_pressedOnBackground = event->button() == Qt::LeftButton && isOnBackground(event->position());
    event->accept();
}

void SmartButtonRadialView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool tapped = m_pressedOnBackground && event->button() == Qt::LeftButton && isOnBackground(event->position());
    m_pressedOnBackground = false;
    event->accept();
    if (tapped && m_content.onDismiss)
        m_content.onDismiss();
}

void SmartButtonRadialView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (m_content.onDismiss)
            m_content.onDismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}
