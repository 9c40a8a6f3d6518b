#include "Core/Background/KeepAwakeManager.h"

#include "Platform/Clock.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/SimulatedPlatformFixture.h"

#include "support/TempSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using Platform::EventType;
using Platform::SimulatedSession;
using Preset = KeepAwakeManager::AutoStopPreset;

namespace {

const QString kEnabled = QStringLiteral("keep_awake_enabled");
const QString kThreshold = QStringLiteral("keep_awake_idle_threshold_minutes");
const QString kMoveEvery = QStringLiteral("keep_awake_move_every_minutes");
const QString kPreset = QStringLiteral("keep_awake_auto_stop_preset");

// A manager on a manual clock whose user was last active when `userActs()` was called.
class KeepAwakeTest : public ::testing::Test, protected FreshPlatform {
protected:
    void SetUp() override { lastActivity = clock.now(); }

    KeepAwakeManager& make()
    {
        manager = std::make_unique<KeepAwakeManager>(temp.settings(), clock,
                                                     [this] { return lastActivity.msecsTo(clock.now()) / 1000.0; });
        return *manager;
    }

    void userActs() { lastActivity = clock.now(); }

    // Locations (event coordinates) of the pointer moves posted at the HID level.
    std::vector<QPointF> posted() const
    {
        std::vector<QPointF> moves;
        for (const auto& post : SimulatedSession::shared().postedEvents()) {
            if (post.location == Platform::EventTapLocation::hid && post.event.type() == EventType::mouseMoved)
                moves.push_back(post.event.location());
        }
        return moves;
    }

    TempSettings temp;
    Platform::Clock clock{Platform::Clock::Mode::manual};
    QDateTime lastActivity;
    std::unique_ptr<KeepAwakeManager> manager;
};

} // namespace

TEST(KeepAwakeAutoStopPreset, RawValuesAndDurationsInCaseOrder)
{
    const std::vector<std::pair<QString, std::optional<int>>> expected = {
        {"never", std::nullopt}, {"oneHour", 3600},     {"twoHours", 7200},
        {"fourHours", 14400},    {"eightHours", 28800}, {"oneDay", 86400}};
    ASSERT_EQ(KeepAwakeManager::allAutoStopPresets.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Preset preset = KeepAwakeManager::allAutoStopPresets[i];
        EXPECT_EQ(KeepAwakeManager::rawValue(preset), expected[i].first);
        EXPECT_EQ(KeepAwakeManager::seconds(preset), expected[i].second);
        EXPECT_EQ(KeepAwakeManager::autoStopPresetFromRawValue(expected[i].first), preset);
    }
    EXPECT_EQ(KeepAwakeManager::autoStopPresetFromRawValue(QStringLiteral("OneHour")), std::nullopt);
    EXPECT_EQ(KeepAwakeManager::autoStopPresetFromRawValue(QString()), std::nullopt);
}

TEST_F(KeepAwakeTest, NothingStoredLoadsTheDefaultsAndStaysOff)
{
    KeepAwakeManager& m = make();
    EXPECT_FALSE(m.isEnabled());
    EXPECT_EQ(m.idleThresholdMinutes(), 3.0);
    EXPECT_EQ(m.moveEveryMinutes(), 1.0);
    EXPECT_EQ(m.autoStopPreset(), Preset::never);
    EXPECT_EQ(m.nextMoveInSeconds(), std::nullopt);
    EXPECT_EQ(m.remainingAutoStopSeconds(), std::nullopt);
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST_F(KeepAwakeTest, StoredSettingsAreClampedOrReplacedByDefaultsWithoutBeingWrittenBack)
{
    struct Case {
        DefaultsValue enabled, threshold, moveEvery, preset;
        bool expectEnabled;
        double expectThreshold, expectMoveEvery;
        Preset expectPreset;
    };
    const std::vector<Case> cases = {
        {true, 0.5, 0.0, "twoHours", true, 1.0, 1.0, Preset::twoHours},
        {false, 500.0, 90.0, "oneDay", false, 120.0, 60.0, Preset::oneDay},
        {"true", "10", "5", "weekly", false, 3.0, 1.0, Preset::never},
        {1, true, QByteArray("7"), 4, false, 3.0, 1.0, Preset::never},
        {DefaultsValue(), 45.5, 59.9, "", false, 45.5, 59.9, Preset::never},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        UserDefaults& d = temp.defaults();
        for (auto [key, value] : {std::pair{kEnabled, c.enabled}, std::pair{kThreshold, c.threshold},
                                  std::pair{kMoveEvery, c.moveEvery}, std::pair{kPreset, c.preset}})
            d.set(key, value);

        KeepAwakeManager& m = make();
        EXPECT_EQ(m.isEnabled(), c.expectEnabled);
        EXPECT_EQ(m.idleThresholdMinutes(), c.expectThreshold);
        EXPECT_EQ(m.moveEveryMinutes(), c.expectMoveEvery);
        EXPECT_EQ(m.autoStopPreset(), c.expectPreset);
        EXPECT_EQ(d.object(kThreshold), c.threshold);
        EXPECT_EQ(d.object(kMoveEvery), c.moveEvery);
        manager.reset();
    }
}

TEST_F(KeepAwakeTest, LeftOnAtLastRunStartsMonitoringOnCreation)
{
    temp.defaults().set(kEnabled, true);
    temp.defaults().set(kPreset, "oneHour");
    KeepAwakeManager& m = make();
    EXPECT_TRUE(m.isEnabled());
    EXPECT_EQ(m.nextMoveInSeconds(), 180);
    EXPECT_EQ(m.remainingAutoStopSeconds(), 3600);
}

TEST_F(KeepAwakeTest, SettersStoreTheirValuesUnclampedAndNotifyEvenWhenUnchanged)
{
    KeepAwakeManager& m = make();
    QSignalSpy thresholdSpy(&m, &KeepAwakeManager::idleThresholdMinutesChanged);
    QSignalSpy enabledSpy(&m, &KeepAwakeManager::isEnabledChanged);

    m.setIdleThresholdMinutes(500);
    m.setIdleThresholdMinutes(500);
    m.setMoveEveryMinutes(0.25);
    m.setAutoStopPreset(Preset::eightHours);
    m.setEnabled(false);

    EXPECT_EQ(thresholdSpy.count(), 2);
    EXPECT_EQ(enabledSpy.count(), 1);
    UserDefaults& d = temp.defaults();
    EXPECT_EQ(d.object(kThreshold), DefaultsValue(500.0));
    EXPECT_EQ(d.object(kMoveEvery), DefaultsValue(0.25));
    EXPECT_EQ(d.object(kPreset), DefaultsValue("eightHours"));
    EXPECT_EQ(d.object(kEnabled), DefaultsValue(false));
    // Changed while off: only stored.
    EXPECT_EQ(m.remainingAutoStopSeconds(), std::nullopt);
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST_F(KeepAwakeTest, AwayAtTheThresholdThenANudgeEveryIntervalFromTheLastOne)
{
    KeepAwakeManager& m = make();
    m.setEnabled(true);
    EXPECT_FALSE(m.isCurrentlyAway());
    EXPECT_EQ(m.nextMoveInSeconds(), 180); // until away, not until the first nudge

    clock.advance(179);
    EXPECT_FALSE(m.isCurrentlyAway());
    EXPECT_EQ(m.nextMoveInSeconds(), 1);

    clock.advance(1); // idle 180 s
    EXPECT_TRUE(m.isCurrentlyAway());
    EXPECT_EQ(m.nextMoveInSeconds(), 60);
    EXPECT_TRUE(posted().empty());

    clock.advance(59);
    EXPECT_EQ(m.nextMoveInSeconds(), 1);
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(m.lastMoveDate(), std::nullopt);

    clock.advance(1); // idle 240 s: the first nudge
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_EQ(m.lastMoveDate(), clock.now());

    clock.advance(59);
    EXPECT_EQ(posted().size(), 2u); // only the move back
    clock.advance(1); // 60 s after the first nudge
    EXPECT_EQ(posted().size(), 3u);
}

TEST_F(KeepAwakeTest, ReturningUserEndsAwayAndTheNextPeriodMeasuresFromTheEarlierNudge)
{
    KeepAwakeManager& m = make();
    m.setEnabled(true);
    clock.advance(240); // first nudge
    ASSERT_EQ(posted().size(), 1u);

    clock.advance(10);
    userActs();
    clock.advance(1);
    EXPECT_FALSE(m.isCurrentlyAway());
    EXPECT_EQ(m.nextMoveInSeconds(), 179);

    // Away again 180 s after the activity; the last nudge is long past, so one comes at once.
    clock.advance(178);
    EXPECT_FALSE(m.isCurrentlyAway());
    const std::size_t before = posted().size();
    clock.advance(1);
    EXPECT_TRUE(m.isCurrentlyAway());
    EXPECT_EQ(posted().size(), before + 1);
}

TEST_F(KeepAwakeTest, CountdownsRoundUpAndTheUserIsAwayFromTheThresholdOn)
{
    // Threshold 3 min, interval 1 min; the first tick comes as keep-awake is switched on.
    struct Case {
        double idle;
        bool away;
        int nextMove;
        bool nudged;
    };
    const std::vector<Case> cases = {
        {0.0, false, 180, false},   {0.3, false, 180, false},  {179.2, false, 1, false},
        {180.0, true, 60, false},   {200.5, true, 40, false},  {239.9, true, 1, false},
        {240.0, true, 0, true},     {100000.0, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idle);
        Platform::SimulatedPlatform::resetAll();
        lastActivity = clock.now().addMSecs(-static_cast<qint64>(c.idle * 1000.0));
        KeepAwakeManager& m = make();
        m.setEnabled(true);
        EXPECT_EQ(m.isCurrentlyAway(), c.away);
        EXPECT_EQ(m.nextMoveInSeconds(), c.nextMove);
        EXPECT_EQ(posted().size(), c.nudged ? 1u : 0u);
        manager.reset();
    }
}

TEST_F(KeepAwakeTest, SwitchingOnFromOffForgetsTheLastNudge)
{
    KeepAwakeManager& m = make();
    m.setEnabled(true);
    clock.advance(240); // first nudge
    ASSERT_EQ(posted().size(), 1u);
    clock.advance(10);
    m.setEnabled(false);
    userActs();
    m.setEnabled(true);

    // Away again at 180 s of idle time; the interval now runs from that moment, not from the
    // nudge of the earlier run.
    clock.advance(180);
    EXPECT_TRUE(m.isCurrentlyAway());
    EXPECT_EQ(m.nextMoveInSeconds(), 60);
    EXPECT_EQ(posted().size(), 2u); // the earlier nudge and its move back
    clock.advance(60);
    EXPECT_EQ(posted().size(), 3u);
}

TEST_F(KeepAwakeTest, NewIntervalsApplyFromTheNextTick)
{
    KeepAwakeManager& m = make();
    m.setEnabled(true);
    clock.advance(10);
    m.setIdleThresholdMinutes(1);
    clock.advance(1);
    EXPECT_EQ(m.nextMoveInSeconds(), 49);
}

TEST_F(KeepAwakeTest, NudgesAlternateSidewaysAndThePointerGoesBackAfterAMoment)
{
    SimulatedSession::shared().setPointerLocation(QPointF(500, 300));
    KeepAwakeManager& m = make();
    m.setEnabled(true);
    clock.advance(240);
    ASSERT_EQ(posted().size(), 1u);
    // Windowing (500, 300) is event (500, 1080 - 300).
    EXPECT_EQ(posted()[0], QPointF(501, 780));

    clock.advance(0.11);
    EXPECT_EQ(posted().size(), 1u);
    clock.advance(0.01);
    ASSERT_EQ(posted().size(), 2u);
    EXPECT_EQ(posted()[1], QPointF(500, 780));

    clock.advance(59.88);
    ASSERT_EQ(posted().size(), 3u);
    EXPECT_EQ(posted()[2], QPointF(499, 780));
}

TEST_F(KeepAwakeTest, TheNudgeStaysOnTheScreenThatHoldsThePointer)
{
    // A second display to the left of the main one and a taller one to its right.
    const std::vector<Platform::Screen> screens = {{QRectF(0, 0, 1920, 1080)},
                                                   {QRectF(-1280, 0, 1280, 1024)},
                                                   {QRectF(1920, -200, 1200, 1600)}};
    struct Case {
        QPointF pointer;         // windowing coordinates
        QPointF expectedNudge;   // event coordinates (flipped about the main screen)
        QPointF expectedReturn;
    };
    const std::vector<Case> cases = {
        {{1919.5, 540}, {1918, 540}, {1919.5, 540}},      // right edge of the main screen
        {{1920, 540}, {1922, 540}, {1920, 540}},          // first column of the tall screen
        {{100, 0}, {101, 1078}, {100, 1080}},             // below the main screen: held by none
        {{-1280, 500}, {-1278, 580}, {-1280, 580}},       // left edge of the left screen
        {{-640, 1024}, {-639, 1080 - 1022}, {-640, 56}},  // top of the left screen
        {{3000, 1390}, {3001, 1080 - 1390}, {3000, -310}}, // high on the tall screen
        {{3119.5, -199}, {3118, 1080 + 198}, {3119.5, 1279}}, // its bottom-right corner
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        Platform::SimulatedPlatform::resetAll();
        SimulatedSession::shared().setScreens(screens);
        SimulatedSession::shared().setPointerLocation(cases[i].pointer);
        lastActivity = clock.now();
        KeepAwakeManager& m = make();
        m.setEnabled(true);
        clock.advance(240.12);
        ASSERT_EQ(posted().size(), 2u);
        EXPECT_EQ(posted()[0], cases[i].expectedNudge);
        EXPECT_EQ(posted()[1], cases[i].expectedReturn);
        manager.reset();
    }
}

TEST_F(KeepAwakeTest, APointerOffEveryScreenIsNudgedWithinTheMainScreen)
{
    SimulatedSession::shared().setScreens({{QRectF(0, 0, 1920, 1080)}, {QRectF(1920, 0, 1920, 1080)}});
    SimulatedSession::shared().setMainScreen(1);
    SimulatedSession::shared().setPointerLocation(QPointF(5000, 500));
    KeepAwakeManager& m = make();
    m.setEnabled(true);
    clock.advance(240);
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_EQ(posted()[0].x(), 3838.0);
}

// A screen holds the rows above its bottom edge up to its top edge, so a pointer on the line
// between two stacked displays belongs to the lower one, and is nudged within it.
TEST_F(KeepAwakeTest, TheLineBetweenStackedScreensBelongsToTheLowerOne)
{
    const std::vector<Platform::Screen> screens = {{QRectF(0, 0, 1920, 1080)},
                                                   {QRectF(0, 1080, 1920, 1080)},
                                                   {QRectF(0, -1080, 1920, 1080)}};
    struct Case {
        QPointF pointer;       // windowing coordinates
        QPointF expectedNudge; // event coordinates (flipped about the main screen)
    };
    const std::vector<Case> cases = {
        {{500, 1080}, {501, 1080 - 1078}}, // top edge of the main screen, bottom edge of the one above
        {{500, 1081}, {501, 1080 - 1082}}, // first row of the screen above
        {{500, 0}, {501, 1080 + 2}},       // bottom edge of the main screen, top edge of the one below
        {{500, 1}, {501, 1080 - 2}},       // first row of the main screen
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        SimulatedSession::shared().reset();
        SimulatedSession::shared().setScreens(screens);
        SimulatedSession::shared().setPointerLocation(cases[i].pointer);
        lastActivity = clock.now();
        KeepAwakeManager& m = make();
        m.setEnabled(true);
        clock.advance(240.12);
        ASSERT_EQ(posted().size(), 2u);
        EXPECT_EQ(posted()[0], cases[i].expectedNudge);
        EXPECT_EQ(posted()[1], QPointF(cases[i].pointer.x(), 1080 - cases[i].pointer.y()));
        manager.reset();
    }
}

// With no main screen, a pointer that no screen holds is nudged within the first one listed.
// Nothing is flipped then: without a main screen there is no height to flip about.
TEST_F(KeepAwakeTest, WithoutAMainScreenAPointerOffEveryScreenIsNudgedWithinTheFirst)
{
    const Platform::Screen left{QRectF(0, 0, 1920, 1080)};
    const Platform::Screen right{QRectF(1920, 0, 1920, 1080)};
    struct Case {
        std::vector<Platform::Screen> screens;
        QPointF pointer;
        QPointF expectedNudge;
    };
    const std::vector<Case> cases = {
        {{left, right}, {5000, 500}, {1918, 500}},
        {{right, left}, {5000, 500}, {3838, 500}},
        {{right, left}, {-300, 500}, {1922, 500}},
        {{left, right}, {500, 1500}, {501, 1078}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        SimulatedSession::shared().reset();
        SimulatedSession::shared().setScreens(cases[i].screens);
        SimulatedSession::shared().setMainScreen(std::nullopt);
        SimulatedSession::shared().setPointerLocation(cases[i].pointer);
        lastActivity = clock.now();
        KeepAwakeManager& m = make();
        m.setEnabled(true);
        clock.advance(240.12);
        ASSERT_EQ(posted().size(), 2u);
        EXPECT_EQ(posted()[0], cases[i].expectedNudge);
        EXPECT_EQ(posted()[1], cases[i].pointer);
        EXPECT_EQ(m.lastErrorMessage(), std::nullopt);
        manager.reset();
    }
}

TEST_F(KeepAwakeTest, NoScreenPublishesTheErrorAndRetriesEachTick)
{
    SimulatedSession::shared().setScreens({});
    KeepAwakeManager& m = make();
    m.setEnabled(true);
    clock.advance(240);
    EXPECT_EQ(m.lastErrorMessage(), QStringLiteral("No active screen available."));
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(m.lastMoveDate(), std::nullopt);

    // A screen comes back: the next tick nudges, and the message stays until a stop.
    SimulatedSession::shared().setScreens({{QRectF(0, 0, 1920, 1080)}});
    clock.advance(1);
    EXPECT_EQ(posted().size(), 1u);
    EXPECT_EQ(m.lastErrorMessage(), QStringLiteral("No active screen available."));
    m.setEnabled(true);
    EXPECT_EQ(m.lastErrorMessage(), QStringLiteral("No active screen available."));

    m.setEnabled(false);
    EXPECT_EQ(m.lastErrorMessage(), std::nullopt);
}

TEST_F(KeepAwakeTest, AnEventThatCannotBeMadeIsReportedAndStillCountsAsANudge)
{
    SimulatedSession::shared().setEventCreationFails(true);
    KeepAwakeManager& m = make();
    m.setEnabled(true);
    clock.advance(240);
    SimulatedSession::shared().setEventCreationFails(false);
    EXPECT_EQ(m.lastErrorMessage(), QStringLiteral("Unable to create mouse event."));
    EXPECT_EQ(m.lastMoveDate(), clock.now());
    clock.advance(59);
    EXPECT_EQ(posted().size(), 1u); // only the move back; the interval ran from the failed nudge
}

// Without access to the system's input nothing moves: the nudge is no movement, the warning says
// why, and the next interval tries again.
TEST_F(KeepAwakeTest, ANudgeTheSystemRefusesIsNoMovementAndSaysWhy)
{
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "posted");
        SimulatedSession::shared().reset();
        SimulatedSession::shared().setPostingFails(refused);
        userActs();
        KeepAwakeManager& m = make();
        m.setEnabled(true);
        clock.advance(240);
        clock.advance(1);
        if (refused) {
            EXPECT_EQ(m.lastErrorMessage(),
                      QStringLiteral("Unable to post mouse event: no access to the input devices."));
            EXPECT_EQ(m.lastMoveDate(), std::nullopt);
            EXPECT_TRUE(posted().empty());
            // Access comes back: the next nudge, an interval later, moves and goes back.
            SimulatedSession::shared().setPostingFails(false);
            clock.advance(59);
            EXPECT_EQ(m.lastMoveDate(), clock.now());
            clock.advance(1);
            EXPECT_EQ(posted().size(), 2u);
        } else {
            EXPECT_EQ(m.lastErrorMessage(), std::nullopt);
            EXPECT_EQ(m.lastMoveDate(), clock.now().addSecs(-1));
            EXPECT_EQ(posted().size(), 2u);
        }
        m.setEnabled(false);
    }
}

TEST_F(KeepAwakeTest, AutoStopCountsDownAndSwitchesOff)
{
    KeepAwakeManager& m = make();
    m.setAutoStopPreset(Preset::oneHour);
    m.setEnabled(true);
    EXPECT_EQ(m.remainingAutoStopSeconds(), 3600);
    clock.advance(1);
    EXPECT_EQ(m.remainingAutoStopSeconds(), 3599);
    clock.advance(0.5); // no tick in between
    clock.advance(1);
    EXPECT_EQ(m.remainingAutoStopSeconds(), 3598);

    clock.advance(3600 - 2.5);
    EXPECT_FALSE(m.isEnabled());
    EXPECT_EQ(temp.defaults().object(kEnabled), DefaultsValue(false));
    EXPECT_EQ(m.remainingAutoStopSeconds(), std::nullopt);
    EXPECT_EQ(m.nextMoveInSeconds(), std::nullopt);
    EXPECT_FALSE(m.isCurrentlyAway());
    temp.reopen();
    EXPECT_EQ(temp.defaults().object(kEnabled), DefaultsValue(false));
}

// The countdown shows whole seconds left, never one more than is left: restarted half a
// second into a poll period, it reads 3599 at the next tick, and 0 in its last half second.
TEST_F(KeepAwakeTest, AutoStopCountdownDropsAPartSecond)
{
    KeepAwakeManager& m = make();
    m.setEnabled(true);
    clock.advance(0.5);
    m.setAutoStopPreset(Preset::oneHour);
    EXPECT_EQ(m.remainingAutoStopSeconds(), 3600);
    clock.advance(0.5);
    EXPECT_EQ(m.remainingAutoStopSeconds(), 3599);
    clock.advance(1);
    EXPECT_EQ(m.remainingAutoStopSeconds(), 3598);
    clock.advance(3598);
    EXPECT_TRUE(m.isEnabled());
    EXPECT_EQ(m.remainingAutoStopSeconds(), 0);
    clock.advance(0.5);
    EXPECT_FALSE(m.isEnabled());
}

TEST_F(KeepAwakeTest, EachTimedPresetSwitchesOffAfterItsFullDuration)
{
    for (const Preset preset : KeepAwakeManager::allAutoStopPresets) {
        const std::optional<int> duration = KeepAwakeManager::seconds(preset);
        if (!duration)
            continue;
        SCOPED_TRACE(KeepAwakeManager::rawValue(preset).toStdString());
        KeepAwakeManager& m = make();
        m.setAutoStopPreset(preset);
        m.setEnabled(true);
        EXPECT_EQ(m.remainingAutoStopSeconds(), *duration);

        clock.advance(*duration - 1);
        EXPECT_TRUE(m.isEnabled());
        EXPECT_EQ(m.remainingAutoStopSeconds(), 1);
        clock.advance(1);
        EXPECT_FALSE(m.isEnabled());
        EXPECT_EQ(m.remainingAutoStopSeconds(), std::nullopt);
        EXPECT_EQ(temp.defaults().object(kEnabled), DefaultsValue(false));
        manager.reset();
    }
}

TEST_F(KeepAwakeTest, ChangingThePresetWhileOnRestartsTheCountdownWithTheNewDuration)
{
    KeepAwakeManager& m = make();
    m.setAutoStopPreset(Preset::oneHour);
    m.setEnabled(true);
    clock.advance(1000);
    m.setAutoStopPreset(Preset::twoHours);
    EXPECT_EQ(m.remainingAutoStopSeconds(), 7200);
    clock.advance(3000); // past the old deadline
    EXPECT_TRUE(m.isEnabled());
    EXPECT_EQ(m.remainingAutoStopSeconds(), 4200);

    m.setAutoStopPreset(Preset::never);
    EXPECT_EQ(m.remainingAutoStopSeconds(), std::nullopt);
    clock.advance(86400);
    EXPECT_TRUE(m.isEnabled());
    EXPECT_EQ(m.remainingAutoStopSeconds(), std::nullopt);
}

TEST_F(KeepAwakeTest, SwitchingOnWhileOnRestartsOnlyTheAutoStop)
{
    KeepAwakeManager& m = make();
    m.setAutoStopPreset(Preset::oneHour);
    m.setEnabled(true);
    clock.advance(240); // first nudge
    ASSERT_EQ(posted().size(), 1u);
    clock.advance(20);

    m.setEnabled(true);
    EXPECT_EQ(m.remainingAutoStopSeconds(), 3600);
    // The move reference stays: the next nudge is still 60 s after the last one.
    clock.advance(40);
    EXPECT_EQ(posted().size(), 3u);
    clock.advance(0.12);
    EXPECT_EQ(clock.activeTimerCount(), 2); // one poll, one auto-stop
}

TEST_F(KeepAwakeTest, SwitchingOffClearsTheStateButKeepsTheLastMove)
{
    KeepAwakeManager& m = make();
    m.setAutoStopPreset(Preset::fourHours);
    m.setEnabled(true);
    clock.advance(240);
    const auto lastMove = m.lastMoveDate();
    ASSERT_TRUE(lastMove);

    QSignalSpy awaySpy(&m, &KeepAwakeManager::isCurrentlyAwayChanged);
    m.stopNow();
    EXPECT_FALSE(m.isEnabled());
    EXPECT_FALSE(m.isCurrentlyAway());
    EXPECT_EQ(awaySpy.count(), 1);
    EXPECT_EQ(m.nextMoveInSeconds(), std::nullopt);
    EXPECT_EQ(m.remainingAutoStopSeconds(), std::nullopt);
    EXPECT_EQ(m.lastErrorMessage(), std::nullopt);
    EXPECT_EQ(m.lastMoveDate(), lastMove);

    // The pointer still goes back, and nothing else happens while off.
    clock.advance(0.12);
    EXPECT_EQ(posted().size(), 2u);
    clock.advance(600);
    EXPECT_EQ(posted().size(), 2u);
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST_F(KeepAwakeTest, ThePendingMoveBackDiesWithTheManager)
{
    KeepAwakeManager& m = make();
    m.setEnabled(true);
    clock.advance(240);
    manager.reset();
    clock.advance(1);
    EXPECT_EQ(posted().size(), 1u);
}

TEST(KeepAwakeSessionIdle, OnlyMovesMainClicksAndKeyPressesEndIdleness)
{
    Platform::SimulatedPlatform::resetAll();
    SimulatedSession& session = SimulatedSession::shared();
    session.setSecondsSinceLastEvent(EventType::mouseMoved, 400);
    session.setSecondsSinceLastEvent(EventType::leftMouseDown, 300);
    session.setSecondsSinceLastEvent(EventType::rightMouseDown, 250);
    session.setSecondsSinceLastEvent(EventType::keyDown, 200);
    session.setSecondsSinceLastEvent(EventType::scrollWheel, 1);
    session.setSecondsSinceLastEvent(EventType::otherMouseDown, 1);
    session.setSecondsSinceLastEvent(EventType::flagsChanged, 1);
    EXPECT_EQ(KeepAwakeManager::sessionIdleSeconds(), 200);
    session.setSecondsSinceLastEvent(EventType::rightMouseDown, 5);
    EXPECT_EQ(KeepAwakeManager::sessionIdleSeconds(), 5);
}
