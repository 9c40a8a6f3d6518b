#include "Platform/Workspace.h"

#include "Platform/Simulated/SimulatedPlatform.h"

#include <QFileInfo>

namespace Platform::Workspace {

using Simulation::Request;

bool openURL(const QUrl& url)
{
    Simulation::record(Request::Kind::openURL, url.toString());
    return true;
}

bool openApplications()
{
    Simulation::record(Request::Kind::openApplications, QString());
    return true;
}

bool openApplication(const QString& path)
{
    Simulation::record(Request::Kind::openApplication, path);
    return true;
}

std::optional<QString> applicationPath(const QString& bundleIdentifier)
{
    Simulation::record(Request::Kind::applicationLookup, bundleIdentifier);
    return Simulation::installedPath(bundleIdentifier);
}

std::optional<QString> desktopEntryPath(const QString& entryFileName)
{
    Simulation::record(Request::Kind::desktopEntryLookup, entryFileName);
    return Simulation::installedEntry(entryFileName);
}

// No entry is read: every application is named after its file and shows the file's icon.
std::optional<QString> desktopEntryName(const QString&)
{
    return std::nullopt;
}

std::optional<QString> desktopEntryIcon(const QString&)
{
    return std::nullopt;
}

void revealInFileViewer(const QString& folderPath)
{
    Simulation::record(Request::Kind::revealInFileViewer, folderPath);
}

bool fileExists(const QString& path)
{
    return Simulation::isInstalled(path) || (!path.isEmpty() && QFileInfo::exists(path));
}

} // namespace Platform::Workspace
