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

void revealInFileViewer(const QString& folderPath)
{
    Simulation::record(Request::Kind::revealInFileViewer, folderPath);
}

bool fileExists(const QString& path)
{
    return Simulation::isInstalled(path) || (!path.isEmpty() && QFileInfo::exists(path));
}

} // namespace Platform::Workspace
