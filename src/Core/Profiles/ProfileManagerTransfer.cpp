#include "Core/Profiles/ProfileManager.h"

#include "Platform/UserDefaults.h"
#include "Utilities/Logger.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace {

TransferResult<QByteArray> readWholeFile(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return ProfileTransferFailure(ProfileTransferFailure::Source::fileRead, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return ProfileTransferFailure(ProfileTransferFailure::Source::fileRead, file.errorString());
    return bytes;
}

// A fresh id for every profile whose id was met before, drawn again while it is taken too.
void giveUniqueID(TrackballProfile& profile, QSet<QUuid>& seen)
{
    while (seen.contains(profile.id))
        profile.id = QUuid::createUuid();
    seen.insert(profile.id);
}

} // namespace

ExportResult ProfileManager::exportBackup(const QString& filePath, const std::optional<AppSettingsSnapshot>& settings)
{
    BackupPackage package;
    package.formatVersion = 1;
    package.profiles.reserve(m_profiles.size());
    for (const TrackballProfile& profile : m_profiles)
        package.profiles.append(normalizeProfile(profile));
    package.activeProfileID = m_activeProfileID;
    package.settings = settings;

    const JsonResult<QJsonObject> encoded = package.toJson();
    if (!encoded)
        return ProfileTransferFailure(ProfileTransferFailure::Source::encoding, encoded.error().description());
    const QByteArray bytes = JsonCoding::pretty(encoded.value());

    // Complete new content first, then put in place: an old file is replaced whole or kept.
    QSaveFile file(filePath);
    bool written = file.open(QIODevice::WriteOnly);
    written = written && file.write(bytes) == bytes.size();
    written = written && file.commit();
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return ProfileTransferFailure(ProfileTransferFailure::Source::fileWrite, reason);
    }
    AppLogger.info(QStringLiteral("Backup exportado a JSON: ") + QFileInfo(filePath).fileName());
    return ExportDone{};
}

TransferResult<BackupImportResult> ProfileManager::importBackup(const QString& filePath)
{
    const TransferResult<QByteArray> bytes = readWholeFile(filePath);
    if (!bytes)
        return bytes.error();

    const JsonResult<QJsonValue> document = JsonCoding::parse(bytes.value());
    if (document) {
        JsonResult<BackupPackage> package = BackupPackage::fromJson(document.value());
        if (package) {
            const qint64 count = replaceProfiles(package->profiles, package->activeProfileID);
            return BackupImportResult{count, package->settings};
        }
    }
    // Not a backup: perhaps a plain profile file.
    const TransferResult<qint64> appended = importProfiles(filePath);
    if (!appended)
        return appended.error();
    return BackupImportResult{appended.value(), std::nullopt};
}

TransferResult<qint64> ProfileManager::importProfiles(const QString& filePath)
{
    const TransferResult<QByteArray> bytes = readWholeFile(filePath);
    if (!bytes)
        return bytes.error();

    const JsonResult<QJsonValue> document = JsonCoding::parse(bytes.value());
    if (!document)
        return ProfileTransferError::invalidJSON;
    QList<TrackballProfile> decoded;
    if (JsonResult<TrackballProfile> single = TrackballProfile::fromJson(document.value())) {
        decoded.append(single.value());
    } else if (JsonResult<QList<TrackballProfile>> list = TrackballProfile::fromJsonArray(document.value())) {
        decoded = list.value();
    } else {
        return ProfileTransferError::invalidJSON;
    }
    if (decoded.isEmpty())
        return ProfileTransferError::emptyImport;

    QSet<QUuid> seen;
    for (const TrackballProfile& profile : std::as_const(m_profiles))
        seen.insert(profile.id);
    QList<TrackballProfile> appended;
    appended.reserve(decoded.size());
    for (const TrackballProfile& profile : std::as_const(decoded)) {
        TrackballProfile imported = normalizeProfile(profile);
        if (imported.name.trimmed().isEmpty())
            imported.name = QStringLiteral("Imported Profile");
        giveUniqueID(imported, seen);
        appended.append(std::move(imported));
    }

    m_profiles.append(appended);
    notifyProfilesChanged();
    if (!m_activeProfileID)
        setActiveProfileID(m_profiles.first().id);
    save();
    AppLogger.info(QStringLiteral("Perfiles importados desde JSON: %1").arg(appended.size()));
    return static_cast<qint64>(appended.size());
}

qint64 ProfileManager::replaceProfiles(const QList<TrackballProfile>& profiles, const std::optional<QUuid>& preferredActiveID)
{
    if (profiles.isEmpty()) {
        // The stored active key keeps its old value; the next load falls back to the first profile.
        setProfiles({TrackballProfile::defaultProfile()});
        setActiveProfileID(m_profiles.first().id);
        save();
        return 1;
    }

    QList<TrackballProfile> replacement;
    replacement.reserve(profiles.size());
    QSet<QUuid> seen;
    for (const TrackballProfile& profile : profiles) {
        TrackballProfile normalized = normalizeProfile(profile);
        giveUniqueID(normalized, seen);
        replacement.append(std::move(normalized));
    }
    setProfiles(std::move(replacement));

    QUuid activeID = m_profiles.first().id;
    if (preferredActiveID && findProfile(*preferredActiveID))
        activeID = *preferredActiveID;
    setActiveProfileID(activeID);
    m_defaults.set(activeKey, JsonCoding::uuidText(activeID));
    save();
    AppLogger.info(QStringLiteral("Backup importado. Perfiles reemplazados: %1").arg(m_profiles.size()));
    return m_profiles.size();
}
