#include "Platform/FilePresenter.h"

#include "Platform/Workspace.h"

#include <QFileInfo>

namespace Platform {

QString FilePresenter::completedPath(const FileRequest& request, const QString& path)
{
    if (request.kind != FileRequest::Kind::saveFile || request.defaultSuffix.isEmpty() || path.isEmpty())
        return path;
    const QString suffix = QStringLiteral(".") + request.defaultSuffix;
    if (QFileInfo(path).fileName().endsWith(suffix, Qt::CaseInsensitive))
        return path;
    return path + suffix;
}

bool FilePresenter::isApplicationFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    return Workspace::isDesktopEntry(path) || info.isExecutable();
}

} // namespace Platform
