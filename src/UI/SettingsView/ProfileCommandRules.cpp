#include "UI/SettingsView/ProfileCommandRules.h"

#include <algorithm>

namespace ProfileCommandRules {

namespace {

const TrackballProfile* findProfile(const QList<TrackballProfile>& profiles, const QUuid& id)
{
    const auto found = std::find_if(profiles.cbegin(), profiles.cend(),
                                    [&id](const TrackballProfile& profile) { return profile.id == id; });
    return found == profiles.cend() ? nullptr : &*found;
}

} // namespace

bool canDeleteActiveProfile(const QList<TrackballProfile>& profiles, const std::optional<QUuid>& activeID)
{
    return profiles.size() >= 2 && activeID && findProfile(profiles, *activeID);
}

QString trimmedProfileName(const QString& typed)
{
    // The store trims with the same rule when it renames.
    return typed.trimmed();
}

bool isUsableProfileName(const QString& typed)
{
    return !trimmedProfileName(typed).isEmpty();
}

const TrackballProfile& profileNamedForDeletion(const QList<TrackballProfile>& profiles,
                                                const std::optional<QUuid>& pendingID,
                                                const TrackballProfile& activeProfile)
{
    if (pendingID) {
        if (const TrackballProfile* profile = findProfile(profiles, *pendingID))
            return *profile;
    }
    return activeProfile;
}

QString deleteProfileMessage(const QString& name, bool english)
{
    if (english)
        return QStringLiteral("Profile '") + name + QStringLiteral("' will be deleted. This action cannot be undone.");
    return QStringLiteral("Se eliminará el perfil '") + name + QStringLiteral("'. Esta acción no se puede deshacer.");
}

} // namespace ProfileCommandRules
