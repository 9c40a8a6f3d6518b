#pragma once

#include "Utilities/JsonCoding.h"

#include <QJsonObject>
#include <QString>

// One recorded keystroke: the platform's virtual key code, the raw modifier flag bits held
// with it (kept exactly as recorded) and the text the recorder shows for it.
struct CustomShortcut {
    quint16 keyCode = 0;
    quint64 modifiersRawValue = 0;
    QString displayString;

    CustomShortcut() = default;
    CustomShortcut(quint16 keyCode, quint64 modifiers, const QString& displayString)
        : keyCode(keyCode)
        , modifiersRawValue(modifiers)
        , displayString(displayString)
    {
    }

    // Key code 0 is a real key, so only all three fields together mean "nothing recorded".
    bool isEmpty() const { return keyCode == 0 && modifiersRawValue == 0 && displayString.isEmpty(); }
    // The flags to post the key with, unchanged.
    quint64 cgModifiers() const { return modifiersRawValue; }

    bool operator==(const CustomShortcut& other) const = default;

    // {"keyCode", "modifiersRawValue", "displayString"}, all three required when reading.
    void writeJson(JsonWriter& writer) const;
    QJsonObject toJson() const { return JsonCoding::writtenObject(*this); }
    static JsonResult<CustomShortcut> fromJson(const QJsonValue& value);
};
