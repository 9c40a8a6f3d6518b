#include "UI/Controls/Colours.h"
#include "UI/FeatureTabs/KeepAwakeTab.h"

#include "Core/Background/KeepAwakeManager.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/Controls/GlassLook.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/Controls/TextStyles.h"
#include "UI/Controls/ValueStepper.h"
#include "UI/FeatureTabs/DurationTexts.h"
#include "UI/SettingsView/ButtonLooks.h"
#include "UI/SettingsView/SettingsView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using UI::NamedColour;
using UI::TextStyle;
using Preset = KeepAwakeManager::AutoStopPreset;

// The steppers' ranges, the only bound on what the page writes: the manager clamps the two
// minute values only when it loads them.
constexpr double kIdleThresholdMin = 1;
constexpr double kIdleThresholdMax = 120;
constexpr double kMoveEveryMin = 1;
constexpr double kMoveEveryMax = 60;
constexpr int kControlWidth = 220;
const QString kNoValue = QStringLiteral("\u2014");

QString presetTitle(const SettingsViewState& state, Preset preset)
{
    switch (preset) {
    case Preset::never: return state.text(QStringLiteral("Never"), QStringLiteral("Nunca"));
    case Preset::oneHour: return state.text(QStringLiteral("1 hour"), QStringLiteral("1 hora"));
    case Preset::twoHours: return state.text(QStringLiteral("2 hours"), QStringLiteral("2 horas"));
    case Preset::fourHours: return state.text(QStringLiteral("4 hours"), QStringLiteral("4 horas"));
    case Preset::eightHours: return state.text(QStringLiteral("8 hours"), QStringLiteral("8 horas"));
    case Preset::oneDay: return state.text(QStringLiteral("1 day"), QStringLiteral("1 dia"));
    }
    return QString();
}

int presetIndex(Preset preset)
{
    const auto& all = KeepAwakeManager::allAutoStopPresets;
    return static_cast<int>(std::find(all.begin(), all.end(), preset) - all.begin());
}

UI::GlassGroupBox* makeBox(const QString& objectName, const QString& symbol, int spacing)
{
    auto* box = new UI::GlassGroupBox;
    box->setObjectName(objectName);
    box->setSymbolName(symbol);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    box->contentLayout()->setContentsMargins(4, 4, 4, 4);
    box->contentLayout()->setSpacing(spacing);
    return box;
}

// A title, a spacer and a read-out: the rows of the status box.
QHBoxLayout* statusLine(QLabel* title, QLabel* value)
{
    UI::TextStyles::apply(title, TextStyle::subheadline);
    UI::TextStyles::apply(value, TextStyle::subheadline, QFont::Medium);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setWordWrap(true);
    // The read-out takes the room the title leaves, right-aligned, and wraps only when that
    // is too narrow: a wrapping label beside a stretch is given its narrowest width instead.
    auto* row = new QHBoxLayout;
    row->addWidget(title, 0, Qt::AlignVCenter);
    row->addWidget(value, 1, Qt::AlignVCenter);
    return row;
}

} // namespace

QString KeepAwakeTab::statusText(const SettingsViewState& state, bool isEnabled, bool isCurrentlyAway)
{
    if (!isEnabled)
        return state.text(QStringLiteral("Off"), QStringLiteral("Desactivado"));
    if (isCurrentlyAway)
        return state.text(QStringLiteral("Away detected"), QStringLiteral("Away detectado"));
    return state.text(QStringLiteral("Waiting for inactivity"), QStringLiteral("Esperando inactividad"));
}

QString KeepAwakeTab::minutesLabel(double minutes, const QString& unit)
{
    return QString::asprintf("%lld", static_cast<long long>(std::trunc(minutes))) + unit;
}

KeepAwakeTab::KeepAwakeTab(SettingsView& view, QWidget* parent)
    : TabPage(SettingsVocabulary::Tab::keepAwake, parent)
    , m_view(view)
    , m_state(view.state())
    , m_manager(view.services().keepAwakeManager)
{
    buildSwitchBox();
    buildTimingBox();
    buildAutoStopBox();
    buildStatusBox();
    for (UI::GlassGroupBox* box : {m_switchBox, m_timingBox, m_autoStopBox, m_statusBox}) {
        box->follow(view.glassLook());
        addSection(box);
    }

    // Every change the manager publishes, its one-second countdown included, lands here.
    KeepAwakeManager* manager = &m_manager;
    connect(manager, &KeepAwakeManager::isEnabledChanged, this, &KeepAwakeTab::refresh);
    connect(manager, &KeepAwakeManager::idleThresholdMinutesChanged, this, &KeepAwakeTab::refresh);
    connect(manager, &KeepAwakeManager::moveEveryMinutesChanged, this, &KeepAwakeTab::refresh);
    connect(manager, &KeepAwakeManager::autoStopPresetChanged, this, &KeepAwakeTab::refresh);
    connect(manager, &KeepAwakeManager::isCurrentlyAwayChanged, this, &KeepAwakeTab::refresh);
    connect(manager, &KeepAwakeManager::nextMoveInSecondsChanged, this, &KeepAwakeTab::refresh);
    connect(manager, &KeepAwakeManager::remainingAutoStopSecondsChanged, this, &KeepAwakeTab::refresh);
    connect(manager, &KeepAwakeManager::lastMoveDateChanged, this, &KeepAwakeTab::refresh);
    connect(manager, &KeepAwakeManager::lastErrorMessageChanged, this, &KeepAwakeTab::refresh);
    connect(&m_state, &SettingsViewState::languageChanged, this, &KeepAwakeTab::retranslate);
    connect(&view.glassLook(), &UI::GlassLook::lightChanged, this, &KeepAwakeTab::restyle);

    restyle(view.glassLook().isLight());
    retranslate();
}

QLabel* KeepAwakeTab::makeLabel(const QString& objectName, UI::NamedColour colour)
{
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    m_tinted.emplace_back(label, colour);
    return label;
}

void KeepAwakeTab::buildSwitchBox()
{
    m_switchBox = makeBox(QStringLiteral("keepAwakeBox"), QStringLiteral("figure.wave.circle"), 14);
    QVBoxLayout* content = m_switchBox->contentLayout();

    m_enabledToggle = new QCheckBox;
    m_enabledToggle->setObjectName(QStringLiteral("keepAwakeToggle"));
    connect(m_enabledToggle, &QCheckBox::clicked, this, [this](bool on) { m_manager.setEnabled(on); });
    content->addWidget(m_enabledToggle);

    m_explanation = makeLabel(QStringLiteral("keepAwakeExplanation"), NamedColour::secondaryLabel);
    UI::TextStyles::apply(m_explanation, TextStyle::caption);
    m_explanation->setWordWrap(true);
    content->addWidget(m_explanation);

    m_warningRow = new QWidget;
    m_warningRow->setObjectName(QStringLiteral("keepAwakeWarning"));
    auto* warning = new QHBoxLayout(m_warningRow);
    warning->setContentsMargins(0, 0, 0, 0);
    warning->setSpacing(4);
    m_warningSymbol = new UI::SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"),
                                          UI::TextStyles::metrics(TextStyle::caption).pixelSize);
    m_warningSymbol->setObjectName(QStringLiteral("keepAwakeWarningSymbol"));
    m_warningText = makeLabel(QStringLiteral("keepAwakeWarningText"), NamedColour::orange);
    UI::TextStyles::apply(m_warningText, TextStyle::caption);
    m_warningText->setWordWrap(true);
    warning->addWidget(m_warningSymbol, 0, Qt::AlignTop);
    warning->addWidget(m_warningText, 1);
    content->addWidget(m_warningRow);
}

void KeepAwakeTab::buildTimingBox()
{
    m_timingBox = makeBox(QStringLiteral("idleTimingBox"), QStringLiteral("timer"), 12);

    auto addRow = [this](QLabel*& title, UI::ValueStepper* stepper, const QString& name) {
        title = new QLabel;
        title->setObjectName(name + QStringLiteral("Title"));
        title->setTextFormat(Qt::PlainText);
        stepper->setObjectName(name + QStringLiteral("Stepper"));
        stepper->setFixedWidth(kControlWidth);
        auto* row = new QHBoxLayout;
        row->addWidget(title, 0, Qt::AlignVCenter);
        row->addStretch(1);
        row->addWidget(stepper, 0, Qt::AlignVCenter);
        m_timingBox->contentLayout()->addLayout(row);
    };

    m_idleThresholdStepper = new UI::ValueStepper(kIdleThresholdMin, kIdleThresholdMax, 1, [this](double minutes) {
        return minutesLabel(minutes, m_state.text(QStringLiteral(" min idle"), QStringLiteral(" min sin uso")));
    });
    addRow(m_idleThresholdTitle, m_idleThresholdStepper, QStringLiteral("idleThreshold"));
    connect(m_idleThresholdStepper, &UI::ValueStepper::stepped, this,
            [this](double minutes) { m_manager.setIdleThresholdMinutes(minutes); });

    m_moveEveryStepper = new UI::ValueStepper(kMoveEveryMin, kMoveEveryMax, 1, [](double minutes) {
        return minutesLabel(minutes, QStringLiteral(" min"));
    });
    addRow(m_moveEveryTitle, m_moveEveryStepper, QStringLiteral("moveEvery"));
    connect(m_moveEveryStepper, &UI::ValueStepper::stepped, this,
            [this](double minutes) { m_manager.setMoveEveryMinutes(minutes); });
}

void KeepAwakeTab::buildAutoStopBox()
{
    m_autoStopBox = makeBox(QStringLiteral("autoStopBox"), QStringLiteral("clock.badge.xmark"), 12);
    QVBoxLayout* content = m_autoStopBox->contentLayout();

    auto* picker = new QWidget;
    picker->setMinimumWidth(kControlWidth);
    picker->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* pickerRow = new QHBoxLayout(picker);
    pickerRow->setContentsMargins(0, 0, 0, 0);
    m_autoStopTitle = new QLabel;
    m_autoStopTitle->setObjectName(QStringLiteral("autoStopTitle"));
    m_autoStopTitle->setTextFormat(Qt::PlainText);
    m_autoStopPicker = new QComboBox;
    m_autoStopPicker->setObjectName(QStringLiteral("autoStopPicker"));
    for (int i = 0; i < static_cast<int>(KeepAwakeManager::allAutoStopPresets.size()); ++i)
        m_autoStopPicker->addItem(QString());
    pickerRow->addWidget(m_autoStopTitle);
    pickerRow->addWidget(m_autoStopPicker, 1);
    content->addWidget(picker, 0, Qt::AlignLeft);
    connect(m_autoStopPicker, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(KeepAwakeManager::allAutoStopPresets.size()))
            m_manager.setAutoStopPreset(KeepAwakeManager::allAutoStopPresets[static_cast<size_t>(index)]);
    });

    m_autoStopExample = makeLabel(QStringLiteral("autoStopExample"), NamedColour::secondaryLabel);
    UI::TextStyles::apply(m_autoStopExample, TextStyle::caption);
    m_autoStopExample->setWordWrap(true);
    content->addWidget(m_autoStopExample);

    m_autoStopLine = makeLabel(QStringLiteral("autoStopLine"), NamedColour::secondaryLabel);
    UI::TextStyles::apply(m_autoStopLine, TextStyle::caption, QFont::Medium);
    content->addWidget(m_autoStopLine);
}

void KeepAwakeTab::buildStatusBox()
{
    m_statusBox = makeBox(QStringLiteral("currentStatusBox"), QStringLiteral("waveform.path.ecg"), 10);
    QVBoxLayout* content = m_statusBox->contentLayout();

    auto addLine = [this, content](QLabel*& title, QLabel*& value, const QString& name) {
        title = new QLabel;
        title->setObjectName(name + QStringLiteral("Title"));
        title->setTextFormat(Qt::PlainText);
        value = makeLabel(name + QStringLiteral("Value"), NamedColour::secondaryLabel);
        content->addLayout(statusLine(title, value));
    };
    addLine(m_statusTitle, m_statusValue, QStringLiteral("status"));
    addLine(m_nextMoveTitle, m_nextMoveValue, QStringLiteral("nextMove"));
    addLine(m_lastMoveTitle, m_lastMoveValue, QStringLiteral("lastMove"));

    m_stopNow = new QPushButton;
    m_stopNow->setObjectName(QStringLiteral("stopNowButton"));
    connect(m_stopNow, &QPushButton::clicked, this, [this] { m_manager.stopNow(); });
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_stopNow, 0, Qt::AlignVCenter);
    content->addLayout(buttonRow);
}

void KeepAwakeTab::retranslate()
{
    const SettingsViewState& s = m_state;
    m_switchBox->setTitle(QStringLiteral("Keep Awake"));
    m_enabledToggle->setText(s.text(QStringLiteral("Enable Keep Awake only when I am away"),
                                    QStringLiteral("Activar Keep Awake solo cuando estoy ausente")));
    m_explanation->setText(
        s.text(QStringLiteral("Quillmarsh checks whether you stopped using the mouse or trackball. It only nudges the "
                              "cursor after it detects inactivity."),
               QStringLiteral("Quillmarsh revisa si no has usado el mouse o trackball. Solo cuando detecta inactividad "
                              "mueve el cursor ligeramente.")));

    m_timingBox->setTitle(s.text(QStringLiteral("Idle timing"), QStringLiteral("Tiempo de inactividad")));
    m_idleThresholdTitle->setText(s.text(QStringLiteral("Start after"), QStringLiteral("Empezar despues de")));
    m_moveEveryTitle->setText(s.text(QStringLiteral("Move every"), QStringLiteral("Mover cada")));

    m_autoStopBox->setTitle(s.text(QStringLiteral("Auto stop"), QStringLiteral("Autoapagado")));
    m_autoStopTitle->setText(
        s.text(QStringLiteral("Turn Keep Awake off after"), QStringLiteral("Apagar Keep Awake despues de")));
    for (int i = 0; i < m_autoStopPicker->count(); ++i)
        m_autoStopPicker->setItemText(i, presetTitle(s, KeepAwakeManager::allAutoStopPresets[static_cast<size_t>(i)]));
    m_autoStopExample->setText(
        s.text(QStringLiteral("Example: you can leave it running for 2 hours or for 1 day and it will stop "
                              "automatically."),
               QStringLiteral("Ejemplo: puedes dejarlo corriendo por 2 horas o por 1 dia y luego se desactiva solo.")));

    m_statusBox->setTitle(s.text(QStringLiteral("Current status"), QStringLiteral("Estado actual")));
    m_statusTitle->setText(s.text(QStringLiteral("Status"), QStringLiteral("Estado")));
    m_nextMoveTitle->setText(s.text(QStringLiteral("Next movement"), QStringLiteral("Siguiente movimiento")));
    m_lastMoveTitle->setText(s.text(QStringLiteral("Last movement"), QStringLiteral("Ultimo movimiento")));
    m_stopNow->setText(s.text(QStringLiteral("Stop now"), QStringLiteral("Detener ahora")));

    refresh();
}

void KeepAwakeTab::refresh()
{
    const KeepAwakeManager& m = m_manager;
    const bool enabled = m.isEnabled();
    {
        const QSignalBlocker blocker(m_enabledToggle);
        m_enabledToggle->setChecked(enabled);
    }

    const std::optional<QString> error = m.lastErrorMessage();
    m_warningRow->setVisible(enabled && error.has_value());
    m_warningText->setText(error.value_or(QString()));

    m_idleThresholdStepper->setValue(m.idleThresholdMinutes());
    m_moveEveryStepper->setValue(m.moveEveryMinutes());

    {
        const QSignalBlocker blocker(m_autoStopPicker);
        m_autoStopPicker->setCurrentIndex(presetIndex(m.autoStopPreset()));
    }
    const std::optional<int> remaining = m.remainingAutoStopSeconds();
    m_autoStopLine->setVisible(enabled && remaining.has_value());
    if (remaining)
        m_autoStopLine->setText(m_state.text(QStringLiteral("Turns off in "), QStringLiteral("Se apaga en ")) +
                                DurationTexts::formattedDuration(*remaining) + QLatin1Char('.'));

    m_statusValue->setText(statusText(m_state, enabled, m.isCurrentlyAway()));
    const std::optional<int> next = m.nextMoveInSeconds();
    m_nextMoveValue->setText(next ? DurationTexts::formattedDuration(*next) : kNoValue);
    const std::optional<QDateTime> last = m.lastMoveDate();
    m_lastMoveValue->setText(last ? DurationTexts::relativeTimestamp(*last, m_view.services().clock.now()) : kNoValue);
    m_stopNow->setEnabled(enabled);
}

void KeepAwakeTab::restyle(bool light)
{
    for (const auto& [label, colour] : m_tinted) {
        UI::Colours::setTextColour(label, UI::Colours::named(colour, light));
    }
    m_warningSymbol->setColour(UI::Colours::named(NamedColour::orange, light));
    ButtonLooks::prominent(m_stopNow, light);
}
