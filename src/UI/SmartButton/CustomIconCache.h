#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>

// The custom icon images of launcher items. An item's icon path may come from an imported
// file, so an image is read only from a regular file under `maximumFileSize`, opened without
// blocking: a FIFO, a device or a huge file there would otherwise hang the window or fill its
// memory at every redraw. Decoded images are kept by path, size and modification time, so
// drawing again reads no file until it changes. Main thread.
class CustomIconCache {
public:
    static constexpr qint64 maximumFileSize = 4 * 1024 * 1024;

    // The image at `path`; a null image when the path is empty, names no regular file under
    // the limit, or does not decode.
    QImage image(const QString& path);

    // The same, read afresh and kept nowhere.
    static QImage load(const QString& path);

private:
    struct Entry {
        qint64 size;
        QDateTime modified;
        QImage image;
    };
    QHash<QString, Entry> m_entries;
};
