#include "UI/ButtonsTab/MappingPathRules.h"

namespace MappingPathRules {
namespace {

bool anySlot(const ButtonMapping& mapping, ButtonAction action)
{
    return mapping.action == action || mapping.secondaryAction == action || mapping.tertiaryAction == action
        || mapping.quaternaryAction == action;
}

} // namespace

bool opensApplication(const ButtonMapping& mapping) { return anySlot(mapping, ButtonAction::launchApp); }

bool opensFolder(const ButtonMapping& mapping) { return anySlot(mapping, ButtonAction::openFolder); }

QString lastPathComponent(const QString& path)
{
    qsizetype end = path.size();
    while (end > 0 && path.at(end - 1) == QLatin1Char('/'))
        --end;
    if (end == 0)
        return path.isEmpty() ? QString() : QStringLiteral("/");
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'), end - 1);
    return path.mid(slash + 1, end - slash - 1);
}

QStringList applicationFolders(const QString& home)
{
    return {QStringLiteral("/usr/share/applications"), home + QStringLiteral("/.local/share/applications")};
}

QString applicationPickerDirectory(const QString& home, const std::function<bool(const QString&)>& isDirectory)
{
    for (const QString& folder : applicationFolders(home)) {
        if (isDirectory(folder))
            return folder;
    }
    return home;
}

} // namespace MappingPathRules
