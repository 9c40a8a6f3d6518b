#include "Platform/DoNotDisturb.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include <gio/gio.h>

namespace Platform {
namespace {

constexpr const char* kSchema = "org.gnome.desktop.notifications";
constexpr const char* kBannersKey = "show-banners";

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kInhibited = QStringLiteral("Inhibited");
// The poll runs on the main thread: a server that does not answer at once counts as none.
constexpr int kCallTimeoutMs = 100;

} // namespace

std::optional<bool> DoNotDisturb::bannersShown() const
{
    // GSettings aborts the program on a schema or key it does not know, so both are looked up
    // first.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source)
        return std::nullopt;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, kSchema, TRUE);
    if (!schema)
        return std::nullopt;
    std::optional<bool> shown;
    if (g_settings_schema_has_key(schema, kBannersKey)) {
        GSettingsSchemaKey* key = g_settings_schema_get_key(schema, kBannersKey);
        if (g_variant_type_equal(g_settings_schema_key_get_value_type(key), G_VARIANT_TYPE_BOOLEAN)) {
            GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
            shown = g_settings_get_boolean(settings, kBannersKey) != FALSE;
            g_object_unref(settings);
        }
        g_settings_schema_key_unref(key);
    }
    g_settings_schema_unref(schema);
    return shown;
}

std::optional<QVariant> DoNotDisturb::notificationsInhibited() const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath, kPropertiesInterface, QStringLiteral("Get"));
    get << kService << kInhibited;
    // Asking must not start a notification daemon that is only installed.
    get.setAutoStartService(false);
    const QDBusMessage reply = bus.call(get, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    const QVariant value = reply.arguments().constFirst();
    if (value.userType() == qMetaTypeId<QDBusVariant>())
        return value.value<QDBusVariant>().variant();
    return value;
}

} // namespace Platform
