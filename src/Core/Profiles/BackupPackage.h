#pragma once

#include "Core/Model/TrackballProfile.h"
#include "Utilities/JsonCoding.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>
#include <utility>

// The application settings a backup carries beside the profiles. Values travel as they are;
// whoever applies them enforces the ranges.
struct AppSettingsSnapshot {
    bool notifyLowBattery = false;
    bool notifyCapsLock = false;
    bool notifyFCLock = false;
    bool notifyMicMuteUnmute = false;
    bool privacyStoreLocalOnly = false;
    bool privacyShareUsageData = false;
    QString generalThemeRawValue{};
    QString generalLanguageRawValue{};
    double scrollSpeedVertical = 1.0;
    bool horizontalScrollEnabled = false;
    double scrollSpeedHorizontal = 1.0;
    bool swapScrollDirection = false;
    double mouseSpeed = 1.0;
    bool advancedMouseSpeedEnabled = true;
    double mouseAcceleration = 0.6;
    bool debugMode = false;
    bool launchAtLoginEnabled = false;

    // All 17 keys; fails for a non-finite real, so no unreadable backup is ever written.
    JsonResult<QJsonObject> toJson() const;
    // All 17 keys are required, each with a value of its own type.
    static JsonResult<AppSettingsSnapshot> fromJson(const QJsonValue& value);
};

// The root record of a backup file.
struct BackupPackage {
    // Written as 1; any integer is accepted on reading and has no effect.
    qint64 formatVersion = 1;
    QList<TrackballProfile> profiles{};
    std::optional<QUuid> activeProfileID{};
    std::optional<AppSettingsSnapshot> settings{};

    // "activeProfileID" and "settings" are left out while absent.
    JsonResult<QJsonObject> toJson() const;
    static JsonResult<BackupPackage> fromJson(const QJsonValue& value);
};

// What an import hands back.
struct BackupImportResult {
    // After a backup: the profiles now held. After a profile file: the profiles appended.
    qint64 profileCount = 0;
    // Only a backup that carried settings has them.
    std::optional<AppSettingsSnapshot> settings{};
};

// The import's own errors.
enum class ProfileTransferError {
    invalidJSON,
    emptyImport,
};

// "El archivo JSON no tiene un formato de perfil válido." / "No hay perfiles para importar."
QString errorDescription(ProfileTransferError error);

// Why an export or import failed: one of the import's own errors, or the file system's or the
// encoder's error passed on with its own description.
class ProfileTransferFailure {
public:
    enum class Source {
        transfer,
        fileRead,
        fileWrite,
        encoding,
    };

    ProfileTransferFailure(ProfileTransferError error)
        : m_source(Source::transfer)
        , m_error(error)
        , m_description(errorDescription(error))
    {
    }
    ProfileTransferFailure(Source source, QString description)
        : m_source(source)
        , m_description(std::move(description))
    {
    }

    Source source() const { return m_source; }
    // Set only for the import's own errors.
    std::optional<ProfileTransferError> transferError() const { return m_error; }
    // What the Export tab shows.
    const QString& localizedDescription() const { return m_description; }

    bool operator==(const ProfileTransferFailure& other) const = default;

private:
    Source m_source;
    std::optional<ProfileTransferError> m_error;
    QString m_description;
};

// A value or the failure of the transfer that should have produced it; an export has no value
// of its own.
template <class T>
using TransferResult = Result<T, ProfileTransferFailure>;
using ExportResult = TransferResult<Done>;
