#include "UI/SettingsView/FooterBar.h"

#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "Core/Profiles/ProfileManager.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/TextStyles.h"
#include "UI/SettingsView/FooterStatus.h"
#include "UI/SettingsView/SettingsViewState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

FooterBar::FooterBar(SettingsViewState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("footerBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 9, 18, 9);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("accessibilityStatus"));
    m_status->setTextFormat(Qt::PlainText);
    UI::TextStyles::apply(m_status, UI::TextStyle::caption2);
    row->addWidget(m_status, 0, Qt::AlignVCenter);
    row->addStretch();

    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("saveButton"));
    UI::TextStyles::apply(m_save, UI::TextStyle::caption);
    row->addWidget(m_save, 0, Qt::AlignVCenter);

    connect(m_save, &QPushButton::clicked, this, &FooterBar::save);
    connect(&m_state.services().permissions, &PermissionsManager::accessibilityGrantedChanged, this, &FooterBar::showStatus);
    connect(&m_state, &SettingsViewState::languageChanged, this, &FooterBar::showStatus);
    connect(&m_state, &SettingsViewState::useLightGlassChanged, this, &FooterBar::showStatus);
    showStatus();
}

void FooterBar::showStatus()
{
    const bool granted = m_state.services().permissions.accessibilityGranted();
    const bool light = m_state.useLightGlass();
    m_status->setText(FooterStatus::accessibilityText(granted, m_state.isEnglish()));
    UI::Colours::setTextColour(m_status, UI::Colours::named(granted ? UI::NamedColour::green : UI::NamedColour::secondaryLabel, light));
    m_save->setText(m_state.text(QStringLiteral("Save"), QStringLiteral("Guardar")));
}

void FooterBar::save()
{
    // In this order: the settings, the profiles, then the speed the window keeps, and only
    // then the pending revert goes.
    EventMonitor& monitor = m_state.services().monitor;
    monitor.persistSpeedSettings();
    m_state.services().profiles.save();
    m_state.setSavedMouseSpeedValue(monitor.mouseSpeed());
    m_state.cancelMouseSpeedRevertTimer();
}
