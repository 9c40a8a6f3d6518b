#pragma once

#include <QIcon>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

// The workspace: opening web addresses, folders and applications, finding an application by
// its bundle identifier, and the icons of files. Main thread.
//
// Two backends. The simulated one, which every process starts with, only records each
// request for the tests to read. The desktop one opens folders and web addresses through
// the desktop's own handlers and starts an application path as a program, with an argument
// list and no shell, so no part of the path is ever read as a command.
namespace Platform::Workspace {

// Switches this process to the desktop backend; the running program calls it once at start.
void useDesktopBackend();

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

// Inspection API of the simulated backend.
namespace Simulation {

struct Request {
    enum class Kind { openURL, openApplication, applicationLookup, revealInFileViewer };
    Kind kind;
    // The URL as text, the application path, the bundle identifier or the folder path.
    QString target;

    bool operator==(const Request&) const = default;
};

std::vector<Request> requests();
void clearRequests();

// An application installed at `path` (it then exists as a file), found by `bundleIdentifier`
// when that is not empty.
void installApplication(const QString& path, const QString& bundleIdentifier = QString());

// Back to the simulated backend with no requests and no installed applications.
void reset();

} // namespace Simulation

} // namespace Platform::Workspace
