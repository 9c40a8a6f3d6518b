#include "Core/Profiles/ProfileManager.h"

#include "Platform/UserDefaults.h"
#include "Utilities/AtomicFile.h"
#include "Utilities/BoundedFile.h"
#include "Utilities/Logger.h"

#include <QFileInfo>
#include <QSet>

namespace {

// The file the user picked may be anything: only a regular file of a sane size is read.
TransferResult<QByteArray> readImportFile(const QString& filePath)
{
    Result<QByteArray, FileError> bytes = BoundedFile::read(filePath, ProfileManager::maximumImportFileSize);
    if (!bytes)
        return ProfileTransferFailure(ProfileTransferFailure::Source::fileRead, bytes.error().description());
    return std::move(bytes).value();
}

ProfileTransferFailure storeFailure(const FileError& error)
{
    return ProfileTransferFailure(ProfileTransferFailure::Source::fileWrite, error.description());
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

    // Complete new content first, then put in place: an old file is replaced whole or kept. A
    // new file is as private as the store whose profiles and settings it holds.
    if (const Result<Done, FileError> written = AtomicFile::writeCopy(filePath, bytes, m_defaults.filePath()); !written)
        return ProfileTransferFailure(ProfileTransferFailure::Source::fileWrite, written.error().description());
    AppLogger.info(QStringLiteral("Backup exportado a JSON: ") + QFileInfo(filePath).fileName());
    return Done{};
}

TransferResult<BackupImportResult> ProfileManager::importBackup(const QString& filePath)
{
    const TransferResult<QByteArray> bytes = readImportFile(filePath);
    if (!bytes)
        return bytes.error();

    const JsonResult<QJsonValue> document = JsonCoding::parse(bytes.value());
    if (document) {
        JsonResult<BackupPackage> package = BackupPackage::fromJson(document.value());
        if (package) {
            const TransferResult<qint64> count = replaceProfiles(package->profiles, package->activeProfileID);
            if (!count)
                return count.error();
            return BackupImportResult{count.value(), package->settings};
        }
    }
    // Not a backup: perhaps a plain profile file. The bytes in hand are the file's.
    const TransferResult<qint64> appended = appendProfiles(bytes.value());
    if (!appended)
        return appended.error();
    return BackupImportResult{appended.value(), std::nullopt};
}

TransferResult<qint64> ProfileManager::importProfiles(const QString& filePath)
{
    const TransferResult<QByteArray> bytes = readImportFile(filePath);
    if (!bytes)
        return bytes.error();
    return appendProfiles(bytes.value());
}

TransferResult<qint64> ProfileManager::appendProfiles(const QByteArray& bytes)
{
    const JsonResult<QJsonValue> document = JsonCoding::parse(bytes);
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
    QList<TrackballProfile> combined = m_profiles;
    combined.reserve(m_profiles.size() + decoded.size());
    for (const TrackballProfile& profile : std::as_const(decoded)) {
        TrackballProfile imported = normalizeProfile(profile);
        if (imported.name.trimmed().isEmpty())
            imported.name = QStringLiteral("Imported Profile");
        giveUniqueID(imported, seen);
        combined.append(std::move(imported));
    }

    // Stored first: a list that did not reach the disk would be gone at the next start.
    if (const Result<Done, FileError> stored = storeProfiles(combined, std::nullopt); !stored)
        return storeFailure(stored.error());
    setProfiles(std::move(combined));
    if (!m_activeProfileID)
        setActiveProfileID(m_profiles.first().id);
    AppLogger.info(QStringLiteral("Perfiles importados desde JSON: %1").arg(decoded.size()));
    return static_cast<qint64>(decoded.size());
}

TransferResult<qint64> ProfileManager::replaceProfiles(const QList<TrackballProfile>& profiles, const std::optional<QUuid>& preferredActiveID)
{
    if (profiles.isEmpty()) {
        // The stored active key keeps its old value; the next load falls back to the first profile.
        const QList<TrackballProfile> replacement{TrackballProfile::defaultProfile()};
        if (const Result<Done, FileError> stored = storeProfiles(replacement, std::nullopt); !stored)
            return storeFailure(stored.error());
        setProfiles(replacement);
        setActiveProfileID(m_profiles.first().id);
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
    QUuid activeID = replacement.first().id;
    if (preferredActiveID && seen.contains(*preferredActiveID))
        activeID = *preferredActiveID;

    // The list and the active id go to disk in one write, so a restart at any moment finds
    // both old or both new; memory follows only once they are there.
    if (const Result<Done, FileError> stored = storeProfiles(replacement, activeID); !stored)
        return storeFailure(stored.error());
    setProfiles(std::move(replacement));
    setActiveProfileID(activeID);
    AppLogger.info(QStringLiteral("Backup importado. Perfiles reemplazados: %1").arg(m_profiles.size()));
    return static_cast<qint64>(m_profiles.size());
}
