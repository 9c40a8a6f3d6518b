#include "Core/Profiles/ProfileManager.h"

#include "Utilities/AtomicFile.h"
#include "Utilities/JsonCoding.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Logger.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

ProfileManager::ProfileManager(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_builtInDefault(TrackballProfile::defaultProfile())
{
    load();
}

const TrackballProfile& ProfileManager::activeProfile() const
{
    if (m_activeProfileID) {
        for (const TrackballProfile& profile : m_profiles) {
            if (profile.id == *m_activeProfileID)
                return profile;
        }
    }
    return m_builtInDefault;
}

void ProfileManager::replaceProfile(const TrackballProfile& profile)
{
    TrackballProfile* stored = findProfile(profile.id);
    if (!stored)
        return;
    *stored = profile;
    notifyProfilesChanged();
    save();
}

void ProfileManager::setActive(const TrackballProfile& profile)
{
    setActiveProfileID(profile.id);
    m_defaults.set(activeKey, JsonCoding::uuidText(profile.id));
    AppLogger.info(QStringLiteral("Perfil activo: '") + profile.name + QLatin1Char('\''));
}

namespace {

// The bytes of whatever is stored, for keeping a value that cannot be used.
QByteArray bytesOf(const DefaultsValue& value)
{
    if (std::optional<QByteArray> data = value.data())
        return *data;
    if (std::optional<QString> text = value.string())
        return text->toUtf8();
    if (std::optional<double> number = value.number())
        return QByteArray::number(*number, 'g', 17);
    if (std::optional<bool> flag = value.boolean())
        return *flag ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    return {};
}

} // namespace

void ProfileManager::load()
{
    QList<TrackballProfile> loaded;
    const DefaultsValue stored = m_defaults.object(storageKey);
    if (std::optional<QByteArray> data = stored.data()) {
        const JsonResult<QJsonValue> document = JsonCoding::parse(*data);
        const JsonResult<QList<TrackballProfile>> decoded =
            document ? TrackballProfile::fromJsonArray(*document) : JsonResult<QList<TrackballProfile>>(document.error());
        if (decoded) {
            for (const TrackballProfile& profile : *decoded)
                loaded.append(normalizeProfile(profile));
        } else {
            m_unreadableStoredList = *data;
        }
    } else if (!stored.isAbsent()) {
        // Not a list at all; still somebody's data, so it is kept like an undecodable one.
        m_unreadableStoredList = bytesOf(stored);
    }
    if (m_unreadableStoredList) {
        m_unreadableStoredListAside = freeAsidePath();
        AppLogger.warning(QStringLiteral("Los perfiles guardados no se pueden leer; se usa el perfil por defecto y antes del primer guardado se apartarán en ")
                          + m_unreadableStoredListAside);
    }
    if (loaded.isEmpty())
        loaded.append(TrackballProfile::defaultProfile());
    setProfiles(std::move(loaded));

    std::optional<QUuid> activeID;
    if (std::optional<QString> text = m_defaults.string(activeKey)) {
        if (std::optional<QUuid> id = JsonCoding::parseUuid(*text); id && findProfile(*id))
            activeID = id;
    }
    setActiveProfileID(activeID ? activeID : std::optional<QUuid>(m_profiles.first().id));

    AppLogger.info(QStringLiteral("Perfiles cargados: %1. Activo: '").arg(m_profiles.size()) + activeProfile().name + QLatin1Char('\''));
}

void ProfileManager::save()
{
    // The stored list that did not decode is the user's; it goes aside before it is replaced.
    if (m_unreadableStoredList && !keepUnreadableStoredListAside())
        return;
    m_defaults.set(storageKey, DefaultsValue(encodeProfiles(m_profiles)));
}

QByteArray ProfileManager::encodeProfiles(const QList<TrackballProfile>& profiles)
{
    // The same bytes as TrackballProfile::encodeArray: the array's elements written one by one.
    QHash<QUuid, EncodedProfile> encoded;
    encoded.reserve(profiles.size());
    QList<QByteArray> parts;
    parts.reserve(profiles.size());
    qsizetype size = 2 + profiles.size();
    for (const TrackballProfile& profile : profiles) {
        const auto cached = m_encodedProfiles.constFind(profile.id);
        QByteArray json;
        if (cached != m_encodedProfiles.cend() && cached->profile == profile) {
            json = cached->json;
        } else {
            JsonWriter writer;
            profile.writeJson(writer);
            json = writer.take();
        }
        size += json.size();
        encoded.insert(profile.id, EncodedProfile{profile, json});
        parts.append(std::move(json));
    }
    m_encodedProfiles = std::move(encoded);

    QByteArray bytes;
    bytes.reserve(size);
    bytes += '[';
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            bytes += ',';
        bytes += parts[i];
    }
    bytes += ']';
    return bytes;
}

Result<Done, FileError> ProfileManager::storeProfiles(const QList<TrackballProfile>& profiles, const std::optional<QUuid>& activeID)
{
    if (m_unreadableStoredList) {
        if (Result<Done, FileError> kept = keepUnreadableStoredListAside(); !kept)
            return kept.error();
    }
    std::vector<std::pair<QString, DefaultsValue>> values{{storageKey, DefaultsValue(encodeProfiles(profiles))}};
    if (activeID)
        values.emplace_back(activeKey, JsonCoding::uuidText(*activeID));
    return m_defaults.setValues(values);
}

QString ProfileManager::freeAsidePath() const
{
    const QDir folder = QFileInfo(m_defaults.filePath()).absoluteDir();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString path = folder.filePath(QStringLiteral("%1.unreadable-%2").arg(storageKey, stamp));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1.unreadable-%2-%3").arg(storageKey, stamp).arg(n));
    return path;
}

Result<Done, FileError> ProfileManager::keepUnreadableStoredListAside()
{
    // The load named the file; something else may have taken the name since.
    if (QFileInfo::exists(m_unreadableStoredListAside) || QFileInfo(m_unreadableStoredListAside).isSymLink()) {
        m_unreadableStoredListAside = freeAsidePath();
        AppLogger.warning(QStringLiteral("Los perfiles guardados ilegibles se apartan en ") + m_unreadableStoredListAside);
    }
    // Kept as private as the store it came out of.
    const Result<Done, FileError> written =
        AtomicFile::writeCopy(m_unreadableStoredListAside, *m_unreadableStoredList, m_defaults.filePath());
    if (!written) {
        AppLogger.warning(QStringLiteral("No se pudieron apartar los perfiles guardados ilegibles en %1 (%2); los perfiles no se guardan")
                              .arg(m_unreadableStoredListAside, written.error().description()));
        return written;
    }
    m_unreadableStoredList.reset();
    return Done{};
}

void ProfileManager::setProfiles(QList<TrackballProfile> profiles)
{
    m_profiles = std::move(profiles);
    notifyProfilesChanged();
}

void ProfileManager::notifyProfilesChanged()
{
    Q_EMIT profilesChanged();
    Q_EMIT activeProfileChanged();
}

void ProfileManager::setActiveProfileID(const std::optional<QUuid>& id)
{
    if (m_activeProfileID == id)
        return;
    m_activeProfileID = id;
    Q_EMIT activeProfileIDChanged();
    Q_EMIT activeProfileChanged();
}

TrackballProfile* ProfileManager::findProfile(const QUuid& profileID)
{
    for (TrackballProfile& profile : m_profiles) {
        if (profile.id == profileID)
            return &profile;
    }
    return nullptr;
}

TrackballProfile* ProfileManager::findActiveStoredProfile()
{
    return m_activeProfileID ? findProfile(*m_activeProfileID) : nullptr;
}

ButtonMapping ProfileManager::normalizeMapping(const ButtonMapping& mapping)
{
    if (!ButtonNumbers::isNonRemappable(mapping.buttonNumber))
        return mapping;
    // The primary function of the left and right buttons is always their native click. The
    // extra slots keep everything they can use, shortcuts and application path included.
    ButtonMapping normalized = mapping;
    normalized.primaryTrigger1 = ButtonModifierTrigger::none;
    normalized.primaryTrigger2 = ButtonModifierTrigger::none;
    normalized.action = mapping.buttonNumber == nonRemappableLeftButtonNumber ? ButtonAction::leftClick : ButtonAction::rightClick;
    normalized.shortcut = CustomShortcut();
    normalized.shortcutName.clear();
    return normalized;
}

TrackballProfile ProfileManager::normalizeProfile(const TrackballProfile& profile)
{
    TrackballProfile normalized = profile;
    bool hasScrollUpStart = false;
    qsizetype firstScrollDown = -1;
    for (qsizetype i = 0; i < normalized.mappings.size(); ++i) {
        ButtonMapping& mapping = normalized.mappings[i];
        mapping = normalizeMapping(mapping);
        if (mapping.buttonNumber == ButtonNumbers::scrollUp)
            hasScrollUpStart = true;
        else if (mapping.buttonNumber == ButtonNumbers::scrollDown && firstScrollDown < 0)
            firstScrollDown = i;
    }
    // A lone -101 (say after -100 was removed) takes over scrolling up.
    if (!hasScrollUpStart && firstScrollDown >= 0) {
        ButtonMapping& mapping = normalized.mappings[firstScrollDown];
        mapping.buttonNumber = ButtonNumbers::scrollUp;
        if (mapping.buttonLabel.trimmed().isEmpty())
            mapping.buttonLabel = QStringLiteral("Scroll 1");
    }
    return normalized;
}
