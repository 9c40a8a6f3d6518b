#include "Platform/Appearance.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/SimulatedPlatformFixture.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStyle>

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

TEST(AppearancePalettes, LightIsLightAndDarkIsDark)
{
    EXPECT_EQ(Appearance::schemeOf(Appearance::lightPalette()), ColorScheme::light);
    EXPECT_EQ(Appearance::schemeOf(Appearance::darkPalette()), ColorScheme::dark);
}
