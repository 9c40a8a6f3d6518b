#include "UI/SettingsView/ProfileMenu.h"

#include "Core/Profiles/ProfileManager.h"
#include "Platform/Symbols.h"
#include "UI/Controls/Colours.h"
#include "UI/SettingsView/ProfileCommandRules.h"
#include "UI/SettingsView/SettingsViewState.h"

#include <algorithm>

namespace {

constexpr auto checkmarkSymbol = "checkmark";

} // namespace

ProfileMenu::ProfileMenu(SettingsViewState& state, QWidget* parent)
    : QMenu(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("profileMenu"));
    // As wide as the closed menu at least.
    setMinimumWidth(210);
    m_divider = addSeparator();
    m_new = addAction(QString());
    m_new->setObjectName(QStringLiteral("newProfileAction"));
    m_duplicate = addAction(QString());
    m_duplicate->setObjectName(QStringLiteral("duplicateProfileAction"));
    m_rename = addAction(QString());
    m_rename->setObjectName(QStringLiteral("renameProfileAction"));
    m_delete = addAction(QString());
    m_delete->setObjectName(QStringLiteral("deleteProfileAction"));

    connect(m_new, &QAction::triggered, this, &ProfileMenu::newProfile);
    connect(m_duplicate, &QAction::triggered, this, &ProfileMenu::duplicateActiveProfile);
    connect(m_rename, &QAction::triggered, this, &ProfileMenu::renameActiveProfile);
    connect(m_delete, &QAction::triggered, this, &ProfileMenu::deleteActiveProfile);

    const ProfileManager& profiles = m_state.services().profiles;
    connect(&profiles, &ProfileManager::profilesChanged, this, &ProfileMenu::syncProfiles);
    connect(&profiles, &ProfileManager::activeProfileIDChanged, this, [this] {
        syncChecks();
        syncDeleteEnabled();
    });
    connect(&m_state, &SettingsViewState::languageChanged, this, &ProfileMenu::retranslate);
    connect(&m_state, &SettingsViewState::useLightGlassChanged, this, [this](bool light) {
        m_checkmark = Platform::Symbols::icon(QString::fromLatin1(checkmarkSymbol), UI::Colours::named(UI::NamedColour::primaryLabel, light));
        syncChecks();
    });
    m_checkmark = Platform::Symbols::icon(QString::fromLatin1(checkmarkSymbol),
                                          UI::Colours::named(UI::NamedColour::primaryLabel, m_state.useLightGlass()));

    retranslate();
    syncProfiles();
}

QString ProfileMenu::itemText(const QString& profileName)
{
    QString text = profileName;
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

void ProfileMenu::syncProfiles()
{
    const QList<TrackballProfile>& profiles = m_state.services().profiles.profiles();
    // The items are reused in place and only their number follows the list; each says which
    // profile it stands for by id, looked up when it is chosen.
    while (m_profileActions.size() > profiles.size())
        delete m_profileActions.takeLast();
    while (m_profileActions.size() < profiles.size()) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("profileItem"));
        connect(action, &QAction::triggered, this, [this, action] { chooseProfile(action); });
        insertAction(m_divider, action);
        m_profileActions.append(action);
    }
    for (qsizetype i = 0; i < profiles.size(); ++i) {
        QAction* action = m_profileActions.at(i);
        action->setText(itemText(profiles.at(i).name));
        action->setData(profiles.at(i).id);
    }
    syncChecks();
    syncDeleteEnabled();
}

bool ProfileMenu::isMarkedActive(const QAction* action)
{
    return action->property("symbolName").toString() == QLatin1String(checkmarkSymbol);
}

void ProfileMenu::syncChecks()
{
    // A symbol rather than a checkable item: the style would draw an empty box beside every
    // other profile.
    const std::optional<QUuid> active = m_state.services().profiles.activeProfileID();
    for (QAction* action : std::as_const(m_profileActions)) {
        const bool marked = active && action->data().toUuid() == *active;
        action->setProperty("symbolName", marked ? QString::fromLatin1(checkmarkSymbol) : QString());
        action->setIcon(marked ? m_checkmark : QIcon());
    }
}

void ProfileMenu::syncDeleteEnabled()
{
    const ProfileManager& profiles = m_state.services().profiles;
    m_delete->setEnabled(ProfileCommandRules::canDeleteActiveProfile(profiles.profiles(), profiles.activeProfileID()));
}

void ProfileMenu::retranslate()
{
    // The ellipsis is the one character U+2026.
    m_new->setText(m_state.text(QStringLiteral("New profile…"), QStringLiteral("Nuevo perfil…")));
    m_duplicate->setText(m_state.text(QStringLiteral("Duplicate profile"), QStringLiteral("Duplicar perfil")));
    m_rename->setText(m_state.text(QStringLiteral("Rename profile…"), QStringLiteral("Renombrar perfil…")));
    m_delete->setText(m_state.text(QStringLiteral("Delete profile"), QStringLiteral("Eliminar perfil")));
}

void ProfileMenu::chooseProfile(QAction* action)
{
    ProfileManager& profiles = m_state.services().profiles;
    const QUuid id = action->data().toUuid();
    const auto& list = profiles.profiles();
    const auto found = std::find_if(list.cbegin(), list.cend(), [&id](const TrackballProfile& p) { return p.id == id; });
    if (found != list.cend())
        profiles.setActive(*found);
}

void ProfileMenu::newProfile()
{
    // The field keeps what it holds: the overlay empties it when it closes.
    m_state.setShowNewProfile(true);
}

void ProfileMenu::duplicateActiveProfile()
{
    ProfileManager& profiles = m_state.services().profiles;
    // A copy: the active profile's reference does not survive the change of the list.
    const TrackballProfile active = profiles.activeProfile();
    profiles.setActive(profiles.duplicate(active));
}

void ProfileMenu::renameActiveProfile()
{
    const ProfileManager& profiles = m_state.services().profiles;
    // The id is kept with the name, so Save renames this profile even if the other window
    // makes another one active meanwhile.
    m_state.setRenameProfileName(profiles.activeProfile().name);
    m_state.setPendingRenameProfileID(profiles.activeProfileID());
    m_state.setShowRenameProfile(true);
}

void ProfileMenu::deleteActiveProfile()
{
    m_state.setPendingDeleteProfileID(m_state.services().profiles.activeProfileID());
    m_state.setShowDeleteProfileAlert(true);
}
