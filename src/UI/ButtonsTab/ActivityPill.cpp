#include "UI/ButtonsTab/ActivityPill.h"

#include "UI/Controls/Colours.h"
#include "UI/Controls/TextStyles.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int horizontalPadding = 10;
constexpr int verticalPadding = 5;
} // namespace

ActivityPill::ActivityPill(const QString& label, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
{
    setObjectName(QStringLiteral("activityPill"));
    setFont(UI::TextStyles::font(UI::TextStyle::subheadline, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    measure();
}

void ActivityPill::setLabel(const QString& label)
{
    if (label == m_label)
        return;
    m_label = label;
    measure();
    update();
}

void ActivityPill::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    update();
}

void ActivityPill::setLight(bool light)
{
    if (light == m_light)
        return;
    m_light = light;
    update();
}

QColor ActivityPill::textColour(bool active, bool light)
{
    return active ? QColor(Qt::white) : UI::Colours::named(UI::NamedColour::secondaryLabel, light);
}

QColor ActivityPill::fillColour(bool active)
{
    return active ? UI::Colours::withOpacity(accentColour(), 0.85) : QColor(Qt::transparent);
}

QColor ActivityPill::outlineColour(bool active, bool light)
{
    return active ? UI::Colours::withOpacity(accentColour(), 0.75)
                  : UI::Colours::named(UI::NamedColour::secondaryLabel, light, 0.28);
}

void ActivityPill::measure()
{
    const QFontMetrics metrics(font());
    m_size = QSize(metrics.horizontalAdvance(m_label) + 2 * horizontalPadding, metrics.height() + 2 * verticalPadding);
    updateGeometry();
}

void ActivityPill::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        measure();
}

void ActivityPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = capsule.height() / 2;
    QPainterPath path;
    path.addRoundedRect(capsule, radius, radius);
    if (m_active)
        painter.fillPath(path, fillColour(true));
    painter.setPen(QPen(outlineColour(m_active, m_light), 1));
    painter.drawPath(path);
    painter.setPen(textColour(m_active, m_light));
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}
