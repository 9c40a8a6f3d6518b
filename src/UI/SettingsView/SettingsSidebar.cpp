#include "UI/SettingsView/SettingsSidebar.h"

#include "Platform/Symbols.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/Controls/TextStyles.h"
#include "UI/SettingsView/FrameColors.h"
#include "UI/SettingsView/SettingsViewState.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kRowPadding = 10;
constexpr int kSymbolTitleSpacing = 5;
constexpr qreal kRowRadius = 10;

int symbolPixels() { return UI::TextStyles::metrics(UI::TextStyle::callout).pixelSize + 3; }

} // namespace

SidebarRow::SidebarRow(SettingsVocabulary::Tab tab, QWidget* parent)
    : QAbstractButton(parent)
    , m_tab(tab)
{
    setObjectName(QStringLiteral("sidebarRow.") + SettingsVocabulary::caseName(tab));
    setFont(UI::TextStyles::font(UI::TextStyle::subheadline, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SidebarRow::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void SidebarRow::setLight(bool light)
{
    if (light == m_light)
        return;
    m_light = light;
    update();
}

void SidebarRow::setTitle(const QString& title)
{
    if (title == text())
        return;
    setText(title);
    setToolTip(title);
    update();
}

QSize SidebarRow::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {SettingsSidebar::width - 2 * kRowPadding,
            kRowPadding + symbolPixels() + kSymbolTitleSpacing + metrics.height() + kRowPadding};
}

QColor SidebarRow::textColor() const
{
    const FrameColors& colors = FrameColors::forGlass(m_light);
    return m_selected ? colors.rowTextSelected : colors.rowTextUnselected;
}

const QImage& SidebarRow::symbolImage()
{
    // Drawn again only when its colour changes.
    const QColor color = textColor();
    if (m_symbol.isNull() || color != m_symbolColor) {
        const qreal ratio = devicePixelRatioF();
        const int pixels = static_cast<int>(symbolPixels() * ratio);
        m_symbol = Platform::Symbols::image(symbolName(), QSize(pixels, pixels), color);
        m_symbol.setDevicePixelRatio(ratio);
        m_symbolColor = color;
    }
    return m_symbol;
}

void SidebarRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FrameColors& colors = FrameColors::forGlass(m_light);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()), kRowRadius, kRowRadius);
    painter.fillPath(background, m_selected ? colors.rowBackgroundSelected : colors.rowBackgroundUnselected);

    const int symbolSize = symbolPixels();
    const QImage& symbol = symbolImage();
    if (!symbol.isNull())
        painter.drawImage(QRect((width() - symbolSize) / 2, kRowPadding, symbolSize, symbolSize), symbol);

    // One line, cut by the row's width.
    painter.setFont(font());
    painter.setPen(textColor());
    const QFontMetrics metrics(font());
    const QRect titleRect((width() - titleWidth) / 2, kRowPadding + symbolSize + kSymbolTitleSpacing, titleWidth,
                          metrics.height());
    const QString shown = metrics.elidedText(text(), Qt::ElideRight, titleRect.width());
    painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

SettingsSidebar::SettingsSidebar(SettingsViewState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("sidebar"));
    setFixedWidth(width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kRowPadding, kRowPadding, kRowPadding, kRowPadding);
    layout->setSpacing(12);

    const int gearPixels = UI::TextStyles::metrics(UI::TextStyle::title3).pixelSize + 3;
    m_gear = new UI::SymbolLabel(QStringLiteral("gearshape.fill"), gearPixels,
                                 FrameColors::forGlass(m_light).gear, this);
    m_gear->setObjectName(QStringLiteral("sidebarGear"));
    layout->addSpacing(14);
    layout->addWidget(m_gear, 0, Qt::AlignHCenter);

    m_rowLayout = new QVBoxLayout;
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(12);
    layout->addLayout(m_rowLayout);
    layout->addStretch(1);

    syncRows();
    connect(&m_state, &SettingsViewState::availableTabsChanged, this, &SettingsSidebar::syncRows);
    connect(&m_state, &SettingsViewState::selectedTabChanged, this, &SettingsSidebar::syncSelection);
    connect(&m_state, &SettingsViewState::languageChanged, this, &SettingsSidebar::retranslate);
}

void SettingsSidebar::setLight(bool light)
{
    if (light == m_light)
        return;
    m_light = light;
    m_gear->setColour(FrameColors::forGlass(light).gear);
    for (SidebarRow* row : std::as_const(m_rows))
        row->setLight(light);
}

void SettingsSidebar::syncRows()
{
    // Rows are kept by their tab: a row that stays is reused, in its new place.
    const QList<SettingsVocabulary::Tab> tabs = m_state.availableTabs();
    QList<SidebarRow*> kept;
    for (SidebarRow* row : std::as_const(m_rows)) {
        if (tabs.contains(row->tab())) {
            kept.append(row);
        } else {
            m_rowLayout->removeWidget(row);
            delete row;
        }
    }
    m_rows.clear();
    for (SettingsVocabulary::Tab tab : tabs) {
        SidebarRow* row = nullptr;
        for (SidebarRow* candidate : std::as_const(kept)) {
            if (candidate->tab() == tab)
                row = candidate;
        }
        if (!row) {
            row = new SidebarRow(tab, this);
            row->setLight(m_light);
            row->setTitle(m_state.tabTitle(tab));
            connect(row, &QAbstractButton::clicked, this, [this, tab] { m_state.setSelectedTab(tab); });
        }
        m_rowLayout->removeWidget(row);
        m_rowLayout->addWidget(row);
        m_rows.append(row);
    }
    fitTitles();
    syncSelection();
}

void SettingsSidebar::syncSelection()
{
    for (SidebarRow* row : std::as_const(m_rows))
        row->setSelected(row->tab() == m_state.selectedTab());
}

void SettingsSidebar::retranslate()
{
    for (SidebarRow* row : std::as_const(m_rows))
        row->setTitle(m_state.tabTitle(row->tab()));
    fitTitles();
}

void SettingsSidebar::fitTitles()
{
    // The titles stand on one line: when one is too wide for its row every row narrows its
    // letters alike, so the column keeps one look and no title is cut.
    QFont font = UI::TextStyles::font(UI::TextStyle::subheadline, QFont::DemiBold);
    bool fits = true;
    const QFontMetrics metrics(font);
    for (const SidebarRow* row : std::as_const(m_rows))
        fits = fits && metrics.horizontalAdvance(row->text()) <= SidebarRow::titleWidth;
    if (!fits)
        font.setStretch(QFont::Condensed);
    for (SidebarRow* row : std::as_const(m_rows))
        row->setFont(font);
}
