#include "Core/SyntheticInput/DesktopMover.h"
#include "Core/SyntheticInput/SystemHotKeys.h"

#include "support/DesktopMoveTrace.h"
#include "support/MapperFixture.h"

#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace MapperTesting;
using Action = ButtonAction;
using Request = Platform::Workspace::Simulation::Request;
namespace Domains = Platform::PreferenceDomains::Simulation;

namespace {

QVariantMap entry(const QVariant& enabled, const QVariantList& parameters)
{
    QVariantMap result;
    if (enabled.isValid())
        result.insert(QStringLiteral("enabled"), enabled);
    result.insert(QStringLiteral("value"), QVariantMap{{QStringLiteral("parameters"), parameters}});
    return result;
}

QVariantMap usable(qint64 keyCode, qint64 mask) { return entry(true, {65535, keyCode, mask}); }

void setHotKeys(const QVariantMap& entriesById)
{
    Domains::setPersistentDomain(SystemHotKeys::domainName, {{SystemHotKeys::hotKeysKey, entriesById}});
}

class SystemHotKeysTest : public MapperFixture {};

TEST_F(SystemHotKeysTest, EntriesResolveOnlyWhenEnabledAndWellFormed)
{
    struct Case {
        const char* name;
        QVariant entry;
        std::optional<SystemHotKey> expected;
    };
    QVariantMap valueNotADictionary = usable(160, 0);
    valueNotADictionary.insert(QStringLiteral("value"), QStringLiteral("parameters"));
    QVariantMap parametersNotAnArray = usable(160, 0);
    parametersNotAnArray.insert(QStringLiteral("value"), QVariantMap{{QStringLiteral("parameters"), QStringLiteral("1,2,3")}});
    QVariantMap noValue = usable(160, 0);
    noValue.remove(QStringLiteral("value"));

    const std::vector<Case> cases = {
        {"usable entry", usable(160, 8388608), SystemHotKey{160, 0x800000}},
        {"character code of any type", entry(true, {QStringLiteral("x"), 126, 0x40000}), SystemHotKey{126, 0x40000}},
        {"extra bits are kept", usable(49, 0x100000 | 0x1), SystemHotKey{49, 0x100001}},
        {"highest key code", usable(65534, 0), SystemHotKey{65534, 0}},
        {"unsigned integers", entry(true, {0, quint32(12), qulonglong(0x100000)}), SystemHotKey{12, 0x100000}},
        {"more than three parameters", entry(true, {0, 5, 0, 7}), SystemHotKey{5, 0}},
        {"disabled", entry(false, {65535, 160, 0}), std::nullopt},
        {"enabled missing", entry(QVariant(), {65535, 160, 0}), std::nullopt},
        {"enabled not a Boolean", entry(1, {65535, 160, 0}), std::nullopt},
        {"two parameters", entry(true, {65535, 160}), std::nullopt},
        {"key code 65535", usable(65535, 0), std::nullopt},
        {"negative key code", usable(-1, 0), std::nullopt},
        {"negative mask", usable(160, -1), std::nullopt},
        {"key code as text", entry(true, {65535, QStringLiteral("160"), 0}), std::nullopt},
        {"key code as fraction", entry(true, {65535, 160.0, 0}), std::nullopt},
        {"key code as Boolean", entry(true, {65535, true, 0}), std::nullopt},
        {"mask beyond the signed range", entry(true, {65535, 160, qulonglong(1) << 63}), std::nullopt},
        {"no value", noValue, std::nullopt},
        {"value not a dictionary", valueNotADictionary, std::nullopt},
        {"parameters not an array", parametersNotAnArray, std::nullopt},
        {"entry not a dictionary", QVariantList{true}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setHotKeys({{QStringLiteral("32"), c.entry}});
        EXPECT_EQ(SystemHotKeys::resolveSystemHotKey(32), c.expected);
    }
}

TEST_F(SystemHotKeysTest, AMissingDomainOrTableResolvesNothing)
{
    EXPECT_EQ(SystemHotKeys::resolveSystemHotKey(32), std::nullopt);
    Domains::setPersistentDomain(SystemHotKeys::domainName, {{SystemHotKeys::hotKeysKey, QVariantList{usable(1, 0)}}});
    EXPECT_EQ(SystemHotKeys::resolveSystemHotKey(32), std::nullopt);
    setHotKeys({{QStringLiteral("7"), usable(1, 0)}});
    EXPECT_EQ(SystemHotKeys::resolveSystemHotKey(32), std::nullopt);
}

TEST_F(SystemHotKeysTest, TheDomainIsReadAfreshAtEveryCall)
{
    setHotKeys({{QStringLiteral("32"), usable(160, 0)}});
    EXPECT_EQ(SystemHotKeys::resolveSystemHotKey(32), (SystemHotKey{160, 0}));
    setHotKeys({{QStringLiteral("32"), usable(99, 0)}});
    EXPECT_EQ(SystemHotKeys::resolveSystemHotKey(32), (SystemHotKey{99, 0}));
    Domains::removePersistentDomain(SystemHotKeys::domainName);
    EXPECT_EQ(SystemHotKeys::resolveSystemHotKey(32), std::nullopt);
}

TEST_F(SystemHotKeysTest, GesturesReplayTheFirstUsableHotKeyElseTheirFallback)
{
    const QString missionControlApp = ButtonMapper::missionControlAppPath;
    struct Case {
        const char* name;
        Action action;
        QVariantMap hotKeys;
        std::vector<QString> installed; // application paths; a "bundle id=path" entry also names the bundle
        std::vector<QStringList> keystrokes;
        std::vector<Request> requests;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"Mission Control hot key", Action::missionControl, {{QStringLiteral("32"), usable(160, 8388608)}}, {},
         {keystroke(0x800000, QStringLiteral("63↓ 160↓ 160↑ 63↑"))}, {}, nullptr},
        {"Mission Control next id", Action::missionControl,
         {{QStringLiteral("32"), entry(false, {65535, 160, 0})}, {QStringLiteral("7"), usable(126, 0x40000)}}, {},
         {keystroke(0x240000, QStringLiteral("59↓ 62↓ 126↓ 126↑ 62↑ 59↑"))}, {}, nullptr},
        {"Mission Control fallback", Action::missionControl, {}, {missionControlApp},
         {keystroke(0, QStringLiteral("99↓ 99↑"))}, {{Request::Kind::openApplication, missionControlApp}}, nullptr},
        {"Mission Control fallback without the application", Action::missionControl, {}, {},
         {keystroke(0, QStringLiteral("99↓ 99↑"))}, {}, "Mission Control.app no encontrado en /System/Applications"},
        {"App Exposé fallback", Action::appExpose, {}, {}, {keystroke(0, QStringLiteral("109↓ 109↑"))}, {}, nullptr},
        {"App Exposé skips a negative mask", Action::appExpose,
         {{QStringLiteral("33"), usable(101, -8)}, {QStringLiteral("34"), usable(101, 0x20000)}}, {},
         {keystroke(0x20000, QStringLiteral("56↓ 60↓ 101↓ 101↑ 60↑ 56↑"))}, {}, nullptr},
        {"show desktop fallback", Action::showDesktop, {}, {},
         {keystroke(0, QStringLiteral("103↓ 103↑")), keystroke(0, QStringLiteral("111↓ 111↑"))}, {}, nullptr},
        {"show desktop with enabled missing", Action::showDesktop,
         {{QStringLiteral("36"), entry(QVariant(), {65535, 103, 0})}, {QStringLiteral("37"), usable(2, 0x800000)}}, {},
         {keystroke(0x800000, QStringLiteral("63↓ 2↓ 2↑ 63↑"))}, {}, nullptr},
        {"Launchpad hot key", Action::launchpad, {{QStringLiteral("161"), usable(118, 0)}}, {},
         {keystroke(0, QStringLiteral("118↓ 118↑"))}, {}, nullptr},
        {"Launchpad by bundle", Action::launchpad, {}, {QStringLiteral("com.apple.launchpad.launcher=/opt/Launchpad.app")},
         {},
         {{Request::Kind::applicationLookup, QStringLiteral("com.apple.launchpad.launcher")},
          {Request::Kind::openApplication, QStringLiteral("/opt/Launchpad.app")}},
         nullptr},
        {"Launchpad by path", Action::launchpad, {}, {QStringLiteral("/Applications/Launchpad.app")}, {},
         {{Request::Kind::applicationLookup, QStringLiteral("com.apple.launchpad.launcher")},
          {Request::Kind::openApplication, QStringLiteral("/Applications/Launchpad.app")}},
         nullptr},
        {"Launchpad system path first", Action::launchpad, {},
         {QStringLiteral("/Applications/Launchpad.app"), QStringLiteral("/System/Applications/Launchpad.app")}, {},
         {{Request::Kind::applicationLookup, QStringLiteral("com.apple.launchpad.launcher")},
          {Request::Kind::openApplication, QStringLiteral("/System/Applications/Launchpad.app")}},
         nullptr},
        {"Launchpad nowhere", Action::launchpad, {}, {}, {},
         {{Request::Kind::applicationLookup, QStringLiteral("com.apple.launchpad.launcher")}},
         "Launchpad no disponible por bundle ni por path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPlatform();
        log.clear();
        if (!c.hotKeys.isEmpty())
            setHotKeys(c.hotKeys);
        for (const QString& installed : c.installed) {
            const QStringList parts = installed.split(QLatin1Char('='));
            if (parts.size() == 2)
                Platform::Workspace::Simulation::installApplication(parts[1], parts[0]);
            else
                Platform::Workspace::Simulation::installApplication(installed);
        }
        mapButton3(c.action);
        EXPECT_TRUE(press(3));
        const QStringList posted = describeAll(posts(), false);
        EXPECT_TRUE(isInterleaving(posted, c.keystrokes)) << posted.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(Platform::Workspace::Simulation::requests(), c.requests);
        if (c.warning) {
            EXPECT_EQ(log.count(QString::fromUtf8(c.warning)), 1);
        } else {
            EXPECT_EQ(log.entries().size(), 1u);
        }
    }
}

TEST_F(SystemHotKeysTest, ReplayAnswersWhetherAHotKeyWasFoundAndRunsTheFallbackOtherwise)
{
    setHotKeys({{QStringLiteral("8"), usable(160, 0)}});
    for (const bool allowAsync : {true, false}) {
        SCOPED_TRACE(allowAsync ? "queued" : "direct");
        int fallbacks = 0;
        Platform::SimulatedSession::shared().clearPostedEvents();
        EXPECT_TRUE(SystemHotKeys::triggerSystemHotKey({7, 8, 9}, allowAsync, [&] { ++fallbacks; }));
        EXPECT_FALSE(SystemHotKeys::triggerSystemHotKey({7, 9}, allowAsync, [&] { ++fallbacks; }));
        EXPECT_FALSE(SystemHotKeys::triggerSystemHotKey({7}, allowAsync, nullptr));
        EXPECT_EQ(fallbacks, 1);
        Platform::Dispatch::waitForGlobalQueue();
        EXPECT_EQ(describeAll(posts(), false), keystroke(0, QStringLiteral("160↓ 160↑")));
    }
}

TEST_F(SystemHotKeysTest, DesktopMoveWithoutHotKeyRunsTheWholeCascade)
{
    const QString script = QStringLiteral("tell application \"System Events\"\n    key code 124 using control down\nend tell");
    const QString failure = QStringLiteral("AppleScript mover escritorio falló: {NSAppleScriptErrorNumber = -1743}");
    struct Case {
        const char* name;
        void (*configure)();
        bool walk;
        int warnings;
    };
    const Case cases[] = {
        {"script runs", [] {}, false, 0},
        {"script fails", [] { Platform::ScriptRunner::Simulation::failWith(QStringLiteral("{NSAppleScriptErrorNumber = -1743}")); },
         true, 1},
        // A script that cannot be built moves the cascade on without a word.
        {"script not built", [] { Platform::ScriptRunner::Simulation::failToCompile(); }, true, 0},
        // Without a script host every script fails with a description: NoScriptHostTest.
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPlatform();
        log.clear();
        c.configure();
        mapButton3(Action::moveDesktopRight);
        EXPECT_TRUE(press(3));

        const QStringList posted = describeAll(posts());
        EXPECT_TRUE(isInterleaving(posted, {workerPosts(c.walk), controlKeystroke, controlOptionKeystroke}))
            << posted.join(QStringLiteral("\n")).toStdString();
        EXPECT_EQ(log.count(QStringLiteral("Intentando mover escritorio keyCode=124")), 1);
        EXPECT_EQ(log.count(failure), c.warnings);
        const std::vector<double> slept = Platform::Sleeper::Simulation::recordedPauses();
        EXPECT_NE(std::find(slept.begin(), slept.end(), 0.090), slept.end());
    }
    resetPlatform();
    mapButton3(Action::moveDesktopRight);
    EXPECT_TRUE(press(3));
    EXPECT_EQ(Platform::ScriptRunner::Simulation::scripts(), QStringList{script});
}

TEST_F(SystemHotKeysTest, DesktopMoveLogsOnTheMainThreadAndTheWarningFromTheWorker)
{
    Platform::ScriptRunner::Simulation::failWith(QStringLiteral("denegado"));
    mapButton3(Action::moveDesktopLeft);
    mapper->execute(3, 0);
    EXPECT_EQ(log.count(QStringLiteral("Intentando mover escritorio keyCode=123")), 1);
    Platform::Dispatch::waitForGlobalQueue();
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].type, SystemLogType::Debug);
    EXPECT_EQ(entries[2].type, SystemLogType::Default);
    EXPECT_TRUE(entries[2].line.endsWith(QStringLiteral("AppleScript mover escritorio falló: denegado")));
    EXPECT_EQ(Platform::ScriptRunner::Simulation::scripts(),
              QStringList{QStringLiteral("tell application \"System Events\"\n    key code 123 using control down\nend tell")});
}

TEST_F(SystemHotKeysTest, DesktopMoveReplaysTheUsersHotKeyAndNothingElse)
{
    struct Case {
        Action action;
        QVariantMap hotKeys;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {Action::moveDesktopLeft,
         {{QStringLiteral("79"), entry(false, {65535, 123, 0x40000})}, {QStringLiteral("80"), usable(18, 0x40000)}},
         keystroke(0x40000, QStringLiteral("59↓ 62↓ 18↓ 18↑ 62↑ 59↑"))},
        {Action::moveDesktopRight, {{QStringLiteral("81"), usable(124, 0x40000)}},
         keystroke(0x240000, QStringLiteral("59↓ 62↓ 124↓ 124↑ 62↑ 59↑"))},
        // The other direction's ids are not consulted.
        {Action::moveDesktopRight, {{QStringLiteral("79"), usable(123, 0x40000)}, {QStringLiteral("82"), usable(19, 0)}},
         keystroke(0, QStringLiteral("19↓ 19↑"))},
    };
    for (const Case& c : cases) {
        resetPlatform();
        setHotKeys(c.hotKeys);
        mapButton3(c.action);
        EXPECT_TRUE(press(3));
        EXPECT_EQ(describeAll(posts(), false), c.expected);
        EXPECT_TRUE(Platform::ScriptRunner::Simulation::scripts().isEmpty());
    }
}

TEST_F(SystemHotKeysTest, ADesktopSwitchThatCannotBeMadePostsNoneOfItsEvents)
{
    // Control keys cannot be made: the switch posts nothing at any level, while the session
    // keystrokes and the script still go out.
    Platform::SimulatedSession::shared().setEventCreationRule([](const Platform::InputEvent& wouldBe) {
        return wouldBe.integerValueField(Platform::EventField::keyboardEventKeycode) == 59;
    });
    mapButton3(Action::moveDesktopLeft);
    EXPECT_TRUE(press(3));
    QStringList sessionLevels;
    for (const PostedEvent& posted : posts()) {
        if (posted.location != EventTapLocation::hid)
            sessionLevels.append(describe(posted, false));
    }
    const QStringList expected = {
        QStringLiteral("session 123↓ 0x240000"),
        QStringLiteral("session 123↑ 0x240000"),
        QStringLiteral("session 123↓ 0x2c0000"),
        QStringLiteral("session 123↑ 0x2c0000"),
    };
    EXPECT_EQ(sessionLevels, expected);
    EXPECT_EQ(Platform::ScriptRunner::Simulation::scripts().size(), 1);
}

} // namespace
