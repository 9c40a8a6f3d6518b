#include "Core/Model/CustomShortcut.h"

#include <limits>

void CustomShortcut::writeJson(JsonWriter& w) const
{
    w.beginObject();
    w.key("keyCode").value(static_cast<qint64>(keyCode));
    w.key("modifiersRawValue").value(modifiersRawValue);
    w.key("displayString").value(displayString);
    w.endObject();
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
