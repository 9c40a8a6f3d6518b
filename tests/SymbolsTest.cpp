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

TEST(Symbols, EveryNameOfTheTableHasAGlyphInTheEmbeddedFont)
{
    ASSERT_FALSE(Platform::Symbols::fontFamily().isEmpty());
    QRawFont font = QRawFont::fromFont(QFont(Platform::Symbols::fontFamily()));
    ASSERT_TRUE(font.isValid());
    const QStringList names = Platform::Symbols::names();
    EXPECT_GE(names.size(), 50);
    for (const QString& name : names) {
        const QChar glyph = Platform::Symbols::glyph(name);
        EXPECT_FALSE(glyph.isNull()) << name.toStdString();
        EXPECT_TRUE(font.supportsCharacter(glyph)) << name.toStdString();
        // Something is drawn.
        const QImage image = Platform::Symbols::image(name, QSize(24, 24), Qt::black);
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += image.pixelColor(x, y).alpha() > 128;
        EXPECT_GT(inked, 8) << name.toStdString();
    }
}

TEST(Symbols, TheWindowsSymbolsAreAllKnown)
{
    // The names the frame and its tabs ask for.
    for (const char* name :
         {"gearshape.fill", "figure.wave.circle", "computermouse", "circle.grid.3x3.fill", "bell.badge", "ant",
          "slider.horizontal.3", "externaldrive.badge.checkmark", "hand.raised", "square.and.arrow.up",
          "cursorarrow.click.2", "xmark.circle", "chevron.down", "checkmark", "exclamationmark.shield.fill", "keyboard",
          "xmark", "pencil", "computermouse.fill", "trash", "plus"})
        EXPECT_TRUE(Platform::Symbols::contains(QString::fromLatin1(name))) << name;
}

TEST(Symbols, AnUnknownNameIsLoggedOnceAtDebugLevel)
{
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Platform::Symbols::icon(QStringLiteral("made.up.name"), Qt::red).isNull());
    EXPECT_EQ(log.count(QStringLiteral("made.up.name")), 1);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, SystemLogType::Debug);
}

TEST(Symbols, AnIconIsDrawnInItsColourAtTheSizeAskedFor)
{
    const QIcon icon = Platform::Symbols::icon(QStringLiteral("checkmark"), QColor(255, 0, 0));
    for (const int side : {16, 48}) {
        const QImage image = icon.pixmap(QSize(side, side)).toImage();
        ASSERT_EQ(image.size(), QSize(side, side));
        int red = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 128) {
                    EXPECT_EQ(c.rgb(), qRgb(255, 0, 0));
                    ++red;
                }
            }
        EXPECT_GT(red, side) << side;
    }
}

TEST(Symbols, TheHollowMouseDiffersFromTheFilledOne)
{
    const QImage hollow = Platform::Symbols::image(QStringLiteral("computermouse"), QSize(64, 64), Qt::black);
    const QImage filled = Platform::Symbols::image(QStringLiteral("computermouse.fill"), QSize(64, 64), Qt::black);
    EXPECT_NE(hollow, filled);
    // The middle of the lower half is inside the body: solid when filled, clear when hollow.
    EXPECT_EQ(filled.pixelColor(32, 44).alpha(), 255);
    EXPECT_EQ(hollow.pixelColor(32, 44).alpha(), 0);
}
