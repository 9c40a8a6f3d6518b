#include "UI/SettingsView/NewProfileOverlay.h"

#include "Core/Profiles/ProfileManager.h"
#include "UI/SettingsView/ProfileCommandRules.h"
#include "UI/SettingsView/SettingsViewState.h"

#include <QLabel>
#include <QPushButton>

NewProfileOverlay::NewProfileOverlay(SettingsViewState& state, QWidget* view)
    : ProfileNameOverlay(Layer::newProfile, 320, state, view)
{
    setObjectName(QStringLiteral("newProfileOverlay"));
    connect(&m_state, &SettingsViewState::newProfileNameChanged, this, &NewProfileOverlay::showBoundName);
    connect(&m_state, &SettingsViewState::showNewProfileChanged, this, &NewProfileOverlay::setPresent);
    finishSetUp(m_state.showNewProfile());
}

QString NewProfileOverlay::boundName() const { return m_state.newProfileName(); }

void NewProfileOverlay::setBoundName(const QString& name) { m_state.setNewProfileName(name); }

void NewProfileOverlay::retranslateCard()
{
    titleLabel()->setText(m_state.text(QStringLiteral("New profile"), QStringLiteral("Nuevo perfil")));
    primaryButton()->setText(m_state.text(QStringLiteral("Create"), QStringLiteral("Crear")));
}

void NewProfileOverlay::cancel()
{
    m_state.setShowNewProfile(false);
    m_state.setNewProfileName(QString());
}

void NewProfileOverlay::accept()
{
    const QString name = ProfileCommandRules::trimmedProfileName(m_state.newProfileName());
    if (name.isEmpty())
        return;
    ProfileManager& profiles = m_state.services().profiles;
    profiles.setActive(profiles.createProfile(name));
    m_state.setShowNewProfile(false);
    m_state.setNewProfileName(QString());
}
