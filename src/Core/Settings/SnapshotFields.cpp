#include "Core/Settings/SnapshotFields.h"

#include "Core/Settings/Settings.h"

#include <type_traits>

namespace SnapshotFields {

void readStoredFields(const Settings& settings, AppSettingsSnapshot& snapshot)
{
    for (const SnapshotField& field : fields) {
        if (field.source != SnapshotSource::storedSetting)
            continue;
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(snapshot.*member)>;
                if constexpr (std::is_same_v<T, bool>)
                    snapshot.*member = settings.boolValue(*field.key);
                else if constexpr (std::is_same_v<T, double>)
                    snapshot.*member = settings.number(*field.key);
                else
                    snapshot.*member = settings.string(*field.key);
            },
            field.member);
    }
}

void writeStoredFields(Settings& settings, const AppSettingsSnapshot& snapshot)
{
    for (const SnapshotField& field : fields) {
        if (field.source == SnapshotSource::storedSetting)
            std::visit([&](auto member) { settings.set(*field.key, snapshot.*member); }, field.member);
    }
}

} // namespace SnapshotFields
