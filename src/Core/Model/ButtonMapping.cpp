#include "Core/Model/ButtonMapping.h"

#include <algorithm>

namespace {

QString text(ButtonModifierTrigger trigger) { return ButtonModifierTriggers::rawValue(trigger); }
QString text(ButtonAction action) { return ButtonActions::rawValue(action); }

ButtonModifierTrigger readTrigger(const JsonObjectReader& reader, const QString& key, ButtonModifierTrigger fallback)
{
    return reader.optionalEnum<ButtonModifierTrigger>(key, ButtonModifierTriggers::fromRawValue).value_or(fallback);
}

ButtonAction readAction(const JsonObjectReader& reader, const QString& key)
{
    return reader.optionalEnum<ButtonAction>(key, ButtonActions::fromRawValue).value_or(ButtonAction::none);
}

CustomShortcut readShortcut(const JsonObjectReader& reader, const QString& key)
{
    return reader.optionalRecord<CustomShortcut>(key).value_or(CustomShortcut());
}

QString readText(const JsonObjectReader& reader, const QString& key)
{
    return reader.optionalString(key).value_or(QString());
}

} // namespace

void ButtonMapping::writeJson(JsonWriter& w) const
{
    w.beginObject();
    w.key("id").value(id);
    w.key("buttonNumber").value(buttonNumber);
    w.key("buttonLabel").value(buttonLabel);
    w.key("primaryTrigger1").value(text(primaryTrigger1));
    w.key("primaryTrigger2").value(text(primaryTrigger2));
    w.key("action").value(text(action));
    w.key("functionSlots").value(functionSlots);
    w.key("secondaryTrigger1").value(text(secondaryTrigger1));
    w.key("secondaryTrigger2").value(text(secondaryTrigger2));
    w.key("secondaryTrigger3").value(text(secondaryTrigger3));
    w.key("secondaryAction").value(text(secondaryAction));
    w.key("tertiaryTrigger1").value(text(tertiaryTrigger1));
    w.key("tertiaryTrigger2").value(text(tertiaryTrigger2));
    w.key("tertiaryAction").value(text(tertiaryAction));
    w.key("quaternaryTrigger1").value(text(quaternaryTrigger1));
    w.key("quaternaryTrigger2").value(text(quaternaryTrigger2));
    w.key("quaternaryAction").value(text(quaternaryAction));
    w.key("secondaryShortcut");
    secondaryShortcut.writeJson(w);
    w.key("tertiaryShortcut");
    tertiaryShortcut.writeJson(w);
    w.key("quaternaryShortcut");
    quaternaryShortcut.writeJson(w);
    w.key("shortcut");
    shortcut.writeJson(w);
    w.key("shortcutName").value(shortcutName);
    w.key("secondaryShortcutName").value(secondaryShortcutName);
    w.key("tertiaryShortcutName").value(tertiaryShortcutName);
    w.key("quaternaryShortcutName").value(quaternaryShortcutName);
    w.key("dictationShortcut");
    dictationShortcut.writeJson(w);
    w.key("appPath").value(appPath);
    w.key("folderPath").value(folderPath);
    w.endObject();
}

JsonResult<ButtonMapping> ButtonMapping::fromJson(const QJsonValue& value)
{
    return JsonCoding::catching([&value] {
        const JsonObjectReader r(value);
        ButtonMapping m;
        // Keys are read in this order so the first bad one is the error reported.
        if (std::optional<QUuid> id = r.optionalUuid(QStringLiteral("id")))
            m.id = *id;
        m.buttonNumber = r.requiredInteger(QStringLiteral("buttonNumber"));
        m.buttonLabel = r.requiredString(QStringLiteral("buttonLabel"));
        m.primaryTrigger1 = readTrigger(r, QStringLiteral("primaryTrigger1"), ButtonModifierTrigger::none);
        m.primaryTrigger2 = readTrigger(r, QStringLiteral("primaryTrigger2"), ButtonModifierTrigger::none);
        m.action = readAction(r, QStringLiteral("action"));
        // Older files kept the secondary slot's first trigger under "secondaryTrigger".
        const ButtonModifierTrigger olderTrigger = readTrigger(r, QStringLiteral("secondaryTrigger"), ButtonModifierTrigger::none);
        m.secondaryTrigger1 = readTrigger(r, QStringLiteral("secondaryTrigger1"), olderTrigger);
        m.secondaryTrigger2 = readTrigger(r, QStringLiteral("secondaryTrigger2"), ButtonModifierTrigger::none);
        m.secondaryTrigger3 = readTrigger(r, QStringLiteral("secondaryTrigger3"), ButtonModifierTrigger::none);
        m.secondaryAction = readAction(r, QStringLiteral("secondaryAction"));
        m.tertiaryTrigger1 = readTrigger(r, QStringLiteral("tertiaryTrigger1"), ButtonModifierTrigger::none);
        m.tertiaryTrigger2 = readTrigger(r, QStringLiteral("tertiaryTrigger2"), ButtonModifierTrigger::none);
        m.tertiaryAction = readAction(r, QStringLiteral("tertiaryAction"));
        m.quaternaryTrigger1 = readTrigger(r, QStringLiteral("quaternaryTrigger1"), ButtonModifierTrigger::none);
        m.quaternaryTrigger2 = readTrigger(r, QStringLiteral("quaternaryTrigger2"), ButtonModifierTrigger::none);
        m.quaternaryAction = readAction(r, QStringLiteral("quaternaryAction"));
        m.secondaryShortcut = readShortcut(r, QStringLiteral("secondaryShortcut"));
        m.tertiaryShortcut = readShortcut(r, QStringLiteral("tertiaryShortcut"));
        m.quaternaryShortcut = readShortcut(r, QStringLiteral("quaternaryShortcut"));
        m.shortcut = readShortcut(r, QStringLiteral("shortcut"));
        m.shortcutName = readText(r, QStringLiteral("shortcutName"));
        m.secondaryShortcutName = readText(r, QStringLiteral("secondaryShortcutName"));
        m.tertiaryShortcutName = readText(r, QStringLiteral("tertiaryShortcutName"));
        m.quaternaryShortcutName = readText(r, QStringLiteral("quaternaryShortcutName"));
        m.dictationShortcut = readShortcut(r, QStringLiteral("dictationShortcut"));
        m.appPath = readText(r, QStringLiteral("appPath"));
        m.folderPath = readText(r, QStringLiteral("folderPath"));

        // Without a stored count, the highest slot with an action decides.
        qint64 slots = 1;
        if (std::optional<qint64> stored = r.optionalInteger(QStringLiteral("functionSlots")))
            slots = *stored;
        else if (m.quaternaryAction != ButtonAction::none)
            slots = 4;
        else if (m.tertiaryAction != ButtonAction::none)
            slots = 3;
        else if (m.secondaryAction != ButtonAction::none)
            slots = 2;
        m.functionSlots = std::clamp<qint64>(slots, 1, 4);
        return m;
    });
}
