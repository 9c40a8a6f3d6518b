#include "support/EventMonitorFixture.h"

#include <QMetaProperty>

using namespace Platform;

namespace {

const QString noPermission = QStringLiteral("No hay permiso de Accesibilidad — no se puede crear EventTap");
const QString tapFailed = QStringLiteral("CGEvent.tapCreate falló — verifica permisos de Accesibilidad");
const QString started = QStringLiteral("EventMonitor iniciado ✅");
const QString stopped = QStringLiteral("EventMonitor detenido 🛑");
const QString reenabled = QStringLiteral("EventTap reactivado tras deshabilitación del sistema");

using EventMonitorLifecycle = EventMonitorFixture;

} // namespace

TEST_F(EventMonitorLifecycle, StartInstallsAnEnabledTapAndPublishesRunningOneTurnLater)
{
    monitor.start();
    EXPECT_EQ(session.tapCount(), 1);
    EXPECT_EQ(session.enabledTapCount(), 1);
    EXPECT_FALSE(monitor.isRunning()) << "isRunning lags by one turn of the main queue";
    EXPECT_EQ(log.count(started), 1);

    int changes = 0;
    QObject::connect(&monitor, &EventMonitor::isRunningChanged, [&](bool) { ++changes; });
    turn();
    EXPECT_TRUE(monitor.isRunning());
    EXPECT_EQ(changes, 1);
}

TEST_F(EventMonitorLifecycle, SecondStartDoesNothingAndLogsNothing)
{
    monitor.start();
    monitor.start(); // tap exists, isRunning not yet true
    turn();
    monitor.start();
    EXPECT_EQ(session.tapCount(), 1);
    EXPECT_EQ(log.count(started), 1);
}

TEST_F(EventMonitorLifecycle, StartWithoutAccessibilityWarnsAndAsksForThePrompt)
{
    AccessibilityTrust::Simulation::setTrusted(false);
    permissions.refresh();
    monitor.start();
    turn();

    EXPECT_TRUE(log.contains(noPermission));
    EXPECT_TRUE(AccessibilityTrust::Simulation::promptShown());
    EXPECT_EQ(session.tapCount(), 0);
    EXPECT_FALSE(monitor.isRunning());
    EXPECT_FALSE(log.contains(started));
}

TEST_F(EventMonitorLifecycle, StartTrustsTheLastRefreshNotTheSystem)
{
    AccessibilityTrust::Simulation::setTrusted(false);
    permissions.refresh();
    AccessibilityTrust::Simulation::setTrusted(true); // granted, but not yet refreshed
    monitor.start();
    EXPECT_TRUE(log.contains(noPermission));
    EXPECT_EQ(session.tapCount(), 0);
}

// A failed creation leaves nothing behind, and each later try is a full new attempt.
TEST_F(EventMonitorLifecycle, FailedTapCreationKeepsNothingAndCanBeRetried)
{
    session.setTapCreationFails(true);
    monitor.start();
    monitor.start();
    turn();
    EXPECT_EQ(log.count(tapFailed), 2) << "each try logs";
    EXPECT_EQ(session.tapCount(), 0);
    EXPECT_FALSE(monitor.isRunning());
    EXPECT_FALSE(log.contains(started));

    session.setTapCreationFails(false);
    monitor.start();
    turn();
    EXPECT_TRUE(monitor.isRunning());
    EXPECT_EQ(session.tapCount(), 1);
    EXPECT_EQ(log.count(started), 1);
}

TEST_F(EventMonitorLifecycle, StopRemovesTheTapAndResetsTheFilterState)
{
    startMonitor();
    consume = [](qint64 n) { return n == 3; };
    EXPECT_FALSE(inject(button(EventType::otherMouseDown, 3)));
    monitor.setMouseSpeed(2.0, false);
    inject(motion(4, 0));
    ASSERT_EQ(monitor.handledOtherButtonsOnDown(), std::vector<qint64>{3});
    ASSERT_NE(monitor.mouseResidualX(), 0.0);

    monitor.stop();
    EXPECT_EQ(session.tapCount(), 0);
    EXPECT_TRUE(monitor.handledOtherButtonsOnDown().empty());
    EXPECT_EQ(monitor.mouseResidualX(), 0.0);
    EXPECT_EQ(monitor.mouseResidualY(), 0.0);
    EXPECT_TRUE(monitor.isRunning()) << "lags by one turn";
    turn();
    EXPECT_FALSE(monitor.isRunning());
    EXPECT_EQ(log.count(stopped), 1);

    // The release whose press was swallowed before the stop now passes on.
    startMonitor();
    hookCalls.clear();
    EXPECT_TRUE(inject(button(EventType::otherMouseUp, 3)));
    EXPECT_TRUE(hookCalls.empty());
}

TEST_F(EventMonitorLifecycle, StopWithoutATapStillLogs)
{
    monitor.stop();
    turn();
    EXPECT_EQ(log.count(stopped), 1);
    EXPECT_FALSE(monitor.isRunning());
}

TEST_F(EventMonitorLifecycle, StartInTheSameTurnAsStopDoesNothing)
{
    startMonitor();
    monitor.stop();
    monitor.start(); // isRunning still reads true
    turn();
    EXPECT_EQ(session.tapCount(), 0);
    EXPECT_FALSE(monitor.isRunning());
}

TEST_F(EventMonitorLifecycle, TapDisabledNoticesReenableTheTap)
{
    startMonitor();
    for (const EventType notice : {EventType::tapDisabledByTimeout, EventType::tapDisabledByUserInput}) {
        session.disableTaps(notice);
        EXPECT_EQ(session.enabledTapCount(), 1);
    }
    EXPECT_EQ(log.count(reenabled), 2);

    // The tap works again afterwards.
    consume = [](qint64) { return true; };
    EXPECT_FALSE(inject(button(EventType::leftMouseDown, 0)));
}

TEST_F(EventMonitorLifecycle, LifecycleLinesCarryTheirLevels)
{
    AccessibilityTrust::Simulation::setTrusted(false);
    permissions.refresh();
    monitor.start();
    AccessibilityTrust::Simulation::setTrusted(true);
    permissions.refresh();
    session.setTapCreationFails(true);
    monitor.start();
    session.setTapCreationFails(false);
    monitor.start();
    session.disableTaps(EventType::tapDisabledByTimeout);
    monitor.stop();
    turn();

    const std::pair<QString, SystemLogType> lines[] = {
        {noPermission, SystemLogType::Default}, {tapFailed, SystemLogType::Error},
        {started, SystemLogType::Info},         {reenabled, SystemLogType::Default},
        {stopped, SystemLogType::Info},
    };
    for (const auto& [text, level] : lines)
        EXPECT_EQ(levelOf(text), level) << text.toStdString();
}

TEST_F(EventMonitorLifecycle, ANoticeIsPassedOnUnchanged)
{
    startMonitor();
    const InputEvent notice(EventType::tapDisabledByTimeout, {3, 4}, 0x100);
    const auto answer = monitor.handle(EventType::tapDisabledByTimeout, notice);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, notice);
    EXPECT_TRUE(hookCalls.empty());
}

TEST_F(EventMonitorLifecycle, TheTapIsGoneWithTheMonitor)
{
    {
        TempSettings otherSettings;
        EventMonitor other(otherSettings.settings(), permissions);
        other.start();
        EXPECT_EQ(session.tapCount(), 1);
    }
    EXPECT_EQ(session.tapCount(), 0);
    turn(); // the queued isRunning update finds the monitor gone
}

// --- Settings ---

namespace {

struct SettingsFixture : public ::testing::Test, protected FreshPlatform {
    TempSettings temp;
    PermissionsManager permissions;
    std::unique_ptr<EventMonitor> load()
    {
        return std::make_unique<EventMonitor>(temp.reopen(), permissions);
    }
};

using EventMonitorSettings = SettingsFixture;

} // namespace

TEST_F(EventMonitorSettings, DefaultsWithNothingStored)
{
    const auto monitor = load();
    EXPECT_EQ(monitor->scrollSpeedVertical(), 1.0);
    EXPECT_FALSE(monitor->horizontalScrollEnabled());
    EXPECT_EQ(monitor->scrollSpeedHorizontal(), 1.0);
    EXPECT_FALSE(monitor->swapScrollDirection());
    EXPECT_EQ(monitor->mouseSpeed(), 1.0);
    EXPECT_TRUE(monitor->advancedMouseSpeedEnabled());
    EXPECT_EQ(monitor->mouseAcceleration(), 0.6);
    EXPECT_FALSE(monitor->debugMode());
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_FALSE(monitor->lastEvent());
    EXPECT_TRUE(monitor->debugLog().isEmpty());
    EXPECT_FALSE(temp.contains(EventMonitor::mouseSpeedKey)) << "a missing speed writes nothing";
}

TEST_F(EventMonitorSettings, StoredPointerSpeedResetAtStartUp)
{
    struct Case {
        double stored;
        double loaded;
        bool writtenBack;
    };
    const Case cases[] = {
        {1.2, 1.2, false}, {1.4, 1.4, false}, {0.5, 0.5, false}, {1.8, 1.0, true},
        {0.3, 1.0, true},  {2.0, 1.0, true},  {2.5, 1.0, true},  {1.41, 1.0, true},
    };
    for (const Case& c : cases) {
        temp.store(EventMonitor::mouseSpeedKey, c.stored);
        const auto monitor = load();
        EXPECT_EQ(monitor->mouseSpeed(), c.loaded) << c.stored;
        EXPECT_EQ(temp.settings().stored(EventMonitor::mouseSpeedKey).number(), c.writtenBack ? 1.0 : c.stored)
            << c.stored;
    }
}

TEST_F(EventMonitorSettings, StoredNumbersAreClampedButNotWrittenBack)
{
    struct Case {
        SettingKey key;
        double stored;
        double loaded;
        double (EventMonitor::*read)() const;
    };
    const Case cases[] = {
        {EventMonitor::scrollSpeedVerticalKey, 5.0, 3.0, &EventMonitor::scrollSpeedVertical},
        {EventMonitor::scrollSpeedVerticalKey, 0.1, 0.2, &EventMonitor::scrollSpeedVertical},
        {EventMonitor::scrollSpeedVerticalKey, 2.5, 2.5, &EventMonitor::scrollSpeedVertical},
        {EventMonitor::scrollSpeedHorizontalKey, 3.5, 3.0, &EventMonitor::scrollSpeedHorizontal},
        {EventMonitor::scrollSpeedHorizontalKey, -1.0, 0.2, &EventMonitor::scrollSpeedHorizontal},
        {EventMonitor::mouseAccelerationKey, 1.5, 1.0, &EventMonitor::mouseAcceleration},
        {EventMonitor::mouseAccelerationKey, -0.5, 0.0, &EventMonitor::mouseAcceleration},
        {EventMonitor::mouseAccelerationKey, 0.25, 0.25, &EventMonitor::mouseAcceleration},
    };
    for (const Case& c : cases) {
        temp.store(c.key, c.stored);
        const auto monitor = load();
        EXPECT_EQ(((*monitor).*c.read)(), c.loaded)
            << SettingsTable::storedName(c.key).toStdString() << " " << c.stored;
        EXPECT_EQ(temp.settings().stored(c.key).number(), c.stored);
    }
}

TEST_F(EventMonitorSettings, ValuesOfTheWrongKindAreIgnoredKeyByKey)
{
    temp.store(EventMonitor::scrollSpeedVerticalKey, QStringLiteral("fast"));
    temp.store(EventMonitor::scrollSpeedHorizontalKey, true);
    temp.store(EventMonitor::mouseSpeedKey, QStringLiteral("1.2"));
    temp.store(EventMonitor::mouseAccelerationKey, 0.3);
    const auto monitor = load();
    EXPECT_EQ(monitor->scrollSpeedVertical(), 1.0);
    EXPECT_EQ(monitor->scrollSpeedHorizontal(), 1.0);
    EXPECT_EQ(monitor->mouseSpeed(), 1.0);
    EXPECT_EQ(monitor->mouseAcceleration(), 0.3);
}

TEST_F(EventMonitorSettings, SwitchesTakeTheBooleanReadingOfAnyStoredValue)
{
    temp.store(EventMonitor::horizontalScrollEnabledKey, true);
    temp.store(EventMonitor::swapScrollDirectionKey, 1);
    temp.store(EventMonitor::advancedMouseSpeedEnabledKey, false);
    const auto monitor = load();
    EXPECT_TRUE(monitor->horizontalScrollEnabled());
    EXPECT_TRUE(monitor->swapScrollDirection());
    EXPECT_FALSE(monitor->advancedMouseSpeedEnabled());
}

TEST_F(EventMonitorSettings, SettersClampAndWriteOnlyWhenAskedTo)
{
    const auto monitor = load();
    Settings& settings = temp.settings();

    monitor->setMouseSpeed(2.5, false);
    EXPECT_EQ(monitor->mouseSpeed(), 2.0);
    EXPECT_FALSE(temp.contains(EventMonitor::mouseSpeedKey));
    monitor->setMouseSpeed(2.5, true);
    EXPECT_EQ(settings.stored(EventMonitor::mouseSpeedKey).number(), 2.0);
    monitor->setMouseSpeed(0.5, true);
    EXPECT_EQ(monitor->mouseSpeed(), 0.5) << "the lower bound itself is allowed";

    monitor->setScrollSpeedVertical(0.0, true);
    EXPECT_EQ(settings.stored(EventMonitor::scrollSpeedVerticalKey).number(), 0.2);
    monitor->setScrollSpeedHorizontal(9.0, true);
    EXPECT_EQ(settings.stored(EventMonitor::scrollSpeedHorizontalKey).number(), 3.0);
    monitor->setMouseAcceleration(2.0, true);
    EXPECT_EQ(settings.stored(EventMonitor::mouseAccelerationKey).number(), 1.0);

    monitor->setHorizontalScrollEnabled(true, false);
    monitor->setSwapScrollDirection(true, false);
    monitor->setAdvancedMouseSpeedEnabled(false, false);
    EXPECT_TRUE(monitor->horizontalScrollEnabled());
    EXPECT_FALSE(temp.contains(EventMonitor::horizontalScrollEnabledKey));
    EXPECT_FALSE(temp.contains(EventMonitor::swapScrollDirectionKey));
    EXPECT_FALSE(temp.contains(EventMonitor::advancedMouseSpeedEnabledKey));
    monitor->setSwapScrollDirection(true, true);
    EXPECT_EQ(settings.stored(EventMonitor::swapScrollDirectionKey).boolean(), true);
}

TEST_F(EventMonitorSettings, SettersPublishTheirChanges)
{
    const auto monitor = load();
    std::vector<double> speeds;
    QObject::connect(monitor.get(), &EventMonitor::mouseSpeedChanged, [&](double v) { speeds.push_back(v); });

    monitor->setMouseSpeed(1.3, false);
    monitor->setMouseSpeed(9.0, false);
    EXPECT_EQ(speeds, (std::vector<double>{1.3, 2.0}));

    // Debug mode is published at once, and only when it changes, so every window follows a
    // switch made anywhere.
    std::vector<bool> modes;
    QObject::connect(monitor.get(), &EventMonitor::debugModeChanged, [&](bool on) { modes.push_back(on); });
    monitor->setDebugMode(true);
    monitor->setDebugMode(true);
    monitor->setDebugMode(false);
    EXPECT_FALSE(monitor->debugMode());
    EXPECT_EQ(modes, (std::vector<bool>{true, false}));
    const QMetaObject& meta = EventMonitor::staticMetaObject;
    const QMetaProperty debugMode = meta.property(meta.indexOfProperty("debugMode"));
    ASSERT_TRUE(debugMode.isValid());
    EXPECT_TRUE(debugMode.hasNotifySignal());
    EXPECT_TRUE(meta.property(meta.indexOfProperty("mouseSpeed")).hasNotifySignal());
}

TEST_F(EventMonitorSettings, PersistWritesAllSevenEvenUnchanged)
{
    const auto monitor = load();
    std::vector<SettingKey> written;
    QObject::connect(&temp.settings(), &Settings::changed, [&](SettingKey key) { written.push_back(key); });
    monitor->persistSpeedSettings();
    EXPECT_EQ(written, (std::vector<SettingKey>{
                           EventMonitor::scrollSpeedVerticalKey, EventMonitor::horizontalScrollEnabledKey,
                           EventMonitor::scrollSpeedHorizontalKey, EventMonitor::swapScrollDirectionKey,
                           EventMonitor::mouseSpeedKey, EventMonitor::advancedMouseSpeedEnabledKey,
                           EventMonitor::mouseAccelerationKey}));
    const DefaultsValue speed = temp.settings().stored(EventMonitor::mouseSpeedKey);
    EXPECT_TRUE(speed.isNumber());
    EXPECT_EQ(speed.number(), 1.0);
    EXPECT_TRUE(temp.settings().stored(EventMonitor::advancedMouseSpeedEnabledKey).isBool());
    EXPECT_EQ(temp.settings().stored(EventMonitor::mouseAccelerationKey).number(), 0.6);
}

TEST(EventMonitorClamps, EachClampIsTwoComparisons)
{
    struct Case {
        double (*clamp)(double);
        double in;
        double out;
    };
    const Case cases[] = {
        {EventMonitor::clampSpeed, 0.2, 0.2},          {EventMonitor::clampSpeed, 0.19, 0.2},
        {EventMonitor::clampSpeed, 3.0, 3.0},          {EventMonitor::clampSpeed, 3.01, 3.0},
        {EventMonitor::clampSpeed, 1.7, 1.7},          {EventMonitor::clampMouseSpeed, 0.4, 0.5},
        {EventMonitor::clampMouseSpeed, 2.1, 2.0},     {EventMonitor::clampMouseSpeed, 1.25, 1.25},
        {EventMonitor::clampMouseAcceleration, -1, 0}, {EventMonitor::clampMouseAcceleration, 1.2, 1.0},
        {EventMonitor::clampMouseAcceleration, 0.5, 0.5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.clamp(c.in), c.out) << c.in;
}
