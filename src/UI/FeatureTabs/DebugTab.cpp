#include "UI/FeatureTabs/DebugTab.h"

#include "Core/EventTap/EventMonitor.h"
#include "Platform/Dispatch.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/Controls/GlassLook.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/Controls/TextStyles.h"
#include "UI/FeatureTabs/DebugHistoryList.h"
#include "UI/SettingsView/ButtonLooks.h"
#include "UI/SettingsView/SettingsView.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using UI::NamedColour;
using UI::TextStyle;

constexpr int kRowTitleWidth = 65;

QFont monospacedCaption()
{
    return UI::TextStyles::font(QFontDatabase::systemFont(QFontDatabase::FixedFont), TextStyle::caption);
}

QLabel* plainLabel(const QString& objectName = QString())
{
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

UI::GlassGroupBox* makeBox(const QString& objectName)
{
    auto* box = new UI::GlassGroupBox;
    box->setObjectName(objectName);
    // Each box holds a text or a spacer that fills the column, so the box does too.
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    return box;
}

} // namespace

QString DebugTab::buttonNumberText(qint64 buttonNumber)
{
    return buttonNumber == -1 ? QStringLiteral("\u2014") : QString::asprintf("%lld", static_cast<long long>(buttonNumber));
}

DebugTab::DebugTab(SettingsView& view, QWidget* parent)
    : TabPage(SettingsVocabulary::Tab::debug, parent)
    , m_state(view.state())
    , m_monitor(view.services().monitor)
    , m_light(view.glassLook().isLight())
    , m_refreshTurn(std::make_unique<Platform::Dispatch::MainQueueTurn>([this] { refresh(); }))
{
    buildConfigurationBox();
    buildLastEventBox();
    buildHistoryBox();
    for (UI::GlassGroupBox* box : {m_configurationBox, m_lastEventBox, m_historyBox}) {
        box->follow(view.glassLook());
        addSection(box);
    }

    connect(&m_monitor, &EventMonitor::debugModeChanged, this, [this](bool on) {
        const QSignalBlocker blocker(m_debugToggle);
        m_debugToggle->setChecked(on);
    });
    // A burst publishes one change per event; the page catches up once, after the burst.
    connect(&m_monitor, &EventMonitor::lastEventChanged, this, &DebugTab::requestRefresh);
    connect(&m_monitor, &EventMonitor::debugLogChanged, this, &DebugTab::requestRefresh);
    connect(&m_state, &SettingsViewState::languageChanged, this, &DebugTab::retranslate);
    connect(&view.glassLook(), &UI::GlassLook::lightChanged, this, &DebugTab::restyle);

    m_debugToggle->setChecked(m_monitor.debugMode());
    restyle(m_light);
    retranslate();
    refresh();
}

DebugTab::~DebugTab() = default;

void DebugTab::buildConfigurationBox()
{
    m_configurationBox = makeBox(QStringLiteral("configurationBox"));
    m_configurationBox->setSymbolName(QStringLiteral("ant.circle"));
    QVBoxLayout* content = m_configurationBox->contentLayout();
    content->setContentsMargins(4, 4, 4, 4);
    content->setSpacing(8);

    m_debugToggle = new QCheckBox;
    m_debugToggle->setObjectName(QStringLiteral("debugModeToggle"));
    UI::TextStyles::apply(m_debugToggle, TextStyle::subheadline);
    connect(m_debugToggle, &QCheckBox::clicked, this, [this](bool on) { m_monitor.setDebugMode(on); });
    content->addWidget(m_debugToggle, 0, Qt::AlignHCenter);

    m_hint = plainLabel(QStringLiteral("debugModeHint"));
    UI::TextStyles::apply(m_hint, TextStyle::caption);
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    content->addWidget(m_hint);
}

void DebugTab::buildLastEventBox()
{
    m_lastEventBox = makeBox(QStringLiteral("lastEventBox"));
    m_lastEventBox->setSymbolName(QStringLiteral("dot.radiowaves.right"));
    QVBoxLayout* content = m_lastEventBox->contentLayout();
    content->setContentsMargins(4, 4, 4, 4);
    content->setSpacing(4);

    // The titles are the same in both languages.
    const QString titles[] = {QStringLiteral("Tipo:"), QStringLiteral("Botón #:"), QStringLiteral("Delta X:"),
                              QStringLiteral("Delta Y:")};
    const QString names[] = {QStringLiteral("lastEventType"), QStringLiteral("lastEventButton"),
                             QStringLiteral("lastEventDeltaX"), QStringLiteral("lastEventDeltaY")};
    QLabel** values[] = {&m_typeValue, &m_buttonValue, &m_deltaXValue, &m_deltaYValue};
    for (int i = 0; i < 4; ++i) {
        QLabel* title = plainLabel(names[i] + QStringLiteral("Title"));
        title->setText(titles[i]);
        UI::TextStyles::apply(title, TextStyle::caption);
        title->setFixedWidth(kRowTitleWidth);
        m_lastEventTitles.push_back(title);
        QLabel* value = plainLabel(names[i] + QStringLiteral("Value"));
        value->setFont(monospacedCaption());
        // Room for the longest type and for any delta, so a new value never resizes the box.
        const QFontMetrics metrics(value->font());
        value->setFixedSize(metrics.horizontalAdvance(QString(24, QLatin1Char('0'))), metrics.height());
        *values[i] = value;
        auto* row = new QHBoxLayout;
        row->addWidget(title, 0, Qt::AlignVCenter);
        row->addWidget(value, 0, Qt::AlignVCenter);
        row->addStretch(1);
        content->addLayout(row);
    }
}

void DebugTab::buildHistoryBox()
{
    // The label carries a button, so the box draws it as the first row of its content.
    m_historyBox = makeBox(QStringLiteral("historyBox"));
    QVBoxLayout* content = m_historyBox->contentLayout();

    auto* label = new QHBoxLayout;
    label->setSpacing(6);
    m_historySymbol = new UI::SymbolLabel(QStringLiteral("list.bullet"),
                                          UI::TextStyles::metrics(TextStyle::headline).pixelSize);
    m_historySymbol->setObjectName(QStringLiteral("historySymbol"));
    m_historyTitle = plainLabel(QStringLiteral("historyTitle"));
    m_historyTitle->setFont(UI::TextStyles::font(TextStyle::headline, QFont::DemiBold));
    m_clear = new QPushButton;
    m_clear->setObjectName(QStringLiteral("clearHistoryButton"));
    ButtonLooks::mini(m_clear);
    connect(m_clear, &QPushButton::clicked, this, [this] { m_monitor.setDebugLog({}); });
    label->addWidget(m_historySymbol, 0, Qt::AlignVCenter);
    label->addWidget(m_historyTitle, 0, Qt::AlignVCenter);
    label->addStretch(1);
    label->addWidget(m_clear, 0, Qt::AlignVCenter);
    content->addLayout(label);

    m_historyList = new DebugHistoryList(m_monitor);
    m_historyList->setObjectName(QStringLiteral("historyList"));
    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(4, 4, 4, 4);
    rows->addWidget(m_historyList);
    content->addLayout(rows);
}

void DebugTab::retranslate()
{
    const SettingsViewState& s = m_state;
    m_configurationBox->setTitle(s.text(QStringLiteral("Configuration"), QStringLiteral("Configuración")));
    m_debugToggle->setText(s.text(QStringLiteral("Debug mode"), QStringLiteral("Modo Debug")));
    m_hint->setText(s.text(QStringLiteral("Enable to inspect button number, event type and scroll delta in real time."),
                           QStringLiteral("Activa para ver número de botón, tipo de evento y delta de scroll en "
                                          "tiempo real.")));
    m_lastEventBox->setTitle(s.text(QStringLiteral("Last event"), QStringLiteral("Último evento")));
    m_historyTitle->setText(s.text(QStringLiteral("History (last 50)"), QStringLiteral("Historial (últimos 50)")));
    m_clear->setText(s.text(QStringLiteral("Clear"), QStringLiteral("Limpiar")));
}

void DebugTab::requestRefresh() { m_refreshTurn->request(); }

void DebugTab::refresh()
{
    refreshLastEvent();
    refreshHistory();
}

void DebugTab::refreshLastEvent()
{
    const std::optional<MouseEventInfo>& last = m_monitor.lastEvent();
    m_lastEventBox->setVisible(last.has_value());
    if (!last)
        return;
    m_typeValue->setText(last->type);
    m_buttonValue->setText(buttonNumberText(last->buttonNumber));
    m_deltaXValue->setText(QString::asprintf("%d", last->scrollDeltaX));
    m_deltaYValue->setText(QString::asprintf("%d", last->scrollDeltaY));
}

void DebugTab::refreshHistory()
{
    m_historyBox->setVisible(!m_monitor.debugLog().isEmpty());
    m_historyList->logChanged();
}

void DebugTab::restyle(bool light)
{
    m_light = light;
    const QColor secondary = UI::Colours::named(NamedColour::secondaryLabel, light);
    UI::Colours::setTextColour(m_hint, secondary);
    for (QLabel* title : m_lastEventTitles)
        UI::Colours::setTextColour(title, secondary);
    const QColor label = UI::GlassGroupBox::labelColour(light);
    UI::Colours::setTextColour(m_historyTitle, label);
    m_historySymbol->setColour(label);
    m_historyList->setLight(light);
}
