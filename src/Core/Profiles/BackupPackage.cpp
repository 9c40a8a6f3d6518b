#include "Core/Profiles/BackupPackage.h"

QString errorDescription(ProfileTransferError error)
{
    switch (error) {
    case ProfileTransferError::invalidJSON: return QStringLiteral("El archivo JSON no tiene un formato de perfil válido.");
    case ProfileTransferError::emptyImport: return QStringLiteral("No hay perfiles para importar.");
    }
    return QString();
}

JsonResult<QJsonObject> AppSettingsSnapshot::toJson() const
{
    return JsonCoding::catching([this] {
        QJsonObject o;
        o.insert(QStringLiteral("notifyLowBattery"), notifyLowBattery);
        o.insert(QStringLiteral("notifyCapsLock"), notifyCapsLock);
        o.insert(QStringLiteral("notifyFCLock"), notifyFCLock);
        o.insert(QStringLiteral("notifyMicMuteUnmute"), notifyMicMuteUnmute);
        o.insert(QStringLiteral("privacyStoreLocalOnly"), privacyStoreLocalOnly);
        o.insert(QStringLiteral("privacyShareUsageData"), privacyShareUsageData);
        o.insert(QStringLiteral("generalThemeRawValue"), generalThemeRawValue);
        o.insert(QStringLiteral("generalLanguageRawValue"), generalLanguageRawValue);
        o.insert(QStringLiteral("scrollSpeedVertical"), JsonCoding::finiteNumber(scrollSpeedVertical, QStringLiteral("scrollSpeedVertical")));
        o.insert(QStringLiteral("horizontalScrollEnabled"), horizontalScrollEnabled);
        o.insert(QStringLiteral("scrollSpeedHorizontal"), JsonCoding::finiteNumber(scrollSpeedHorizontal, QStringLiteral("scrollSpeedHorizontal")));
        o.insert(QStringLiteral("swapScrollDirection"), swapScrollDirection);
        o.insert(QStringLiteral("mouseSpeed"), JsonCoding::finiteNumber(mouseSpeed, QStringLiteral("mouseSpeed")));
        o.insert(QStringLiteral("advancedMouseSpeedEnabled"), advancedMouseSpeedEnabled);
        o.insert(QStringLiteral("mouseAcceleration"), JsonCoding::finiteNumber(mouseAcceleration, QStringLiteral("mouseAcceleration")));
        o.insert(QStringLiteral("debugMode"), debugMode);
        o.insert(QStringLiteral("launchAtLoginEnabled"), launchAtLoginEnabled);
        return o;
    });
}

JsonResult<AppSettingsSnapshot> AppSettingsSnapshot::fromJson(const QJsonValue& value)
{
    return JsonCoding::catching([&value] {
        const JsonObjectReader r(value);
        AppSettingsSnapshot s;
        s.notifyLowBattery = r.requiredBool(QStringLiteral("notifyLowBattery"));
        s.notifyCapsLock = r.requiredBool(QStringLiteral("notifyCapsLock"));
        s.notifyFCLock = r.requiredBool(QStringLiteral("notifyFCLock"));
        s.notifyMicMuteUnmute = r.requiredBool(QStringLiteral("notifyMicMuteUnmute"));
        s.privacyStoreLocalOnly = r.requiredBool(QStringLiteral("privacyStoreLocalOnly"));
        s.privacyShareUsageData = r.requiredBool(QStringLiteral("privacyShareUsageData"));
        s.generalThemeRawValue = r.requiredString(QStringLiteral("generalThemeRawValue"));
        s.generalLanguageRawValue = r.requiredString(QStringLiteral("generalLanguageRawValue"));
        s.scrollSpeedVertical = r.requiredNumber(QStringLiteral("scrollSpeedVertical"));
        s.horizontalScrollEnabled = r.requiredBool(QStringLiteral("horizontalScrollEnabled"));
        s.scrollSpeedHorizontal = r.requiredNumber(QStringLiteral("scrollSpeedHorizontal"));
        s.swapScrollDirection = r.requiredBool(QStringLiteral("swapScrollDirection"));
        s.mouseSpeed = r.requiredNumber(QStringLiteral("mouseSpeed"));
        s.advancedMouseSpeedEnabled = r.requiredBool(QStringLiteral("advancedMouseSpeedEnabled"));
        s.mouseAcceleration = r.requiredNumber(QStringLiteral("mouseAcceleration"));
        s.debugMode = r.requiredBool(QStringLiteral("debugMode"));
        s.launchAtLoginEnabled = r.requiredBool(QStringLiteral("launchAtLoginEnabled"));
        return s;
    });
}

JsonResult<QJsonObject> BackupPackage::toJson() const
{
    return JsonCoding::catching([this] {
        QJsonObject o;
        o.insert(QStringLiteral("formatVersion"), formatVersion);
        o.insert(QStringLiteral("profiles"), TrackballProfile::toJsonArray(profiles));
        if (activeProfileID)
            o.insert(QStringLiteral("activeProfileID"), JsonCoding::uuidText(*activeProfileID));
        if (settings) {
            JsonResult<QJsonObject> encoded = settings->toJson();
            if (!encoded)
                throw encoded.error().underKey(QStringLiteral("settings"));
            o.insert(QStringLiteral("settings"), encoded.value());
        }
        return o;
    });
}

JsonResult<BackupPackage> BackupPackage::fromJson(const QJsonValue& value)
{
    return JsonCoding::catching([&value] {
        const JsonObjectReader r(value);
        BackupPackage package;
        package.formatVersion = r.requiredInteger(QStringLiteral("formatVersion"));
        package.profiles = r.requiredArray<TrackballProfile>(QStringLiteral("profiles"));
        package.activeProfileID = r.optionalUuid(QStringLiteral("activeProfileID"));
        package.settings = r.optionalRecord<AppSettingsSnapshot>(QStringLiteral("settings"));
        return package;
    });
}
