#include "Platform/Workspace.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QStyle>

// What both halves answer alike: folders and icons come from the file system and Qt.
namespace Platform::Workspace {

namespace {

// Anything an entry's Icon line names must be a plain image file of a sensible size: a FIFO or
// a device there would block the window, a huge file fill its memory.
constexpr qint64 maximumIconFileSize = 4 * 1024 * 1024;

bool hasPixels(const QIcon& icon) { return !icon.isNull() && !icon.pixmap(QSize(32, 32)).isNull(); }

QIcon entryIcon(const QString& path)
{
    const std::optional<QString> named = desktopEntryIcon(path);
    if (!named || named->isEmpty())
        return QIcon();
    if (!QFileInfo(*named).isAbsolute())
        return QIcon::fromTheme(*named);
    const QFileInfo file(*named);
    if (!file.isFile() || file.size() >= maximumIconFileSize)
        return QIcon();
    return QIcon(*named);
}

} // namespace

bool isFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

bool isDesktopEntry(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0;
}

QIcon icon(const QString& path)
{
    if (isDesktopEntry(path)) {
        const QIcon own = entryIcon(path);
        if (hasPixels(own))
            return own;
    }
    const QFileInfo info(path);
    const QFileIconProvider provider;
    const QIcon found = provider.icon(info);
    if (hasPixels(found))
        return found;
    // Every file has an image: without an icon theme, the style's generic one.
    return QApplication::style()->standardIcon(info.isDir() ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
}

} // namespace Platform::Workspace
