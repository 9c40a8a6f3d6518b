#include "UI/FeatureTabs/NotificationsTab.h"

#include "UI/Controls/Colours.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/Controls/GlassLook.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/Controls/TextStyles.h"
#include "UI/SettingsView/ButtonLooks.h"
#include "UI/SettingsView/SettingsView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

struct SwitchRow {
    SettingKey key;
    const char* objectName;
    const char* label; // the same in both languages
    bool (SettingsViewState::*get)() const;
    void (SettingsViewState::*set)(bool);
};
const SwitchRow kSwitches[] = {
    {SettingKey::notifyLowBattery, "notifyLowBattery", "Low Battery", &SettingsViewState::notifyLowBattery,
     &SettingsViewState::setNotifyLowBattery},
    {SettingKey::notifyCapsLock, "notifyCapsLock", "Caps Lock", &SettingsViewState::notifyCapsLock,
     &SettingsViewState::setNotifyCapsLock},
    {SettingKey::notifyFCLock, "notifyFCLock", "FC Lock", &SettingsViewState::notifyFCLock,
     &SettingsViewState::setNotifyFCLock},
    {SettingKey::notifyMicMuteUnmute, "notifyMicMuteUnmute", "Mic Mute / Unmute",
     &SettingsViewState::notifyMicMuteUnmute, &SettingsViewState::setNotifyMicMuteUnmute},
};

// A box's content: padded 4 points, spanning the box.
constexpr int kContentPadding = 4;

} // namespace

NotificationsTab::NotificationsTab(SettingsView& view, QWidget* parent)
    : TabPage(SettingsVocabulary::Tab::notifications, parent)
    , m_state(view.state())
{
    addSection(makeFocusBox(view));
    addSection(makeSwitchesBox(view));

    connect(&m_state, &SettingsViewState::isDoNotDisturbEnabledChanged, this, &NotificationsTab::followFocus);
    connect(&m_state, &SettingsViewState::canDetectDoNotDisturbChanged, this, &NotificationsTab::followFocus);
    connect(&m_state, &SettingsViewState::storedSettingChanged, this, &NotificationsTab::followSetting);
    connect(&m_state, &SettingsViewState::languageChanged, this, &NotificationsTab::retranslate);
    connect(&view.glassLook(), &UI::GlassLook::lightChanged, this, &NotificationsTab::restyle);

    retranslate();
    restyle(view.glassLook().isLight());
    followFocus();
    for (const Switch& s : m_switches)
        followSetting(s.key);
}

UI::GlassGroupBox* NotificationsTab::makeFocusBox(SettingsView& view)
{
    m_focusBox = new UI::GlassGroupBox(QStringLiteral("Focus"));
    m_focusBox->setObjectName(QStringLiteral("focusGroupBox"));
    m_focusBox->setSymbolName(QStringLiteral("moon.stars"));
    m_focusBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    m_focusBox->follow(view.glassLook());

    auto* row = new QHBoxLayout;
    row->setContentsMargins(kContentPadding, kContentPadding, kContentPadding, kContentPadding);
    row->setSpacing(10);

    // At the body text's size, 2 points down so it sits by the state line.
    m_moon = new UI::SymbolLabel(QStringLiteral("moon.fill"));
    m_moon->setObjectName(QStringLiteral("focusSymbol"));
    m_moon->setContentsMargins(0, 2, 0, 0);
    row->addWidget(m_moon, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    m_focusState = new QLabel;
    m_focusState->setObjectName(QStringLiteral("focusStateLine"));
    m_focusState->setTextFormat(Qt::PlainText);
    UI::TextStyles::apply(m_focusState, UI::TextStyle::subheadline, QFont::DemiBold);
    texts->addWidget(m_focusState);

    m_focusHint = new QLabel;
    m_focusHint->setObjectName(QStringLiteral("focusHint"));
    m_focusHint->setTextFormat(Qt::PlainText);
    m_focusHint->setWordWrap(true);
    UI::TextStyles::apply(m_focusHint, UI::TextStyle::caption);
    texts->addWidget(m_focusHint);

    m_openSettings = new QPushButton;
    m_openSettings->setObjectName(QStringLiteral("openNotificationSettings"));
    ButtonLooks::small(m_openSettings);
    texts->addSpacing(4);
    texts->addWidget(m_openSettings, 0, Qt::AlignLeft);
    connect(m_openSettings, &QPushButton::clicked, &view, &SettingsView::openNotificationSettings);

    row->addLayout(texts, 1);
    m_focusBox->contentLayout()->addLayout(row);
    return m_focusBox;
}

UI::GlassGroupBox* NotificationsTab::makeSwitchesBox(SettingsView& view)
{
    // Spanish in both languages.
    auto* box = new UI::GlassGroupBox(QStringLiteral("Notificaciones"));
    box->setObjectName(QStringLiteral("notificationsGroupBox"));
    box->setSymbolName(QStringLiteral("bell.badge"));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    box->follow(view.glassLook());

    auto* column = new QVBoxLayout;
    column->setContentsMargins(kContentPadding, kContentPadding, kContentPadding, kContentPadding);
    column->setSpacing(8);
    for (const SwitchRow& row : kSwitches) {
        auto* toggle = new QCheckBox(QString::fromUtf8(row.label));
        toggle->setObjectName(QString::fromLatin1(row.objectName));
        // Only the user's click writes: the setting, and nothing else.
        connect(toggle, &QCheckBox::clicked, this, [this, set = row.set](bool on) { (m_state.*set)(on); });
        column->addWidget(toggle, 0, Qt::AlignLeft);
        m_switches.push_back({row.key, row.get, toggle});
    }
    box->contentLayout()->addLayout(column);
    return box;
}

void NotificationsTab::followFocus()
{
    const bool on = m_state.isDoNotDisturbEnabled();
    // The line follows the last known state, not whether the latest reading was known.
    m_focusState->setText(on ? m_state.text(QStringLiteral("Focus / Do Not Disturb is active"),
                                            QStringLiteral("Focus / No molestar está activo"))
                             : m_state.text(QStringLiteral("Unable to detect Focus automatically"),
                                            QStringLiteral("No se pudo detectar Focus automáticamente")));
    m_focusBox->setVisible(on || !m_state.canDetectDoNotDisturb());
}

void NotificationsTab::followSetting(SettingKey key)
{
    for (const Switch& s : m_switches) {
        if (s.key != key)
            continue;
        const QSignalBlocker blocker(s.box);
        s.box->setChecked((m_state.*s.get)());
    }
}

void NotificationsTab::retranslate()
{
    followFocus();
    m_focusHint->setText(m_state.text(
        QStringLiteral("If popups are missing, check Focus and Quillmarsh notification options."),
        QStringLiteral("Si no ves popups, revisa Focus y las opciones de Notificaciones para Quillmarsh.")));
    m_openSettings->setText(
        m_state.text(QStringLiteral("Open notification settings"), QStringLiteral("Abrir ajustes de notificaciones")));
}

void NotificationsTab::restyle(bool light)
{
    const QColor yellow = UI::Colours::named(UI::NamedColour::yellow, light);
    m_moon->setColour(yellow);
    UI::Colours::setTextColour(m_focusState, yellow);
    UI::Colours::setTextColour(m_focusHint, UI::Colours::named(UI::NamedColour::secondaryLabel, light));
}
