#include "UI/SettingsView/RenameProfileOverlay.h"

#include "Core/Profiles/ProfileManager.h"
#include "UI/SettingsView/SettingsViewState.h"

#include <QLabel>
#include <QPushButton>

RenameProfileOverlay::RenameProfileOverlay(SettingsViewState& state, QWidget* view)
    : ProfileNameOverlay(Layer::renameProfile, 340, state, view)
{
    setObjectName(QStringLiteral("renameProfileOverlay"));
    connect(&m_state, &SettingsViewState::renameProfileNameChanged, this, &RenameProfileOverlay::showBoundName);
    connect(&m_state, &SettingsViewState::showRenameProfileChanged, this, &RenameProfileOverlay::setPresent);
    finishSetUp(m_state.showRenameProfile());
}

QString RenameProfileOverlay::boundName() const { return m_state.renameProfileName(); }

void RenameProfileOverlay::setBoundName(const QString& name) { m_state.setRenameProfileName(name); }

void RenameProfileOverlay::retranslateCard()
{
    titleLabel()->setText(m_state.text(QStringLiteral("Rename profile"), QStringLiteral("Renombrar perfil")));
    primaryButton()->setText(m_state.text(QStringLiteral("Save"), QStringLiteral("Guardar")));
}

void RenameProfileOverlay::cancel() { leave(); }

void RenameProfileOverlay::accept()
{
    const std::optional<QUuid> target = m_state.pendingRenameProfileID();
    // Untrimmed: the store trims, and ignores a name that trims to nothing.
    if (target)
        m_state.services().profiles.rename(*target, m_state.renameProfileName());
    leave();
}

void RenameProfileOverlay::leave()
{
    m_state.setShowRenameProfile(false);
    m_state.setRenameProfileName(QString());
    m_state.setPendingRenameProfileID(std::nullopt);
}
