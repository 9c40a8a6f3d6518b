#include "UI/SettingsView/DeleteProfileOverlay.h"

#include "Core/Profiles/ProfileManager.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/TextStyles.h"
#include "UI/SettingsView/ButtonLooks.h"
#include "UI/SettingsView/ProfileCommandRules.h"
#include "UI/SettingsView/SettingsViewState.h"

#include <QLabel>
#include <QPushButton>

DeleteProfileOverlay::DeleteProfileOverlay(SettingsViewState& state, QWidget* view)
    : ProfileOverlay(Layer::deleteProfile, 380, Qt::AlignLeft, 12, view)
    , m_state(state)
{
    setObjectName(QStringLiteral("deleteProfileOverlay"));
    m_message = new QLabel(card());
    m_message->setObjectName(QStringLiteral("deleteProfileMessage"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    UI::TextStyles::apply(m_message, UI::TextStyle::subheadline);
    setBody(m_message);

    ProfileManager& profiles = m_state.services().profiles;
    connect(&m_state, &SettingsViewState::showDeleteProfileAlertChanged, this, [this](bool show) {
        updateMessage();
        setPresent(show);
    });
    connect(&m_state, &SettingsViewState::pendingDeleteProfileIDChanged, this, &DeleteProfileOverlay::updateMessage);
    connect(&profiles, &ProfileManager::profilesChanged, this, &DeleteProfileOverlay::updateMessage);
    connect(&profiles, &ProfileManager::activeProfileChanged, this, &DeleteProfileOverlay::updateMessage);
    connect(&m_state, &SettingsViewState::languageChanged, this, &DeleteProfileOverlay::retranslate);
    connect(&m_state, &SettingsViewState::useLightGlassChanged, this, &DeleteProfileOverlay::restyle);

    restyle(m_state.useLightGlass());
    retranslate();
    setPresent(m_state.showDeleteProfileAlert());
}

void DeleteProfileOverlay::restyle(bool light)
{
    setLight(light);
    UI::Colours::setTextColour(m_message, UI::Colours::named(UI::NamedColour::secondaryLabel, light));
    ButtonLooks::destructive(primaryButton(), light);
}

void DeleteProfileOverlay::retranslate()
{
    titleLabel()->setText(m_state.text(QStringLiteral("Delete profile"), QStringLiteral("Eliminar perfil")));
    cancelButton()->setText(m_state.text(QStringLiteral("Cancel"), QStringLiteral("Cancelar")));
    primaryButton()->setText(m_state.text(QStringLiteral("Delete"), QStringLiteral("Eliminar")));
    updateMessage();
}

void DeleteProfileOverlay::updateMessage()
{
    const ProfileManager& profiles = m_state.services().profiles;
    const TrackballProfile& named = ProfileCommandRules::profileNamedForDeletion(
        profiles.profiles(), m_state.pendingDeleteProfileID(), profiles.activeProfile());
    m_message->setText(ProfileCommandRules::deleteProfileMessage(named.name, m_state.isEnglish()));
}

void DeleteProfileOverlay::cancel()
{
    m_state.setPendingDeleteProfileID(std::nullopt);
    m_state.setShowDeleteProfileAlert(false);
}

void DeleteProfileOverlay::accept()
{
    const std::optional<QUuid> pending = m_state.pendingDeleteProfileID();
    m_state.setPendingDeleteProfileID(std::nullopt);
    m_state.setShowDeleteProfileAlert(false);
    if (pending)
        m_state.services().profiles.deleteProfile(*pending);
}
