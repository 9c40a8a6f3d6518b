#include "UI/SmartButton/CustomIconCache.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QImage square(const QColor& colour, int side = 8)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A real PNG padded to `size` bytes: it still decodes, so only the size decides.
QByteArray pngOfSize(qint64 size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    square(Qt::red).save(&buffer, "PNG");
    buffer.close();
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

} // namespace

// Every path that is not a plain image file of a sensible size gives no image at once: a FIFO
// is never opened (which would wait for a writer), a huge file never read.
TEST(CustomIconCache, OnlyARegularFileUnderFourMebibytesIsRead)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("icon.png"));
    ASSERT_TRUE(square(Qt::blue).save(png));
    const QString fifo = dir.filePath(QStringLiteral("icon-fifo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString justUnder = dir.filePath(QStringLiteral("under.png"));
    ASSERT_TRUE(writeFile(justUnder, pngOfSize(CustomIconCache::maximumFileSize - 1)));
    const QString atLimit = dir.filePath(QStringLiteral("limit.png"));
    ASSERT_TRUE(writeFile(atLimit, pngOfSize(CustomIconCache::maximumFileSize)));
    const QString notImage = dir.filePath(QStringLiteral("notes.png"));
    ASSERT_TRUE(writeFile(notImage, "no es una imagen"));
    const QString link = dir.filePath(QStringLiteral("link.png"));
    ASSERT_TRUE(QFile::link(png, link));

    struct Case {
        const char* name;
        QString path;
        bool loads;
    };
    const Case cases[] = {
        {"a regular image file", png, true},
        {"a link to one", link, true},
        {"one byte under the limit", justUnder, true},
        {"at the limit", atLimit, false},
        {"a FIFO", fifo, false},
        {"a folder", dir.path(), false},
        {"a device", QStringLiteral("/dev/zero"), false},
        {"a missing file", dir.filePath(QStringLiteral("missing.png")), false},
        {"no path", QString(), false},
        {"a file that is no image", notImage, false},
    };
    CustomIconCache cache;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!CustomIconCache::load(c.path).isNull(), c.loads);
        EXPECT_EQ(!cache.image(c.path).isNull(), c.loads);
        // Asked again, as at the next redraw: the same answer.
        EXPECT_EQ(!cache.image(c.path).isNull(), c.loads);
    }
}

TEST(CustomIconCache, AnImageIsDecodedOnceUntilItsFileChanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("icon.png"));
    ASSERT_TRUE(square(Qt::blue).save(path));
    CustomIconCache cache;

    const QImage first = cache.image(path);
    ASSERT_FALSE(first.isNull());
    // The same decoded image, not a new decode of the same bytes.
    EXPECT_EQ(cache.image(path).cacheKey(), first.cacheKey());

    // Another size: decoded afresh.
    ASSERT_TRUE(square(Qt::green, 16).save(path));
    const QImage resized = cache.image(path);
    EXPECT_NE(resized.cacheKey(), first.cacheKey());
    EXPECT_EQ(resized.pixelColor(0, 0), QColor(Qt::green));

    // The same size written later: the modification time tells.
    ASSERT_TRUE(square(Qt::red, 16).save(path));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    const QImage rewritten = cache.image(path);
    EXPECT_NE(rewritten.cacheKey(), resized.cacheKey());
    EXPECT_EQ(rewritten.pixelColor(0, 0), QColor(Qt::red));

    // Gone: no image, and none when it is back as something else.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(cache.image(path).isNull());
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_TRUE(cache.image(path).isNull());
}
