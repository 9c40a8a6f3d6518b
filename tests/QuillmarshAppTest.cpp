#include "QuillmarshApp.h"

#include "Core/Mapping/ButtonMapper.h"
#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "Core/Profiles/ProfileManager.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "UI/MenuBarItem.h"

#include "support/SimulatedPlatformFixture.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::AccessibilityTrust::Simulation::setTrusted;

namespace {

void turn()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

// The program over temporary state, with recorded notifications, a manual clock and no
// status item, so each test decides when the label appears.
class QuillmarshAppTest : public ::testing::Test, protected FreshPlatform {
protected:
    ~QuillmarshAppTest() override
    {
        app.reset();
        turn();
    }

    void makeApp()
    {
        QuillmarshEnvironment environment;
        environment.defaultsFilePath = dir.filePath(QStringLiteral("quillmarsh/defaults.json"));
        environment.autostartConfigRoot = dir.path();
        environment.clockMode = Platform::Clock::Mode::manual;
        environment.showMenuBarItem = false;
        app = std::make_unique<QuillmarshApp>(environment);
    }

    bool tapRunning()
    {
        turn();
        return app->eventMonitor().isRunning();
    }

    // Each notifier asks for authorisation once, when it really starts.
    int notifierStarts() { return Platform::Notifications::Simulation::authorizationRequestCount(app->notificationCenter()); }

    QTemporaryDir dir;
    std::unique_ptr<QuillmarshApp> app;
};

TEST(QuillmarshAppVersion, FallsBackToOneDotZero)
{
    EXPECT_EQ(QuillmarshApp::versionText(QStringLiteral("2.3")), QStringLiteral("v2.3"));
    EXPECT_EQ(QuillmarshApp::versionText(QString()), QStringLiteral("v1.0"));
    EXPECT_EQ(QuillmarshApp::versionText(QStringLiteral("  ")), QStringLiteral("v1.0"));
}

TEST_F(QuillmarshAppTest, NothingIsWiredUntilTheLabelAppears)
{
    makeApp();
    EXPECT_FALSE(app->eventMonitor().onButtonEvent);
    EXPECT_FALSE(tapRunning());
    EXPECT_TRUE(app->currentMapper().expired());
}

TEST_F(QuillmarshAppTest, TheLabelWiresTheMapperAndStartsTheTapWhenTrusted)
{
    makeApp();
    app->labelDidAppear();
    EXPECT_TRUE(app->eventMonitor().onButtonEvent);
    EXPECT_FALSE(app->currentMapper().expired());
    EXPECT_TRUE(tapRunning());
    EXPECT_EQ(notifierStarts(), 2);
}

TEST_F(QuillmarshAppTest, ASecondAppearanceReplacesTheMapperAndStartsNothingTwice)
{
    makeApp();
    app->labelDidAppear();
    const std::weak_ptr<ButtonMapper> first = app->currentMapper();
    app->labelDidAppear();
    EXPECT_TRUE(first.expired()) << "the old mapper must go with the old hook";
    EXPECT_FALSE(app->currentMapper().expired());
    EXPECT_EQ(notifierStarts(), 2);
    EXPECT_TRUE(tapRunning());
}

TEST_F(QuillmarshAppTest, TheDelayedStartAndTheLabelStartTheNotifiersOnce)
{
    struct Case {
        const char* what;
        bool labelFirst;
    };
    for (const Case c : {Case{"label first", true}, Case{"delay first", false}}) {
        makeApp();
        EXPECT_EQ(notifierStarts(), 0) << c.what;
        if (c.labelFirst)
            app->labelDidAppear();
        app->clock().advance(0.7);
        EXPECT_EQ(notifierStarts(), 2) << c.what;
        if (!c.labelFirst)
            app->labelDidAppear();
        EXPECT_EQ(notifierStarts(), 2) << c.what;
        app.reset();
    }
}

TEST_F(QuillmarshAppTest, TheWatchStartsTheTapOnceTrustIsGranted)
{
    setTrusted(false);
    makeApp();
    app->labelDidAppear();
    EXPECT_FALSE(tapRunning());

    setTrusted(true);
    app->clock().advance(1.9);
    EXPECT_FALSE(tapRunning());
    app->clock().advance(0.1);
    EXPECT_TRUE(tapRunning());
}

TEST_F(QuillmarshAppTest, ARefreshThatGrantsTrustStartsTheTapAtOnce)
{
    setTrusted(false);
    makeApp();
    app->labelDidAppear();
    setTrusted(true);
    app->permissions().refresh(); // as a settings view does when it appears
    EXPECT_TRUE(tapRunning());
}

TEST_F(QuillmarshAppTest, AStoppedTapComesBackWhileTrustHoldsAndRevokingStopsNothing)
{
    makeApp();
    app->labelDidAppear();
    ASSERT_TRUE(tapRunning());
    app->eventMonitor().stop();
    EXPECT_FALSE(tapRunning());
    app->clock().advance(2.0);
    EXPECT_TRUE(tapRunning());

    setTrusted(false);
    app->clock().advance(2.0);
    EXPECT_TRUE(tapRunning());
}

TEST_F(QuillmarshAppTest, APressReachesTheActiveProfileThroughTheWiring)
{
    makeApp();
    app->labelDidAppear();
    ASSERT_TRUE(tapRunning());

    TrackballProfile profile = app->profileManager().activeProfile();
    ButtonMapping mapping{.buttonNumber = 3, .buttonLabel = QStringLiteral("Botón extra 1"), .action = ButtonAction::middleClick};
    for (ButtonMapping& m : profile.mappings)
        if (m.buttonNumber == 3)
            mapping.id = m.id;
    app->profileManager().updateMapping(mapping, profile.id);

    Platform::InputEvent press(Platform::EventType::otherMouseDown, QPointF(400, 300));
    press.setIntegerValueField(Platform::EventField::mouseEventButtonNumber, 3);
    Platform::SimulatedSession::shared().clearPostedEvents();
    EXPECT_FALSE(Platform::SimulatedSession::shared().injectHardwareEvent(press).has_value()) << "a mapped press is swallowed";
    EXPECT_FALSE(Platform::SimulatedSession::shared().postedEvents().empty()) << "the middle click was posted";
}

TEST_F(QuillmarshAppTest, TheMenuBarItemAppearingRunsTheWiringAndItsSymbolFollowsTheTap)
{
    QuillmarshEnvironment environment;
    environment.defaultsFilePath = dir.filePath(QStringLiteral("quillmarsh/defaults.json"));
    environment.autostartConfigRoot = dir.path();
    environment.clockMode = Platform::Clock::Mode::manual;
    environment.bundleVersion = QString();
    app = std::make_unique<QuillmarshApp>(environment);

    ASSERT_NE(app->menuBarItem(), nullptr);
    EXPECT_EQ(app->menuBarItem()->versionText(), QStringLiteral("v1.0"));
    EXPECT_TRUE(app->eventMonitor().onButtonEvent);
    EXPECT_TRUE(tapRunning());
    EXPECT_EQ(app->menuBarItem()->symbolName(), QStringLiteral("computermouse.fill"));
    app->eventMonitor().stop();
    EXPECT_FALSE(tapRunning());
    EXPECT_EQ(app->menuBarItem()->symbolName(), QStringLiteral("computermouse"));
}

TEST(AppNotificationDelegate, AnswersBannerListAndSoundOnALaterTurn)
{
    AppNotificationDelegate delegate;
    std::optional<Platform::PresentationOptions> answer;
    delegate.willPresent({}, [&](Platform::PresentationOptions options) { answer = options; });
    EXPECT_FALSE(answer.has_value());
    QCoreApplication::processEvents();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, 26u);
}
