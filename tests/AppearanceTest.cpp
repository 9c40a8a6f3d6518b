#include "Platform/Appearance.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/SimulatedPlatformFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

ColorScheme applicationScheme() { return Appearance::schemeOf(QApplication::palette()); }

class AppearanceTest : public ::testing::Test, protected FreshPlatform {
protected:
    Appearance appearance;
};

} // namespace

TEST_F(AppearanceTest, EachLookAppliesItsPaletteToTheWholeApplication)
{
    struct Case {
        ApplicationLook look;
        ColorScheme system;
        ColorScheme drawn;
    };
    const Case cases[] = {
        {ApplicationLook::light, ColorScheme::dark, ColorScheme::light},
        {ApplicationLook::dark, ColorScheme::light, ColorScheme::dark},
        {ApplicationLook::system, ColorScheme::light, ColorScheme::light},
        {ApplicationLook::system, ColorScheme::dark, ColorScheme::dark},
    };
    for (const Case& c : cases) {
        SimulatedAppearance::setSystemScheme(c.system);
        appearance.setApplicationLook(c.look);
        EXPECT_EQ(appearance.effectiveScheme(), c.drawn);
        EXPECT_EQ(applicationScheme(), c.drawn);
        EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    }
}

TEST_F(AppearanceTest, UnderTheSystemLookTheApplicationFollowsTheSystemsScheme)
{
    QSignalSpy system(&appearance, &Appearance::systemSchemeChanged);
    QSignalSpy effective(&appearance, &Appearance::effectiveSchemeChanged);
    appearance.setApplicationLook(ApplicationLook::system);
    EXPECT_EQ(appearance.systemScheme(), ColorScheme::light);

    SimulatedAppearance::setSystemScheme(ColorScheme::dark);
    EXPECT_EQ(appearance.systemScheme(), ColorScheme::dark);
    EXPECT_EQ(applicationScheme(), ColorScheme::dark);
    ASSERT_EQ(system.count(), 1);
    EXPECT_EQ(system.at(0).at(0).value<ColorScheme>(), ColorScheme::dark);
    ASSERT_EQ(effective.count(), 1);

    // Under a fixed look the system's changes are heard but draw nothing new.
    appearance.setApplicationLook(ApplicationLook::dark);
    SimulatedAppearance::setSystemScheme(ColorScheme::light);
    EXPECT_EQ(system.count(), 2);
    EXPECT_EQ(effective.count(), 1);
    EXPECT_EQ(applicationScheme(), ColorScheme::dark);

    // Back to the system look: light again, and said so.
    appearance.setApplicationLook(ApplicationLook::system);
    EXPECT_EQ(applicationScheme(), ColorScheme::light);
    EXPECT_EQ(effective.count(), 2);
}

TEST_F(AppearanceTest, TheSchemeIsNeverReadBackFromThePaletteItSets)
{
    // The program's own dark palette must not make the system look dark.
    appearance.setApplicationLook(ApplicationLook::dark);
    Appearance another;
    EXPECT_EQ(another.systemScheme(), ColorScheme::light);
    another.setApplicationLook(ApplicationLook::system);
    EXPECT_EQ(applicationScheme(), ColorScheme::light);
}

// An unticked box drawn over the window: its square's left edge must stand out from the window
// around it, in either look.
TEST_F(AppearanceTest, AnUntickedCheckBoxHasAVisibleEdgeInEitherLook)
{
    const struct {
        ApplicationLook look;
        QPalette window;
    } cases[] = {{ApplicationLook::light, Appearance::lightPalette()}, {ApplicationLook::dark, Appearance::darkPalette()}};
    for (const auto& c : cases) {
        appearance.setApplicationLook(c.look);
        QCheckBox box(QStringLiteral("Caps Lock"));
        box.resize(box.sizeHint());
        QStyleOptionButton option;
        option.initFrom(&box);
        const QRect square = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
        const QColor behind = c.window.color(QPalette::Window);
        QImage image(box.size(), QImage::Format_ARGB32);
        image.fill(behind);
        box.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QColor edge = image.pixelColor(square.left(), square.center().y());
        EXPECT_GE(std::abs(edge.lightness() - behind.lightness()), 40)
            << "look " << int(c.look) << ": edge lightness " << edge.lightness() << " on " << behind.lightness();
    }
}

TEST(AppearancePalettes, LightIsLightAndDarkIsDark)
{
    EXPECT_EQ(Appearance::schemeOf(Appearance::lightPalette()), ColorScheme::light);
    EXPECT_EQ(Appearance::schemeOf(Appearance::darkPalette()), ColorScheme::dark);
}
