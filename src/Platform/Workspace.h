#pragma once

#include <QIcon>
#include <QString>
#include <QUrl>

#include <optional>

// The workspace: opening web addresses, folders and applications, finding an application by
// its bundle identifier, and the icons of files. Main thread.
//
// The desktop half opens folders and web addresses through the desktop's own handlers and
// starts an application path as a program, with an argument list and no shell, so no part of
// the path is ever read as a command. The simulated half only records each request for the
// tests to read (SimulatedPlatform.h).
namespace Platform::Workspace {

// A web address, or the file URL of a folder. The answer says whether the request was made;
// callers do not act on a failed launch.
bool openURL(const QUrl& url);

// Starts the application at `path` without waiting for it.
bool openApplication(const QString& path);

// The path of the application with this bundle identifier, or none when none is known.
std::optional<QString> applicationPath(const QString& bundleIdentifier);

// Shows the file viewer rooted at a folder.
void revealInFileViewer(const QString& folderPath);

// Whether a file or a folder exists at `path`; `isFolder` only for folders.
bool fileExists(const QString& path);
bool isFolder(const QString& path);

QIcon icon(const QString& path);

} // namespace Platform::Workspace
