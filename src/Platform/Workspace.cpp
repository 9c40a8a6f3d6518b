#include "Platform/Workspace.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QStyle>

#include <mutex>

namespace Platform::Workspace {
namespace {

using Simulation::Request;

std::mutex mutex;
bool desktopBackend = false;
std::vector<Request> recorded;
QSet<QString> installedPaths;
QMap<QString, QString> pathsByBundleIdentifier;

bool usesDesktop()
{
    std::lock_guard lock(mutex);
    return desktopBackend;
}

void record(Request::Kind kind, const QString& target)
{
    std::lock_guard lock(mutex);
    recorded.push_back({kind, target});
}

} // namespace

void useDesktopBackend()
{
    std::lock_guard lock(mutex);
    desktopBackend = true;
}

bool openURL(const QUrl& url)
{
    if (usesDesktop())
        return QDesktopServices::openUrl(url);
    record(Request::Kind::openURL, url.toString());
    return true;
}

bool openApplication(const QString& path)
{
    if (usesDesktop())
        return QProcess::startDetached(path, QStringList());
    record(Request::Kind::openApplication, path);
    return true;
}

std::optional<QString> applicationPath(const QString& bundleIdentifier)
{
    // Linux has no bundle identifiers, so both backends answer from the same table.
    std::lock_guard lock(mutex);
    if (!desktopBackend)
        recorded.push_back({Request::Kind::applicationLookup, bundleIdentifier});
    const auto found = pathsByBundleIdentifier.constFind(bundleIdentifier);
    if (found == pathsByBundleIdentifier.constEnd())
        return std::nullopt;
    return *found;
}

void revealInFileViewer(const QString& folderPath)
{
    if (usesDesktop()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folderPath));
        return;
    }
    record(Request::Kind::revealInFileViewer, folderPath);
}

bool fileExists(const QString& path)
{
    {
        std::lock_guard lock(mutex);
        if (!desktopBackend && installedPaths.contains(path))
            return true;
    }
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool isFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

QIcon icon(const QString& path)
{
    const QFileInfo info(path);
    const QFileIconProvider provider;
    const QIcon found = provider.icon(info);
    if (!found.pixmap(QSize(32, 32)).isNull())
        return found;
    // Every file has an image: without an icon theme, the style's generic one.
    return QApplication::style()->standardIcon(info.isDir() ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
}

namespace Simulation {

std::vector<Request> requests()
{
    std::lock_guard lock(mutex);
    return recorded;
}

void clearRequests()
{
    std::lock_guard lock(mutex);
    recorded.clear();
}

void installApplication(const QString& path, const QString& bundleIdentifier)
{
    std::lock_guard lock(mutex);
    installedPaths.insert(path);
    if (!bundleIdentifier.isEmpty())
        pathsByBundleIdentifier.insert(bundleIdentifier, path);
}

void reset()
{
    std::lock_guard lock(mutex);
    desktopBackend = false;
    recorded.clear();
    installedPaths.clear();
    pathsByBundleIdentifier.clear();
}

} // namespace Simulation
} // namespace Platform::Workspace
