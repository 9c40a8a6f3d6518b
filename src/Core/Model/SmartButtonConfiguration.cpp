#include "Core/Model/SmartButtonConfiguration.h"

#include "Utilities/RawValueTable.h"

namespace SmartButtonItemKinds {
namespace {

constexpr auto kinds = makeRawValueTable<SmartButtonItemKind>({
    {SmartButtonItemKind::application, u"application"},
    {SmartButtonItemKind::shortcut, u"shortcut"},
});

} // namespace

const std::array<SmartButtonItemKind, 2>& allCases() { return kinds.allCases(); }

QString rawValue(SmartButtonItemKind kind) { return kinds.text(kind); }

std::optional<SmartButtonItemKind> fromRawValue(const QString& text) { return kinds.fromRawValue(text); }

} // namespace SmartButtonItemKinds

void SmartButtonApp::writeJson(JsonWriter& w) const
{
    w.beginObject();
    w.key("id").value(id);
    w.key("name").value(name);
    w.key("path").value(path);
    w.key("kind").value(SmartButtonItemKinds::rawValue(kind));
    w.key("shortcut");
    shortcut.writeJson(w);
    w.key("iconPath").value(iconPath);
    w.endObject();
}

JsonResult<SmartButtonApp> SmartButtonApp::fromJson(const QJsonValue& value)
{
    return JsonCoding::catching([&value] {
        const JsonObjectReader r(value);
        SmartButtonApp app;
        if (std::optional<QUuid> id = r.optionalUuid(QStringLiteral("id")))
            app.id = *id;
        app.name = r.optionalString(QStringLiteral("name")).value_or(QStringLiteral("Shortcut"));
        app.path = r.optionalString(QStringLiteral("path")).value_or(QString());
        app.kind = r.optionalEnum<SmartButtonItemKind>(QStringLiteral("kind"), SmartButtonItemKinds::fromRawValue)
                       .value_or(SmartButtonItemKind::application);
        app.shortcut = r.optionalRecord<CustomShortcut>(QStringLiteral("shortcut")).value_or(CustomShortcut());
        app.iconPath = r.optionalString(QStringLiteral("iconPath")).value_or(QString());
        return app;
    });
}

void SmartButtonConfiguration::writeJson(JsonWriter& w) const
{
    w.beginObject();
    w.key("isEnabled").value(isEnabled);
    if (triggerButtonNumber)
        w.key("triggerButtonNumber").value(*triggerButtonNumber);
    w.key("triggerModifier").value(ButtonModifierTriggers::rawValue(triggerModifier));
    w.key("apps").beginArray();
    for (const SmartButtonApp& app : apps)
        app.writeJson(w);
    w.endArray();
    w.endObject();
}

JsonResult<SmartButtonConfiguration> SmartButtonConfiguration::fromJson(const QJsonValue& value)
{
    return JsonCoding::catching([&value] {
        const JsonObjectReader r(value);
        SmartButtonConfiguration configuration;
        configuration.isEnabled = r.optionalBool(QStringLiteral("isEnabled")).value_or(false);
        configuration.triggerButtonNumber = r.optionalInteger(QStringLiteral("triggerButtonNumber"));
        configuration.triggerModifier = r.optionalEnum<ButtonModifierTrigger>(QStringLiteral("triggerModifier"), ButtonModifierTriggers::fromRawValue)
                                            .value_or(ButtonModifierTrigger::none);
        configuration.apps = r.optionalArray<SmartButtonApp>(QStringLiteral("apps")).value_or(QList<SmartButtonApp>());
        return configuration;
    });
}
