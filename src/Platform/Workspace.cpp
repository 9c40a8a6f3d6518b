#include "Platform/Workspace.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QStyle>

// What both halves answer alike: folders and icons come from the file system and Qt.
namespace Platform::Workspace {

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

} // namespace Platform::Workspace
