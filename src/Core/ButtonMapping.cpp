#include "Core/ButtonMapping.h"

#include <algorithm>

namespace {

QJsonValue text(ButtonModifierTrigger trigger) { return ButtonModifierTriggers::rawValue(trigger); }
QJsonValue text(ButtonAction action) { return ButtonActions::rawValue(action); }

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

QJsonObject ButtonMapping::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), JsonCoding::uuidText(id));
    o.insert(QStringLiteral("buttonNumber"), buttonNumber);
    o.insert(QStringLiteral("buttonLabel"), buttonLabel);
    o.insert(QStringLiteral("primaryTrigger1"), text(primaryTrigger1));
    o.insert(QStringLiteral("primaryTrigger2"), text(primaryTrigger2));
    o.insert(QStringLiteral("action"), text(action));
    o.insert(QStringLiteral("functionSlots"), functionSlots);
    o.insert(QStringLiteral("secondaryTrigger1"), text(secondaryTrigger1));
    o.insert(QStringLiteral("secondaryTrigger2"), text(secondaryTrigger2));
    o.insert(QStringLiteral("secondaryTrigger3"), text(secondaryTrigger3));
    o.insert(QStringLiteral("secondaryAction"), text(secondaryAction));
    o.insert(QStringLiteral("tertiaryTrigger1"), text(tertiaryTrigger1));
    o.insert(QStringLiteral("tertiaryTrigger2"), text(tertiaryTrigger2));
    o.insert(QStringLiteral("tertiaryAction"), text(tertiaryAction));
    o.insert(QStringLiteral("quaternaryTrigger1"), text(quaternaryTrigger1));
    o.insert(QStringLiteral("quaternaryTrigger2"), text(quaternaryTrigger2));
    o.insert(QStringLiteral("quaternaryAction"), text(quaternaryAction));
    o.insert(QStringLiteral("secondaryShortcut"), secondaryShortcut.toJson());
    o.insert(QStringLiteral("tertiaryShortcut"), tertiaryShortcut.toJson());
    o.insert(QStringLiteral("quaternaryShortcut"), quaternaryShortcut.toJson());
    o.insert(QStringLiteral("shortcut"), shortcut.toJson());
    o.insert(QStringLiteral("shortcutName"), shortcutName);
    o.insert(QStringLiteral("secondaryShortcutName"), secondaryShortcutName);
    o.insert(QStringLiteral("tertiaryShortcutName"), tertiaryShortcutName);
    o.insert(QStringLiteral("quaternaryShortcutName"), quaternaryShortcutName);
    o.insert(QStringLiteral("dictationShortcut"), dictationShortcut.toJson());
    o.insert(QStringLiteral("appPath"), appPath);
    o.insert(QStringLiteral("folderPath"), folderPath);
    return o;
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
