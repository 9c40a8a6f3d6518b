#pragma once

#include "Core/Model/ButtonMapping.h"
#include "Core/Model/ButtonNumbers.h"
#include "Core/Profiles/BackupPackage.h"
#include "Core/Model/TrackballProfile.h"
#include "Core/Settings/SettingsTable.h"
#include "Utilities/FileError.h"
#include "Utilities/Result.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

class UserDefaults;

// The one owner of all remapping profiles: loads them from the user defaults when created,
// publishes them for the settings window, answers the button mapper's "which profile is
// active" on every event, normalises what it loads and is handed, and writes the whole list
// back after every change. Main thread only.
class ProfileManager : public QObject {
    Q_OBJECT
public:
    using AppSettingsSnapshot = ::AppSettingsSnapshot;
    using BackupPackage = ::BackupPackage;
    using BackupImportResult = ::BackupImportResult;
    using ProfileTransferError = ::ProfileTransferError;

    enum class MappingMoveDirection {
        up,   // towards the start of the list
        down, // towards its end
    };

    static inline const QString storageKey = SettingsTable::storedName(SettingKey::trackballProfiles);
    static inline const QString activeKey = SettingsTable::storedName(SettingKey::trackballActiveProfile);
    static constexpr qint64 nonRemappableLeftButtonNumber = ButtonNumbers::nonRemappableLeft;
    static constexpr qint64 nonRemappableRightButtonNumber = ButtonNumbers::nonRemappableRight;
    // Larger import files are refused unread: a backup of every profile stays far below it.
    static constexpr qint64 maximumImportFileSize = 16 * 1024 * 1024;

    // Loads at once, so a new instance is ready to use.
    explicit ProfileManager(UserDefaults& defaults, QObject* parent = nullptr);

    // The scroll pseudo-buttons (see ButtonNumbers): -100 and below; an even magnitude scrolls
    // up, an odd one down.
    static bool isScrollVirtualButtonNumber(qint64 buttonNumber) { return ButtonNumbers::isScrollVirtual(buttonNumber); }
    static bool isScrollUpVirtualButtonNumber(qint64 buttonNumber) { return ButtonNumbers::isScrollUpVirtual(buttonNumber); }
    static bool isScrollDownVirtualButtonNumber(qint64 buttonNumber) { return ButtonNumbers::isScrollDownVirtual(buttonNumber); }

    // Published state.
    const QList<TrackballProfile>& profiles() const { return m_profiles; }
    std::optional<QUuid> activeProfileID() const { return m_activeProfileID; }
    // The profile with the active id, else the built-in default profile. Read on every mapped
    // pointer event, so it hands out a reference and never copies or allocates; the reference
    // stays valid until the next change of the list.
    const TrackballProfile& activeProfile() const;
    // Replaces the first profile with the same id (active or not) unchanged and saves; an
    // unknown id changes and saves nothing.
    void replaceProfile(const TrackballProfile& profile);

    // Makes the profile's id the active one and stores it; the list itself is not saved.
    void setActive(const TrackballProfile& profile);
    // Writes the whole list under `storageKey`; never writes the active id.
    void save();

    // Profile edits. Each change saves once; a refusal changes and saves nothing.
    TrackballProfile createProfile(const QString& name);
    TrackballProfile duplicate(const TrackballProfile& profile);
    void rename(const QUuid& profileID, const QString& name);
    // Removes the first profile with the id (profiles of a hand-edited list may share one);
    // refuses to remove the last profile.
    void deleteProfile(const QUuid& profileID);

    // Mapping edits.
    void addScrollMappings();
    void addExtraButtonMapping(qint64 buttonNumber);
    void removeExtraButtonMapping(const QUuid& mappingID, const QUuid& profileID);
    void moveMapping(const QUuid& mappingID, const QUuid& profileID, MappingMoveDirection direction);
    void updateMapping(const ButtonMapping& mapping, const QUuid& profileID);

    // Backup: every profile (normalised), the active id and the settings, as one pretty-printed
    // JSON file written atomically. A new file gets the permissions of the user defaults' file,
    // an existing one keeps its own.
    ExportResult exportBackup(const QString& filePath, const std::optional<AppSettingsSnapshot>& settings);
    // Replaces all profiles from a backup, or appends the profiles of a plain profile file.
    // Every failure leaves the profiles and the stored values as they were; that includes a
    // failure to store the result, which is checked before anything changes in memory.
    TransferResult<BackupImportResult> importBackup(const QString& filePath);
    TransferResult<qint64> importProfiles(const QString& filePath);

Q_SIGNALS:
    void profilesChanged();
    void activeProfileIDChanged();
    // Follows every change of either of the two above.
    void activeProfileChanged();

private:
    void load();
    QString freeAsidePath() const;
    Result<Done, FileError> keepUnreadableStoredListAside();
    // The stored form of the list: the JSON array of every profile, each profile's part reused
    // from the last save while the profile is unchanged.
    QByteArray encodeProfiles(const QList<TrackballProfile>& profiles);
    // Stores `profiles`, and `activeID` when given, in one write of the user defaults.
    Result<Done, FileError> storeProfiles(const QList<TrackballProfile>& profiles, const std::optional<QUuid>& activeID);
    TransferResult<qint64> appendProfiles(const QByteArray& bytes);
    TransferResult<qint64> replaceProfiles(const QList<TrackballProfile>& profiles, const std::optional<QUuid>& preferredActiveID);
    void setProfiles(QList<TrackballProfile> profiles);
    // Tells observers that the list changed in place.
    void notifyProfilesChanged();
    void setActiveProfileID(const std::optional<QUuid>& id);
    TrackballProfile* findProfile(const QUuid& profileID);
    TrackballProfile* findActiveStoredProfile();

    static ButtonMapping normalizeMapping(const ButtonMapping& mapping);
    static TrackballProfile normalizeProfile(const TrackballProfile& profile);

    UserDefaults& m_defaults;
    QList<TrackballProfile> m_profiles;
    std::optional<QUuid> m_activeProfileID;
    // The fallback that `activeProfile` hands out by reference.
    const TrackballProfile& m_builtInDefault;
    // A stored list that did not decode, copied aside before the first save overwrites it, and
    // the file it goes to, named in the warning at load; the copy gets the permissions of the
    // user defaults' file.
    std::optional<QByteArray> m_unreadableStoredList;
    QString m_unreadableStoredListAside;
    // Each profile as it was last encoded, by id. An edit changes one profile, and encoding
    // all of them was most of the time of a save of a long list.
    struct EncodedProfile {
        TrackballProfile profile;
        QByteArray json;
    };
    QHash<QUuid, EncodedProfile> m_encodedProfiles;
};
