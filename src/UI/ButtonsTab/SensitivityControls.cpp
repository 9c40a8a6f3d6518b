#include "UI/ButtonsTab/SensitivityControls.h"

#include "Core/EventTap/EventMonitor.h"
#include "Core/Settings/SettingsTable.h"
#include "UI/ButtonsTab/ButtonsTabRules.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/GlassLook.h"
#include "UI/Controls/TextStyles.h"
#include "UI/SettingsView/SettingsView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

// One row per control: its name, texts, and the engine's value, setter and change signal.
struct SensitivityControls::Toggle {
    const char* name;
    const char* english;
    const char* spanish;
    bool (EventMonitor::*get)() const;
    void (EventMonitor::*set)(bool, bool);
    void (EventMonitor::*changed)(bool);
};

struct SensitivityControls::Slider {
    const char* name;
    const char* english;
    const char* spanish;
    // The setting's row gives the range, the one the setter clamps to.
    SettingKey key;
    double (EventMonitor::*get)() const;
    void (EventMonitor::*set)(double, bool);
    void (EventMonitor::*changed)(double);
    QString (*format)(double);
    // Shown only while this switch is on; none: always.
    bool (EventMonitor::*shownWhile)() const;
    bool schedulesRevert;
};

namespace {

constexpr int stackSpacing = 10;
constexpr int blockSpacing = 4;
constexpr int padding = 4;

} // namespace

static const SensitivityControls::Toggle kToggles[] = {
    {"horizontalScrollToggle", "Enable horizontal scroll", "Activar scroll horizontal",
     &EventMonitor::horizontalScrollEnabled, &EventMonitor::setHorizontalScrollEnabled,
     &EventMonitor::horizontalScrollEnabledChanged},
    {"swapScrollToggle", "Swap scroll direction", "Invertir dirección de scroll", &EventMonitor::swapScrollDirection,
     &EventMonitor::setSwapScrollDirection, &EventMonitor::swapScrollDirectionChanged},
    {"advancedSpeedToggle", "Advanced speed engine", "Motor avanzado de velocidad",
     &EventMonitor::advancedMouseSpeedEnabled, &EventMonitor::setAdvancedMouseSpeedEnabled,
     &EventMonitor::advancedMouseSpeedEnabledChanged},
};

static const SensitivityControls::Slider kSliders[] = {
    {"verticalScroll", "Vertical scroll", "Scroll vertical", EventMonitor::scrollSpeedVerticalKey, &EventMonitor::scrollSpeedVertical,
     &EventMonitor::setScrollSpeedVertical, &EventMonitor::scrollSpeedVerticalChanged, ButtonsTabRules::speedText,
     nullptr, false},
    {"horizontalScroll", "Horizontal scroll", "Scroll horizontal", EventMonitor::scrollSpeedHorizontalKey, &EventMonitor::scrollSpeedHorizontal,
     &EventMonitor::setScrollSpeedHorizontal, &EventMonitor::scrollSpeedHorizontalChanged, ButtonsTabRules::speedText,
     &EventMonitor::horizontalScrollEnabled, false},
    {"mouseSpeed", "Mouse speed", "Velocidad de mouse", EventMonitor::mouseSpeedKey, &EventMonitor::mouseSpeed,
     &EventMonitor::setMouseSpeed, &EventMonitor::mouseSpeedChanged, ButtonsTabRules::speedText,
     &EventMonitor::advancedMouseSpeedEnabled, true},
    {"acceleration", "Smoothness / Acceleration", "Suavidad / Aceleración", EventMonitor::mouseAccelerationKey, &EventMonitor::mouseAcceleration,
     &EventMonitor::setMouseAcceleration, &EventMonitor::mouseAccelerationChanged, ButtonsTabRules::percentText,
     &EventMonitor::advancedMouseSpeedEnabled, false},
};

SensitivityControls::SensitivityControls(SettingsView& view, QWidget* parent)
    : QWidget(parent)
    , m_view(view)
    , m_monitor(view.services().monitor)
{
    setObjectName(QStringLiteral("sensitivityControls"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(padding, padding, padding, padding);
    stack->setSpacing(stackSpacing);

    for (const Toggle& row : kToggles)
        makeToggle(row);
    for (const Slider& row : kSliders)
        makeSlider(row);

    showTexts();
    showBlocks();
    restyle(view.glassLook().isLight());
    connect(&m_monitor, &EventMonitor::horizontalScrollEnabledChanged, this, &SensitivityControls::showBlocks);
    connect(&m_monitor, &EventMonitor::advancedMouseSpeedEnabledChanged, this, &SensitivityControls::showBlocks);
    connect(&view.state(), &SettingsViewState::languageChanged, this, &SensitivityControls::showTexts);
    connect(&view.glassLook(), &UI::GlassLook::lightChanged, this, &SensitivityControls::restyle);
}

SensitivityControls::~SensitivityControls() = default;

void SensitivityControls::makeToggle(const Toggle& row)
{
    auto* box = new QCheckBox(this);
    box->setObjectName(QLatin1String(row.name));
    UI::TextStyles::apply(box, UI::TextStyle::subheadline);
    box->setChecked((m_monitor.*row.get)());
    layout()->addWidget(box);
    m_toggles.push_back({&row, box});

    connect(box, &QCheckBox::clicked, this, [this, &row](bool checked) { (m_monitor.*row.set)(checked, false); });
    connect(&m_monitor, row.changed, box, [box](bool value) {
        const QSignalBlocker blocker(box);
        box->setChecked(value);
    });
}

void SensitivityControls::makeSlider(const Slider& row)
{
    const QString name = QLatin1String(row.name);
    auto* block = new QWidget(this);
    block->setObjectName(name + QStringLiteral("Block"));
    auto* blockLayout = new QVBoxLayout(block);
    blockLayout->setContentsMargins(0, 0, 0, 0);
    blockLayout->setSpacing(blockSpacing);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(block);
    title->setObjectName(name + QStringLiteral("Title"));
    title->setTextFormat(Qt::PlainText);
    UI::TextStyles::apply(title, UI::TextStyle::subheadline);
    auto* value = new QLabel(block);
    value->setObjectName(name + QStringLiteral("Value"));
    value->setTextFormat(Qt::PlainText);
    UI::TextStyles::apply(value, UI::TextStyle::caption);
    titleRow->addWidget(title, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    titleRow->addWidget(value, 0, Qt::AlignVCenter);
    blockLayout->addLayout(titleRow);

    auto* slider = new QSlider(Qt::Horizontal, block);
    slider->setObjectName(name + QStringLiteral("Slider"));
    const SettingRange range = *SettingsTable::row(row.key).range;
    slider->setRange(ButtonsTabRules::sliderPosition(range.min), ButtonsTabRules::sliderPosition(range.max));
    // Keys and page clicks move in tenths of the range; a drag goes to any thousandth.
    const int span = slider->maximum() - slider->minimum();
    slider->setSingleStep(std::max(1, span / 100));
    slider->setPageStep(std::max(1, span / 10));
    blockLayout->addWidget(slider);
    layout()->addWidget(block);

    m_sliders.push_back({&row, block, title, value, slider});
    const SliderWidgets widgets = m_sliders.back();
    showValue(widgets);

    connect(slider, &QSlider::actionTriggered, this, [this, widgets] { userMovedSlider(widgets); });
    connect(&m_monitor, row.changed, this, [this, widgets] { showValue(widgets); });
}

void SensitivityControls::showValue(const SliderWidgets& widgets)
{
    const double value = (m_monitor.*widgets.row->get)();
    const QSignalBlocker blocker(widgets.slider);
    widgets.slider->setValue(ButtonsTabRules::sliderPosition(value));
    widgets.value->setText(widgets.row->format(value));
}

// At an action the slider's position has moved and its value not yet.
void SensitivityControls::userMovedSlider(const SliderWidgets& widgets)
{
    const Slider& row = *widgets.row;
    const double value = ButtonsTabRules::sliderValue(widgets.slider->sliderPosition());
    if (value == (m_monitor.*row.get)())
        return;
    (m_monitor.*row.set)(value, false);
    if (row.schedulesRevert)
        m_view.scheduleMouseSpeedRevertIfNeeded();
}

void SensitivityControls::showBlocks()
{
    for (const SliderWidgets& widgets : m_sliders) {
        const auto shownWhile = widgets.row->shownWhile;
        widgets.block->setVisible(!shownWhile || (m_monitor.*shownWhile)());
    }
}

void SensitivityControls::showTexts()
{
    const SettingsViewState& state = m_view.state();
    for (const ToggleWidgets& toggle : m_toggles)
        toggle.box->setText(state.text(QString::fromUtf8(toggle.row->english), QString::fromUtf8(toggle.row->spanish)));
    for (const SliderWidgets& widgets : m_sliders)
        widgets.title->setText(state.text(QString::fromUtf8(widgets.row->english), QString::fromUtf8(widgets.row->spanish)));
}

void SensitivityControls::restyle(bool light)
{
    for (const SliderWidgets& widgets : m_sliders) {
        UI::Colours::setTextColour(widgets.value, UI::Colours::named(UI::NamedColour::secondaryLabel, light));
    }
}
