#include "UI/SettingsView/ProfileNameOverlay.h"

#include "UI/SettingsView/ButtonLooks.h"
#include "UI/SettingsView/ProfileCommandRules.h"
#include "UI/SettingsView/SettingsViewState.h"

#include <QLineEdit>
#include <QPushButton>

ProfileNameOverlay::ProfileNameOverlay(Layer layer, int cardWidth, SettingsViewState& state, QWidget* view)
    : ProfileOverlay(layer, cardWidth, Qt::AlignHCenter, 14, view)
    , m_state(state)
{
    m_field = new QLineEdit(card());
    m_field->setObjectName(QStringLiteral("profileNameField"));
    setBody(m_field);
    setInitialFocus(m_field);
    // Typing writes the state; the state's signal only shows what the state holds.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) { setBoundName(text); });
    connect(&m_state, &SettingsViewState::languageChanged, this, &ProfileNameOverlay::retranslate);
    connect(&m_state, &SettingsViewState::useLightGlassChanged, this, &ProfileNameOverlay::restyle);
}

void ProfileNameOverlay::finishSetUp(bool present)
{
    restyle(m_state.useLightGlass());
    retranslate();
    showBoundName();
    setPresent(present);
}

void ProfileNameOverlay::showBoundName()
{
    const QString name = boundName();
    // Left alone while it already shows the text, so the cursor stays where the user types.
    if (m_field->text() != name) {
        const QSignalBlocker blocker(m_field);
        m_field->setText(name);
    }
    primaryButton()->setEnabled(ProfileCommandRules::isUsableProfileName(name));
}

void ProfileNameOverlay::restyle(bool light)
{
    setLight(light);
    ButtonLooks::prominent(primaryButton(), light);
    ButtonLooks::roundedField(m_field, light);
}

void ProfileNameOverlay::retranslate()
{
    cancelButton()->setText(m_state.text(QStringLiteral("Cancel"), QStringLiteral("Cancelar")));
    m_field->setPlaceholderText(m_state.text(QStringLiteral("Profile name"), QStringLiteral("Nombre del perfil")));
    retranslateCard();
}
