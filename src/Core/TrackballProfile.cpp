#include "Core/TrackballProfile.h"

QJsonObject TrackballProfile::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), JsonCoding::uuidText(id));
    o.insert(QStringLiteral("name"), name);
    QJsonArray list;
    for (const ButtonMapping& mapping : mappings)
        list.append(mapping.toJson());
    o.insert(QStringLiteral("mappings"), list);
    o.insert(QStringLiteral("smartButton"), smartButton.toJson());
    return o;
}

JsonResult<TrackballProfile> TrackballProfile::fromJson(const QJsonValue& value)
{
    return JsonCoding::catching([&value] {
        const JsonObjectReader r(value);
        TrackballProfile profile;
        if (std::optional<QUuid> id = r.optionalUuid(QStringLiteral("id")))
            profile.id = *id;
        profile.name = r.requiredString(QStringLiteral("name"));
        profile.mappings = r.requiredArray<ButtonMapping>(QStringLiteral("mappings"));
        profile.smartButton = r.optionalRecord<SmartButtonConfiguration>(QStringLiteral("smartButton")).value_or(SmartButtonConfiguration());
        return profile;
    });
}

QJsonArray TrackballProfile::toJsonArray(const QList<TrackballProfile>& profiles)
{
    QJsonArray array;
    for (const TrackballProfile& profile : profiles)
        array.append(profile.toJson());
    return array;
}

JsonResult<QList<TrackballProfile>> TrackballProfile::fromJsonArray(const QJsonValue& value)
{
    return JsonCoding::catching([&value] {
        return JsonCoding::decodeArray<TrackballProfile>(value, [](const QJsonValue& v) { return TrackballProfile::fromJson(v); });
    });
}
