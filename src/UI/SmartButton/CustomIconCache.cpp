#include "UI/SmartButton/CustomIconCache.h"

#include "Utilities/BoundedFile.h"

#include <QFileInfo>

namespace {

// Looked at without opening: a FIFO or a device is refused before anything waits on it.
bool isReadableImageFile(const QFileInfo& info)
{
    return info.isFile() && info.size() < CustomIconCache::maximumFileSize;
}

QImage decode(const QString& path)
{
    // The limit again, for a file that grew or was swapped after the look.
    const auto bytes = BoundedFile::read(path, CustomIconCache::maximumFileSize - 1);
    if (!bytes)
        return QImage();
    return QImage::fromData(*bytes);
}

} // namespace

QImage CustomIconCache::load(const QString& path)
{
    if (path.isEmpty() || !isReadableImageFile(QFileInfo(path)))
        return QImage();
    return decode(path);
}

QImage CustomIconCache::image(const QString& path)
{
    if (path.isEmpty())
        return QImage();
    const QFileInfo info(path);
    if (!isReadableImageFile(info)) {
        m_entries.remove(path);
        return QImage();
    }
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    const auto found = m_entries.constFind(path);
    if (found != m_entries.constEnd() && found->size == size && found->modified == modified)
        return found->image;
    QImage decoded = decode(path);
    m_entries.insert(path, Entry{size, modified, decoded});
    return decoded;
}
