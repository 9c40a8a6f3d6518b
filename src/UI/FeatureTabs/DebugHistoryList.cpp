#include "UI/FeatureTabs/DebugHistoryList.h"

#include "Core/EventTap/EventMonitor.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/TextStyles.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

DebugHistoryList::DebugHistoryList(const EventMonitor& monitor, QWidget* parent)
    : QWidget(parent)
    , m_monitor(monitor)
    , m_font(UI::TextStyles::font(QFontDatabase::systemFont(QFontDatabase::FixedFont), UI::TextStyle::caption))
    , m_lineHeight(QFontMetrics(m_font).height())
    , m_shownRows(rowCount())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DebugHistoryList::logChanged()
{
    const int rows = rowCount();
    if (rows != m_shownRows) {
        m_shownRows = rows;
        updateGeometry();
    }
    update();
}

void DebugHistoryList::setLight(bool light)
{
    if (light == m_light)
        return;
    m_light = light;
    update();
}

int DebugHistoryList::rowCount() const { return static_cast<int>(m_monitor.debugLog().size()); }

QString DebugHistoryList::valueText(const MouseEventInfo& info)
{
    if (info.buttonNumber >= 0)
        return QString::asprintf("btn=%lld", static_cast<long long>(info.buttonNumber));
    return QString::asprintf("dx=%d dy=%d", info.scrollDeltaX, info.scrollDeltaY);
}

QString DebugHistoryList::rowType(int index) const { return m_monitor.debugLog().at(index).type; }

QString DebugHistoryList::rowValue(int index) const { return valueText(m_monitor.debugLog().at(index)); }

QColor DebugHistoryList::typeColour() const { return UI::Colours::named(UI::NamedColour::secondaryLabel, m_light); }

// Button numbers take the accent colour and scroll deltas blue; the window's accent is its
// blue, so one colour serves both.
QColor DebugHistoryList::valueColour() const { return UI::Colours::named(UI::NamedColour::blue, m_light); }

QSize DebugHistoryList::sizeHint() const
{
    const int height = m_shownRows == 0 ? 0 : m_shownRows * m_lineHeight + (m_shownRows - 1) * rowSpacing;
    return {0, height};
}

void DebugHistoryList::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    const QColor typeInk = typeColour();
    const QColor valueInk = valueColour();
    const QList<MouseEventInfo>& log = m_monitor.debugLog();
    const int rows = std::min(m_shownRows, static_cast<int>(log.size()));
    const int stride = m_lineHeight + rowSpacing;
    const int first = std::max(0, event->rect().top() / stride);
    // Plain runs at a baseline: the formatting path of a rectangle would lay each text out.
    const int ascent = metrics.ascent();
    for (int i = first; i < rows; ++i) {
        const int top = i * stride;
        if (top > event->rect().bottom())
            break;
        const MouseEventInfo& info = log.at(i);
        painter.setPen(typeInk);
        painter.drawText(QPoint(0, top + ascent), info.type);
        painter.setPen(valueInk);
        painter.drawText(QPoint(metrics.horizontalAdvance(info.type) + columnSpacing, top + ascent), valueText(info));
    }
}
