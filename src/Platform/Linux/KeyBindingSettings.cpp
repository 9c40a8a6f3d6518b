#include "Platform/Linux/KeyBindingSettings.h"

#include <QByteArrayList>

#include <algorithm>

#include <gio/gio.h>

namespace Platform::KeyBindingSettings {

bool inGnomeSession()
{
    const QByteArrayList desktops = qgetenv("XDG_CURRENT_DESKTOP").split(':');
    return std::any_of(desktops.begin(), desktops.end(),
                       [](const QByteArray& desktop) { return desktop.compare("GNOME", Qt::CaseInsensitive) == 0; });
}

std::optional<QStringList> accelerators(const char* schemaId, const char* keyName)
{
    // GSettings aborts the program on a schema or key it does not know, so both are looked up
    // first.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source)
        return std::nullopt;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, schemaId, TRUE);
    if (!schema)
        return std::nullopt;
    std::optional<QStringList> found;
    if (g_settings_schema_has_key(schema, keyName)) {
        GSettingsSchemaKey* key = g_settings_schema_get_key(schema, keyName);
        if (g_variant_type_equal(g_settings_schema_key_get_value_type(key), G_VARIANT_TYPE_STRING_ARRAY)) {
            GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
            gchar** values = g_settings_get_strv(settings, keyName);
            found.emplace();
            for (gchar** value = values; *value; ++value)
                found->append(QString::fromUtf8(*value));
            g_strfreev(values);
            g_object_unref(settings);
        }
        g_settings_schema_key_unref(key);
    }
    g_settings_schema_unref(schema);
    return found;
}

std::optional<KeyAccelerators::Keystroke> keystroke(const std::optional<QStringList>& accelerators, const char* elsewhere)
{
    for (const QString& accelerator : accelerators.value_or(QStringList()))
        if (const auto translated = KeyAccelerators::parse(accelerator))
            return translated;
    if (!elsewhere)
        return std::nullopt;
    return KeyAccelerators::parse(QString::fromLatin1(elsewhere));
}

std::optional<KeyAccelerators::Keystroke> sessionKeystroke(const char* schemaId, const char* keyName, const char* elsewhere)
{
    return keystroke(inGnomeSession() ? accelerators(schemaId, keyName) : std::nullopt, elsewhere);
}

} // namespace Platform::KeyBindingSettings
