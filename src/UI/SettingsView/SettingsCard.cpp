#include "UI/SettingsView/SettingsCard.h"

#include "UI/SettingsView/FrameColors.h"
#include "UI/SettingsView/GlassBackdrop.h"

#include <QChildEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

QPainterPath cardPath(const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, GlassBackdrop::cardCornerRadius, GlassBackdrop::cardCornerRadius);
    return path;
}

} // namespace

// Drawn as four corners cut from one small rounded outline and four straight lines between
// them: stroking the whole outline at every repaint would rasterise a path as large as the card.
class SettingsCard::Rim : public QWidget {
public:
    explicit Rim(SettingsCard* card) : QWidget(card), m_card(card)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setObjectName(QStringLiteral("cardRim"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor color = FrameColors::forGlass(m_card->isLight()).rim;
        const qreal ratio = devicePixelRatioF();
        if (m_corners.isNull() || color != m_color || m_corners.devicePixelRatio() != ratio)
            renderCorners(color, ratio);
        const int corner = kCorner;
        const int w = width();
        const int h = height();
        if (w < 2 * corner || h < 2 * corner)
            return;
        QPainter painter(this);
        const auto quadrant = [&](int x, int y) {
            return QRectF(x * ratio, y * ratio, corner * ratio, corner * ratio);
        };
        painter.drawImage(QRect(0, 0, corner, corner), m_corners, quadrant(0, 0));
        painter.drawImage(QRect(w - corner, 0, corner, corner), m_corners, quadrant(corner, 0));
        painter.drawImage(QRect(0, h - corner, corner, corner), m_corners, quadrant(0, corner));
        painter.drawImage(QRect(w - corner, h - corner, corner, corner), m_corners, quadrant(corner, corner));
        painter.fillRect(QRect(corner, 0, w - 2 * corner, 1), color);
        painter.fillRect(QRect(corner, h - 1, w - 2 * corner, 1), color);
        painter.fillRect(QRect(0, corner, 1, h - 2 * corner), color);
        painter.fillRect(QRect(w - 1, corner, 1, h - 2 * corner), color);
    }

private:
    // A corner's square: the radius and the pixel the outline's curve ends on.
    static constexpr int kCorner = int(GlassBackdrop::cardCornerRadius) + 1;

    void renderCorners(const QColor& color, qreal ratio)
    {
        const int side = 2 * kCorner;
        m_corners = QImage(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
        m_corners.setDevicePixelRatio(ratio);
        m_corners.fill(Qt::transparent);
        QPainter painter(&m_corners);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color, 1));
        painter.drawPath(cardPath(QRectF(0, 0, side, side).adjusted(0.5, 0.5, -0.5, -0.5)));
        m_color = color;
    }

    SettingsCard* m_card;
    QImage m_corners;
    QColor m_color;
};

SettingsCard::SettingsCard(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("settingsCard"));
    m_rim = new Rim(this);
}

void SettingsCard::setLight(bool light)
{
    if (light == m_light)
        return;
    m_light = light;
    update();
    m_rim->update();
}

void SettingsCard::setFloating(bool floating)
{
    m_floating = floating;
    m_rim->setVisible(floating);
}

void SettingsCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_rim->setGeometry(rect());
    m_rim->raise();
}

void SettingsCard::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    // The rim stays above whatever is added later.
    if (event->added() && m_rim && event->child() != m_rim)
        m_rim->raise();
}

FrameDivider::FrameDivider(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
{
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

void FrameDivider::setLight(bool light)
{
    if (light == m_light)
        return;
    m_light = light;
    update();
}

void FrameDivider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), FrameColors::forGlass(m_light).divider);
}
