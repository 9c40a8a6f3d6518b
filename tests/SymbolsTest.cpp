#include "Platform/Symbols.h"

#include "support/LogCapture.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QRawFont>

#include <gtest/gtest.h>

TEST(Symbols, TheLauncherAndMenuBarSymbolsLoadAndUnknownNamesGiveNothing)
{
    for (const char* name : {"xmark", "pencil", "keyboard", "circle.grid.3x3.fill", "computermouse", "computermouse.fill"})
        EXPECT_FALSE(Platform::Symbols::image(QString::fromLatin1(name), QSize(32, 32), Qt::white).isNull()) << name;
    EXPECT_TRUE(Platform::Symbols::image(QStringLiteral("no.such.symbol"), QSize(32, 32), Qt::white).isNull());
    EXPECT_TRUE(Platform::Symbols::image(QStringLiteral("no.such.symbol"), QSize(10, 10), Qt::white).isNull());
    EXPECT_TRUE(Platform::Symbols::icon(QStringLiteral("no.such.symbol"), Qt::white).isNull());

    const QImage white = Platform::Symbols::image(QStringLiteral("xmark"), QSize(32, 32), Qt::white);
    ASSERT_EQ(white.size(), QSize(32, 32));
    // The middle of the cross is solid, the corners are clear.
    EXPECT_EQ(white.pixelColor(16, 16), QColor(Qt::white));
    EXPECT_EQ(white.pixelColor(0, 0).alpha(), 0);
}
