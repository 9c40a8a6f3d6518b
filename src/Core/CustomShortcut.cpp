#include "Core/CustomShortcut.h"

#include <limits>

QJsonObject CustomShortcut::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("keyCode"), static_cast<qint64>(keyCode));
    object.insert(QStringLiteral("modifiersRawValue"), JsonCoding::unsignedValue(modifiersRawValue));
    object.insert(QStringLiteral("displayString"), displayString);
    return object;
}

JsonResult<CustomShortcut> CustomShortcut::fromJson(const QJsonValue& value)
{
    return JsonCoding::catching([&value] {
        const JsonObjectReader reader(value);
        CustomShortcut shortcut;
        shortcut.keyCode = static_cast<quint16>(reader.requiredUnsigned(QStringLiteral("keyCode"), std::numeric_limits<quint16>::max()));
        shortcut.modifiersRawValue = reader.requiredUnsigned(QStringLiteral("modifiersRawValue"), std::numeric_limits<quint64>::max());
        shortcut.displayString = reader.requiredString(QStringLiteral("displayString"));
        return shortcut;
    });
}
