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
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(FrameColors::forGlass(m_card->isLight()).rim, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(cardPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5)));
    }

private:
    SettingsCard* m_card;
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
