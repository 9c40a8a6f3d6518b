#include "Platform/Workspace.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Launcher tiles and pickers draw whatever this answers, so it must always be an image,
// also where the desktop has no icon theme (as offscreen).
TEST(Workspace, EveryPathHasAnIcon)
{
    QTemporaryDir dir;
    const QString cases[] = {dir.path(), dir.filePath(QStringLiteral("Missing.app")), QString()};
    for (const QString& path : cases)
        EXPECT_FALSE(Platform::Workspace::icon(path).pixmap(QSize(64, 64)).isNull()) << path.toStdString();
}
