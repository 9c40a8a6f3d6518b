#include "Core/Settings/SettingsTable.h"

namespace SettingsTable {

QString storedName(SettingKey key) { return QString::fromLatin1(row(key).storedName); }

std::optional<SettingKey> keyForStoredName(const QString& name)
{
    for (const SettingRow& r : rows) {
        if (name == QLatin1String(r.storedName))
            return r.key;
    }
    return std::nullopt;
}

} // namespace SettingsTable
