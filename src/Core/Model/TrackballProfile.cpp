#include "Core/Model/TrackballProfile.h"

void TrackballProfile::writeJson(JsonWriter& w) const
{
    w.beginObject();
    w.key("id").value(id);
    w.key("name").value(name);
    w.key("mappings").beginArray();
    for (const ButtonMapping& mapping : mappings)
        mapping.writeJson(w);
    w.endArray();
    w.key("smartButton");
    smartButton.writeJson(w);
    w.endObject();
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

QByteArray TrackballProfile::encodeArray(const QList<TrackballProfile>& profiles)
{
    JsonWriter w;
    w.beginArray();
    for (const TrackballProfile& profile : profiles)
        profile.writeJson(w);
    w.endArray();
    return w.take();
}

QJsonArray TrackballProfile::toJsonArray(const QList<TrackballProfile>& profiles)
{
    return QJsonDocument::fromJson(encodeArray(profiles)).array();
}

JsonResult<QList<TrackballProfile>> TrackballProfile::fromJsonArray(const QJsonValue& value)
{
    return JsonCoding::catching([&value] {
        return JsonCoding::decodeArray<TrackballProfile>(value, [](const QJsonValue& v) { return TrackballProfile::fromJson(v); });
    });
}
