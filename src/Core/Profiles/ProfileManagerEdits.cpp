#include "Core/Profiles/ProfileManager.h"

#include "Utilities/Logger.h"

#include <algorithm>
#include <limits>

namespace {

qsizetype indexOfMapping(const TrackballProfile& profile, const QUuid& mappingID)
{
    for (qsizetype i = 0; i < profile.mappings.size(); ++i) {
        if (profile.mappings.at(i).id == mappingID)
            return i;
    }
    return -1;
}

} // namespace

TrackballProfile ProfileManager::createProfile(const QString& name)
{
    TrackballProfile profile = TrackballProfile::minimalProfile();
    profile.id = QUuid::createUuid();
    profile.name = name;
    m_profiles.append(profile);
    notifyProfilesChanged();
    save();
    AppLogger.info(QStringLiteral("Perfil creado: '") + name + QLatin1Char('\''));
    return profile;
}

TrackballProfile ProfileManager::duplicate(const TrackballProfile& profile)
{
    TrackballProfile copy = normalizeProfile(profile);
    copy.id = QUuid::createUuid();
    copy.name = profile.name + QStringLiteral(" (copia)");
    m_profiles.append(copy);
    notifyProfilesChanged();
    save();
    return copy;
}

void ProfileManager::rename(const QUuid& profileID, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    TrackballProfile* profile = findProfile(profileID);
    if (!profile)
        return;
    profile->name = trimmed;
    notifyProfilesChanged();
    save();
    AppLogger.info(QStringLiteral("Perfil renombrado: '") + trimmed + QLatin1Char('\''));
}

void ProfileManager::deleteProfile(const QUuid& requestedID)
{
    // A copy: the caller may hand in the id of a profile this removes.
    const QUuid profileID = requestedID;
    if (m_profiles.size() < 2) {
        AppLogger.warning(QStringLiteral("No se puede eliminar el único perfil"));
        return;
    }
    // Only the first profile with the id goes, the one the active id names: in a list where
    // profiles share an id, removing them all could leave it empty.
    const auto found = std::find_if(m_profiles.cbegin(), m_profiles.cend(),
                                    [&profileID](const TrackballProfile& profile) { return profile.id == profileID; });
    if (found == m_profiles.cend())
        return;
    const QString name = found->name;
    m_profiles.erase(found);
    notifyProfilesChanged();
    // The stored active key is left alone; the next load settles on the same profile: the next
    // one with the id if there is one, else the first profile.
    if (m_activeProfileID == profileID && !findProfile(profileID))
        setActiveProfileID(m_profiles.first().id);
    save();
    AppLogger.info(QStringLiteral("Perfil eliminado: '") + name + QLatin1Char('\''));
}

void ProfileManager::addScrollMappings()
{
    TrackballProfile* profile = findActiveStoredProfile();
    if (!profile)
        return;
    std::optional<qint64> lowest;
    for (const ButtonMapping& mapping : std::as_const(profile->mappings)) {
        if (isScrollVirtualButtonNumber(mapping.buttonNumber) && (!lowest || mapping.buttonNumber < *lowest))
            lowest = mapping.buttonNumber;
    }
    // Numbers come from files; below the smallest 64-bit number there is none to take.
    if (lowest && *lowest == std::numeric_limits<qint64>::min())
        return;
    const qint64 number = lowest ? *lowest - 1 : ButtonNumbers::scrollUp;
    const bool up = isScrollUpVirtualButtonNumber(number);

    qsizetype sameDirection = 0;
    for (const ButtonMapping& mapping : std::as_const(profile->mappings)) {
        if (up ? isScrollUpVirtualButtonNumber(mapping.buttonNumber) : isScrollDownVirtualButtonNumber(mapping.buttonNumber))
            ++sameDirection;
    }
    const QString label = (up ? QStringLiteral("Scroll Up ") : QStringLiteral("Scroll Down ")) + QString::number(sameDirection + 1);
    profile->mappings.append(ButtonMapping{.buttonNumber = number, .buttonLabel = label});
    notifyProfilesChanged();
    save();
}

void ProfileManager::addExtraButtonMapping(qint64 buttonNumber)
{
    if (!ButtonNumbers::isOther(buttonNumber))
        return;
    TrackballProfile* profile = findActiveStoredProfile();
    if (!profile)
        return;
    for (const ButtonMapping& mapping : std::as_const(profile->mappings)) {
        if (mapping.buttonNumber == buttonNumber)
            return;
    }
    const QString label = QStringLiteral("Botón extra ") + QString::number(buttonNumber - 1);
    profile->mappings.append(ButtonMapping{.buttonNumber = buttonNumber, .buttonLabel = label});
    notifyProfilesChanged();
    save();
}

void ProfileManager::removeExtraButtonMapping(const QUuid& mappingID, const QUuid& profileID)
{
    TrackballProfile* profile = findProfile(profileID);
    if (!profile)
        return;
    const qsizetype index = indexOfMapping(*profile, mappingID);
    if (index < 0)
        return;
    // The left and right buttons, and numbers that belong to no class, are never removed.
    const qint64 number = profile->mappings.at(index).buttonNumber;
    if (!ButtonNumbers::isRemovable(number))
        return;
    profile->mappings.removeAt(index);
    notifyProfilesChanged();
    save();
}

void ProfileManager::moveMapping(const QUuid& mappingID, const QUuid& profileID, MappingMoveDirection direction)
{
    TrackballProfile* profile = findProfile(profileID);
    if (!profile)
        return;
    const qsizetype index = indexOfMapping(*profile, mappingID);
    if (index < 0)
        return;
    const qsizetype neighbour = direction == MappingMoveDirection::up ? index - 1 : index + 1;
    if (neighbour < 0 || neighbour >= profile->mappings.size())
        return;
    profile->mappings.swapItemsAt(index, neighbour);
    notifyProfilesChanged();
    save();
}

void ProfileManager::updateMapping(const ButtonMapping& mapping, const QUuid& profileID)
{
    TrackballProfile* profile = findProfile(profileID);
    if (!profile)
        return;
    const qsizetype index = indexOfMapping(*profile, mapping.id);
    if (index < 0)
        return;
    profile->mappings[index] = normalizeMapping(mapping);
    notifyProfilesChanged();
    save();
}
