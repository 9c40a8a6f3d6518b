#pragma once

#include "Core/Model/ButtonMapping.h"

#include <QString>
#include <QStringList>

#include <functional>

// The application and folder options of a mapping card: when their rows show, what they show
// of a path, and where their pickers start.
namespace MappingPathRules {

// Any of the four slots, whatever the slot count, opens an application or a folder.
bool opensApplication(const ButtonMapping& mapping);
bool opensFolder(const ButtonMapping& mapping);

// The last component of the path taken as a file path: trailing slashes do not count, and a
// path of slashes alone is "/". Empty for an empty path.
QString lastPathComponent(const QString& path);

// Where applications live on a desktop, in the order the application picker tries them.
QStringList applicationFolders(const QString& home);
// The first of them that exists, else home.
QString applicationPickerDirectory(const QString& home, const std::function<bool(const QString&)>& isDirectory);

} // namespace MappingPathRules
