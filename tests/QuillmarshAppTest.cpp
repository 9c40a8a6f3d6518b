#include "QuillmarshApp.h"

#include "Core/Mapping/ButtonMapper.h"
#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "Core/Profiles/ProfileManager.h"
#include "Platform/AccessibilityTrust.h"
#include "Platform/Dispatch.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "UI/MenuBarItem.h"
#include "UI/SettingsView/SettingsView.h"

#include "support/HeldInput.h"
#include "support/MapperFixture.h"
#include "support/SimulatedPlatformFixture.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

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

// Button 3 mapped to copy, whose worker is held at the making of C once both command keys are
// down, until the latch opens.
class QuittingMidShortcut : public QuillmarshAppTest {
protected:
    void SetUp() override
    {
        Platform::Sleeper::Simulation::setRecording(true);
        Platform::SimulatedSession::shared().setEventCreationRule([latch = latch](const Platform::InputEvent& wouldBe) {
            if (wouldBe.integerValueField(Platform::EventField::keyboardEventKeycode) == 8)
                latch.wait_for(std::chrono::seconds(10));
            return false;
        });
    }
    void TearDown() override
    {
        open();
        Platform::Dispatch::waitForGlobalQueue();
        Platform::Sleeper::Simulation::setRecording(false);
        SyntheticInput::resetHeldKeys();
    }

    void pressCopyAndHoldItsWorker()
    {
        makeApp();
        app->labelDidAppear();
        ASSERT_TRUE(tapRunning());
        TrackballProfile profile = app->profileManager().activeProfile();
        ButtonMapping mapping{.buttonNumber = 3, .action = ButtonAction::copy};
        for (const ButtonMapping& m : profile.mappings)
            if (m.buttonNumber == 3)
                mapping.id = m.id;
        app->profileManager().updateMapping(mapping, profile.id);

        Platform::InputEvent press(Platform::EventType::otherMouseDown, QPointF(400, 300));
        press.setIntegerValueField(Platform::EventField::mouseEventButtonNumber, 3);
        ASSERT_FALSE(session().injectHardwareEvent(press).has_value());
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (session().postedEvents().size() < 2 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        ASSERT_EQ(HeldInput::stillHeld(session().postedEvents()), "key 54, key 55");
    }

    // The program's own quit: the event loop runs until the quit button's slot ends it.
    static void quit()
    {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }

    void open()
    {
        if (!opened.exchange(true))
            release.set_value();
    }

    static Platform::SimulatedSession& session() { return Platform::SimulatedSession::shared(); }

    std::promise<void> release;
    std::shared_future<void> latch = release.get_future().share();
    std::atomic<bool> opened{false};
};

// Quitting a moment after a mapped shortcut: the shortcut in flight is let finish.
TEST_F(QuittingMidShortcut, TheQuitWaitsForTheShortcutToFinish)
{
    // Connected before the program's own quit handling, so the worker goes on as the quit begins.
    QObject context;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &context, [this] { open(); });
    pressCopyAndHoldItsWorker();
    quit();
    const QStringList copy = MapperTesting::keystroke(Platform::EventFlags::command, QStringLiteral("55↓ 54↓ 8↓ 8↑ 54↑ 55↑"));
    EXPECT_EQ(MapperTesting::describeAll(session().postedEvents(), false).join(QLatin1Char(' ')).toStdString(),
              copy.join(QLatin1Char(' ')).toStdString());
}

// A worker that does not finish within the bound: what it holds down is released, and once it
// goes on it presses nothing more.
TEST_F(QuittingMidShortcut, KeysStillDownAfterTheWaitAreReleased)
{
    pressCopyAndHoldItsWorker();
    quit();
    EXPECT_EQ(HeldInput::stillHeld(session().postedEvents()), "");
    const std::size_t postedAtQuit = session().postedEvents().size();

    open();
    Platform::Dispatch::waitForGlobalQueue();
    EXPECT_EQ(session().postedEvents().size(), postedAtQuit);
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

// Both windows show the settings view over the program's own services: what one window
// writes, the other and the background notifiers read.
TEST_F(QuillmarshAppTest, TheMenuBarWindowAndTheEditorShowSettingsViewsOverTheProgramsSettings)
{
    QuillmarshEnvironment environment;
    environment.defaultsFilePath = dir.filePath(QStringLiteral("quillmarsh/defaults.json"));
    environment.autostartConfigRoot = dir.path();
    environment.clockMode = Platform::Clock::Mode::manual;
    app = std::make_unique<QuillmarshApp>(environment);

    auto* menuWindowView = app->menuBarItem()->window()->findChild<SettingsView*>();
    ASSERT_NE(menuWindowView, nullptr);
    std::unique_ptr<SettingsView> editorView(app->makeSettingsView());
    editorView->state().setSelectedLanguage(SettingsView::AppLanguage::spanish);
    EXPECT_FALSE(menuWindowView->state().isEnglish());
    EXPECT_EQ(app->settings().string(SettingKey::generalLanguage), QStringLiteral("Espa\u00f1ol"));
    EXPECT_EQ(editorView->state().appVersion(), QStringLiteral(QUILLMARSH_VERSION));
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
