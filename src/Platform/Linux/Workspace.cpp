#include "Platform/Workspace.h"

#include "Platform/Linux/WorkspaceLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace Platform::Workspace {
namespace {

bool startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

Launcher& launcher()
{
    static Launcher current = startDetached;
    return current;
}

} // namespace

void setLauncher(Launcher replacement)
{
    launcher() = replacement ? std::move(replacement) : Launcher(startDetached);
}

bool openURL(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool openApplication(const QString& path)
{
    // The path is the program itself, with no arguments.
    return launcher()(path, QStringList());
}

// This desktop has no bundle identifiers to look applications up by.
std::optional<QString> applicationPath(const QString&)
{
    return std::nullopt;
}

void revealInFileViewer(const QString& folderPath)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folderPath));
}

bool fileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace Platform::Workspace
