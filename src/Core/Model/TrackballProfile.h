#pragma once

#include "Core/Model/ButtonMapping.h"
#include "Core/Model/SmartButtonConfiguration.h"
#include "Utilities/JsonCoding.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

// A named profile: its button mappings in display order and its launcher.
struct TrackballProfile {
    QUuid id = QUuid::createUuid();
    // Any text; neither unique nor required to be non-empty.
    QString name{};
    // The button mapper uses the first mapping of a button number.
    QList<ButtonMapping> mappings{};
    SmartButtonConfiguration smartButton{};

    bool operator==(const TrackballProfile& other) const = default;

    // The first-run profile and the fallback whenever no usable profile exists. Built once per
    // run, so its ids are stable within a run and new at the next launch.
    static const TrackballProfile& defaultProfile();
    // The template of new profiles: the left and right clicks only.
    static const TrackballProfile& minimalProfile();

    void writeJson(JsonWriter& writer) const;
    QJsonObject toJson() const { return JsonCoding::writtenObject(*this); }
    // "name" and "mappings" are required; "id" and "smartButton" are optional.
    static JsonResult<TrackballProfile> fromJson(const QJsonValue& value);

    // A JSON array of profiles, decoded as a whole: one bad element fails all of them.
    // The compact bytes are the stored form of the profile list.
    static QByteArray encodeArray(const QList<TrackballProfile>& profiles);
    static QJsonArray toJsonArray(const QList<TrackballProfile>& profiles);
    static JsonResult<QList<TrackballProfile>> fromJsonArray(const QJsonValue& value);
};
