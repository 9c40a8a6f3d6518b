#pragma once

#include <QIcon>
#include <QString>
#include <QUrl>

#include <optional>

// The workspace: opening web addresses, folders and applications, finding an application by
// its bundle identifier or its desktop entry, and the icons of files. Main thread.
//
// An application is a desktop entry (a file named "*.desktop") or an executable file. The
// desktop half opens folders and web addresses with the desktop's default handler of each
// (GIO), starts a desktop entry the way the desktop itself does (GIO), and starts any other
// application path as a program, with an argument list and no shell, so no part of the path is
// ever read as a command. An entry marked Hidden is as if its file did not exist. Whatever
// fails to open is in the log. The simulated half only records each request for the tests to
// read (SimulatedPlatform.h).
namespace Platform::Workspace {

// A web address, the file URL of a folder, or the address of one of the other system's
// settings panes, which opens what stands in for it here. The answer says whether the request
// was made; callers do not act on a failed launch.
bool openURL(const QUrl& url);

// Shows the installed applications: the desktop's own overview of them where it has one,
// else the folder that holds them.
bool openApplications();

// Starts the application at `path` without waiting for it: a desktop entry by its Exec line,
// anything else as the program itself.
bool openApplication(const QString& path);

// Whether `path` names a desktop entry: its extension, in any case, is "desktop".
bool isDesktopEntry(const QString& path);

// The full path of the desktop entry with this file name ("code.desktop") that the desktop
// would start: the first found in the user's and then the system's application folders
// ("applications" under XDG_DATA_HOME, then under each of XDG_DATA_DIRS). None when no folder
// holds one, when its program is not installed, or when the first folder that has the name
// marks it Hidden: that deletes the application for the user.
std::optional<QString> desktopEntryPath(const QString& entryFileName);

// The name the desktop shows for the desktop entry at `path` (its Name, in the user's
// language); none for any other file or an entry that does not load. An entry's file name is
// an identifier, often a browser's generated one, so items are named after this instead.
std::optional<QString> desktopEntryName(const QString& path);

// What the desktop entry at `path` gives as its icon: a name in the icon theme, or an image's
// absolute path. None for any other file, an entry without one or one that does not load.
std::optional<QString> desktopEntryIcon(const QString& path);

// The path of the application with this bundle identifier, or none when none is known.
std::optional<QString> applicationPath(const QString& bundleIdentifier);

// Shows the file viewer rooted at a folder.
void revealInFileViewer(const QString& folderPath);

// Whether a file or a folder exists at `path`; `isFolder` only for folders.
bool fileExists(const QString& path);
bool isFolder(const QString& path);

// Always an image: a desktop entry's own icon when the theme or its file has it, else the
// file's icon from the desktop, else the style's generic one.
QIcon icon(const QString& path);

} // namespace Platform::Workspace
