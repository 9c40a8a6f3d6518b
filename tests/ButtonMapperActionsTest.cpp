#include "Core/Mapping/ButtonMapper.h"
#include "Platform/InputEvent.h"
#include "Core/SmartButton/SmartButtonController.h"
#include "Core/SmartButton/SmartButtonPresenter.h"

#include "support/MapperFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

using namespace MapperTesting;
using Action = ButtonAction;
using Trigger = ButtonModifierTrigger;
using Request = Platform::Workspace::Simulation::Request;
using Platform::SimulatedSession;

namespace {

using Platform::EventFlags::command;

QStringList pauses(const std::vector<PostedEvent>& posts)
{
    QStringList list;
    for (const PostedEvent& posted : posts)
        list.append(QString::number(std::round(posted.pauseBefore * 10000.0) / 10.0));
    return list;
}

struct KeystrokeCase {
    const char* name;
    Action action;
    std::function<void(ButtonMapping&)> configure; // optional
    quint64 held;
    quint64 flags;
    const char* keys;
    const char* pausesInMs;
};

class ButtonMapperActionsTest : public MapperFixture {};

TEST_F(ButtonMapperActionsTest, KeystrokeActionsPostTheirGoldenSequence)
{
    const auto shortcut = [](quint16 key, quint64 modifiers, const char* text) {
        return [=](ButtonMapping& mapping) { mapping.shortcut = CustomShortcut(key, modifiers, QString::fromUtf8(text)); };
    };
    const KeystrokeCase cases[] = {
        {"back", Action::back, nullptr, 0, 0x300000, "55↓ 54↓ 123↓ 123↑ 54↑ 55↑", "0 2.5 2.5 9 2.5 2.5"},
        {"forward", Action::forward, nullptr, 0, 0x300000, "55↓ 54↓ 124↓ 124↑ 54↑ 55↑", "0 2.5 2.5 9 2.5 2.5"},
        {"copy", Action::copy, nullptr, 0, 0x100000, "55↓ 54↓ 8↓ 8↑ 54↑ 55↑", "0 2.5 2.5 9 2.5 2.5"},
        {"paste", Action::paste, nullptr, 0, 0x100000, "55↓ 54↓ 9↓ 9↑ 54↑ 55↑", "0 2.5 2.5 9 2.5 2.5"},
        {"cut", Action::cut, nullptr, 0, 0x100000, "55↓ 54↓ 7↓ 7↑ 54↑ 55↑", "0 2.5 2.5 9 2.5 2.5"},
        {"undo", Action::undo, nullptr, 0, 0x100000, "55↓ 54↓ 6↓ 6↑ 54↑ 55↑", "0 2.5 2.5 9 2.5 2.5"},
        {"area screenshot", Action::screenshotArea, nullptr, 0, 0x120000, "56↓ 60↓ 55↓ 54↓ 21↓ 21↑ 54↑ 55↑ 60↑ 56↑",
         "0 2.5 2.5 2.5 2.5 9 2.5 2.5 2.5 2.5"},
        {"full screenshot", Action::screenshotFull, nullptr, 0, 0x120000, "56↓ 60↓ 55↓ 54↓ 20↓ 20↑ 54↑ 55↑ 60↑ 56↑",
         "0 2.5 2.5 2.5 2.5 9 2.5 2.5 2.5 2.5"},
        {"screenshot tool", Action::screenshotTool, nullptr, 0, 0x120000, "56↓ 60↓ 55↓ 54↓ 23↓ 23↑ 54↑ 55↑ 60↑ 56↑",
         "0 2.5 2.5 2.5 2.5 9 2.5 2.5 2.5 2.5"},
        {"emoji panel", Action::emojiPanel, nullptr, 0, 0x140000, "59↓ 62↓ 55↓ 54↓ 49↓ 49↑ 54↑ 55↑ 62↑ 59↑",
         "0 2.5 2.5 2.5 2.5 9 2.5 2.5 2.5 2.5"},
        {"lock", Action::lockWorkstation, nullptr, 0, 0x140000, "59↓ 62↓ 55↓ 54↓ 12↓ 12↑ 54↑ 55↑ 62↑ 59↑",
         "0 2.5 2.5 2.5 2.5 9 2.5 2.5 2.5 2.5"},
        {"key code 0 with a display text", Action::customShortcut, shortcut(0, 0, "A"), 0, 0, "0↓ 0↑", "0 9"},
        {"control + option", Action::customShortcut, shortcut(0, 0xC0000, "⌃⌥A"), 0, 0xC0000,
         "59↓ 62↓ 58↓ 61↓ 0↓ 0↑ 61↑ 58↑ 62↑ 59↑", "0 2.5 2.5 2.5 2.5 9 2.5 2.5 2.5 2.5"},
        {"up arrow carries the numeric pad", Action::customShortcut, shortcut(126, 0, "↑"), 0, 0x200000, "126↓ 126↑",
         "0 9"},
        {"Fn has one key", Action::customShortcut, shortcut(160, 0x800000, "fn F3"), 0, 0x800000, "63↓ 160↓ 160↑ 63↑",
         "0 2.5 9 2.5"},
        {"bits beyond the modifiers only travel in the flags", Action::customShortcut, shortcut(8, 0x100108, "⌘C"), 0,
         0x100108, "55↓ 54↓ 8↓ 8↑ 54↑ 55↑", "0 2.5 2.5 9 2.5 2.5"},
        {"the chosen slot's shortcut", Action::none,
         [](ButtonMapping& mapping) {
             mapping.functionSlots = 3;
             mapping.shortcut = CustomShortcut(8, command, QStringLiteral("⌘C"));
             mapping.tertiaryAction = ButtonAction::customShortcut;
             mapping.tertiaryTrigger1 = Trigger::shift;
             mapping.tertiaryShortcut = CustomShortcut(9, 0, QStringLiteral("V"));
         },
         0x20000, 0, "9↓ 9↑", "0 9"},
        {"dictation", Action::dictation,
         [](ButtonMapping& mapping) { mapping.dictationShortcut = CustomShortcut(96, 0x800000, QStringLiteral("fn F5")); },
         0, 0x800000, "63↓ 96↓ 96↑ 63↑", "0 2.5 9 2.5"},
    };
    for (const KeystrokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedSession::shared().clearPostedEvents();
        ButtonMapping& mapping = mapButton3(c.action);
        if (c.configure)
            c.configure(mapping);
        EXPECT_TRUE(press(3, c.held));
        const std::vector<PostedEvent> posted = posts();
        EXPECT_EQ(describeAll(posted, false), keystroke(c.flags, QString::fromUtf8(c.keys)));
        EXPECT_EQ(pauses(posted).join(QLatin1Char(' ')), QString::fromUtf8(c.pausesInMs));
        for (const PostedEvent& event : posted) {
            EXPECT_FALSE(event.onMainThread) << "keystrokes are paced off the main thread";
            EXPECT_EQ(event.event.sourceState(), Platform::EventSourceState::hidSystem);
        }
    }
}

TEST_F(ButtonMapperActionsTest, LockAsksTheSessionManagerAndPostsItsKeystrokeOnlyWhenItCannot)
{
    for (const bool locks : {true, false}) {
        SCOPED_TRACE(locks);
        resetPlatform();
        Platform::SessionLock::Simulation::setLocks(locks);
        mapButton3(Action::lockWorkstation);
        EXPECT_TRUE(press(3));
        EXPECT_EQ(Platform::SessionLock::Simulation::requestCount(), 1);
        const QStringList keys = keystroke(0x140000, QStringLiteral("59↓ 62↓ 55↓ 54↓ 12↓ 12↑ 54↑ 55↑ 62↑ 59↑"));
        EXPECT_EQ(describeAll(posts(), false), locks ? QStringList() : keys);
    }
}

TEST_F(ButtonMapperActionsTest, APressReturnsAsSoonAsItsKeystrokeIsQueued)
{
    mapButton3(Action::copy);
    // The worker is held at its first event until the press has answered; a press that waited
    // for its keystroke would stall until the guard gives up, and find the events posted.
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    auto held = std::make_shared<std::atomic<bool>>(false);
    SimulatedSession::shared().setEventCreationRule([released, held](const Platform::InputEvent&) {
        if (!held->exchange(true))
            released.wait_for(std::chrono::seconds(10));
        return false;
    });
    EXPECT_TRUE(mapper->execute(3, 0));
    EXPECT_TRUE(posts().empty());
    release.set_value();
    Platform::Dispatch::waitForGlobalQueue();
    EXPECT_EQ(describeAll(posts(), false), keystroke(command, QStringLiteral("55↓ 54↓ 8↓ 8↑ 54↑ 55↑")));
}

TEST_F(ButtonMapperActionsTest, AKeyThatCannotBeMadeStillHasItsModifiersPressedAndReleased)
{
    mapButton3(Action::copy);
    SimulatedSession::shared().setEventCreationRule([](const Platform::InputEvent& wouldBe) {
        return wouldBe.integerValueField(Platform::EventField::keyboardEventKeycode) == 8;
    });
    EXPECT_TRUE(press(3));
    const QStringList expected = keystroke(command, QStringLiteral("55↓ 54↓"))
        + QStringList{QStringLiteral("hid 54↑ 0x0"), QStringLiteral("hid 55↑ 0x0")};
    EXPECT_EQ(describeAll(posts(), false), expected);
}

TEST_F(ButtonMapperActionsTest, ActionsWithoutTheirDataDoNothingButStillConsumeThePress)
{
    struct Case {
        const char* name;
        Action action;
        const char* warning; // nullptr: silent
    };
    const Case cases[] = {
        {"empty custom shortcut", Action::customShortcut, nullptr},
        {"empty application path", Action::launchApp, nullptr},
        {"empty dictation shortcut", Action::dictation, "Dictado necesita un atajo configurado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mapButton3(c.action);
        log.clear();
        EXPECT_TRUE(press(3));
        EXPECT_TRUE(posts().empty());
        EXPECT_TRUE(Platform::Workspace::Simulation::requests().empty());
        // Only the mapper's own line, plus the warning where there is one.
        ASSERT_EQ(log.entries().size(), c.warning ? 2u : 1u);
        if (c.warning) {
            EXPECT_EQ(log.entries()[1].type, SystemLogType::Default);
            EXPECT_TRUE(log.entries()[1].line.endsWith(QString::fromUtf8(c.warning)));
        }
    }
}

TEST_F(ButtonMapperActionsTest, ClicksArePostedAtThePointerOnTheMainThread)
{
    struct Case {
        Action action;
        bool mainScreen;
        const char* down;
        const char* up;
    };
    const Case cases[] = {
        {Action::leftClick, true, "session mouse 1 at (100, 880) button 0", "session mouse 2 at (100, 880) button 0"},
        {Action::rightClick, true, "session mouse 3 at (100, 880) button 1", "session mouse 4 at (100, 880) button 1"},
        {Action::middleClick, true, "session mouse 25 at (100, 880) button 2", "session mouse 26 at (100, 880) button 2"},
        {Action::middleClick, false, "session mouse 25 at (100, 200) button 2", "session mouse 26 at (100, 200) button 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.down);
        resetPlatform();
        SimulatedSession& session = SimulatedSession::shared();
        session.setPointerLocation(QPointF(100, 200));
        if (!c.mainScreen)
            session.setMainScreen(std::nullopt);
        mapButton3(c.action);
        EXPECT_TRUE(press(3));
        const std::vector<PostedEvent> posted = posts();
        EXPECT_EQ(describeAll(posted), (QStringList{QString::fromUtf8(c.down), QString::fromUtf8(c.up)}));
        for (const PostedEvent& event : posted) {
            EXPECT_TRUE(event.onMainThread);
            EXPECT_FALSE(event.event.sourceState().has_value());
        }
    }
}

TEST_F(ButtonMapperActionsTest, MediaKeysPostTheirPressAndReleaseWords)
{
    struct Case {
        Action action;
        const char* press;
        const char* release;
    };
    const Case cases[] = {
        {Action::volumeUp, "session system 0xa00 subtype 8 data1 0xa00 data2 -1",
         "session system 0xb00 subtype 8 data1 0xb00 data2 -1"},
        {Action::volumeDown, "session system 0xa00 subtype 8 data1 0x10a00 data2 -1",
         "session system 0xb00 subtype 8 data1 0x10b00 data2 -1"},
        {Action::mute, "session system 0xa00 subtype 8 data1 0x70a00 data2 -1",
         "session system 0xb00 subtype 8 data1 0x70b00 data2 -1"},
        {Action::playPause, "session system 0xa00 subtype 8 data1 0x100a00 data2 -1",
         "session system 0xb00 subtype 8 data1 0x100b00 data2 -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        SimulatedSession::shared().clearPostedEvents();
        mapButton3(c.action);
        EXPECT_TRUE(press(3));
        const std::vector<PostedEvent> posted = posts();
        EXPECT_EQ(describeAll(posted), (QStringList{QString::fromUtf8(c.press), QString::fromUtf8(c.release)}));
        ASSERT_EQ(posted.size(), 2u);
        EXPECT_TRUE(posted[0].onMainThread);
        EXPECT_EQ(posted[0].event.location(), QPointF(0, 0));
        EXPECT_EQ(posted[0].event.windowNumber(), 0);
        EXPECT_GT(posted[0].event.timestamp(), 0.0);
        EXPECT_LE(posted[0].event.timestamp(), posted[1].event.timestamp());
    }
}

TEST_F(ButtonMapperActionsTest, LaunchesGoThroughTheWorkspace)
{
    QTemporaryDir scratch;
    const QString folder = scratch.path() + QStringLiteral("/Proyectos");
    const QString file = scratch.path() + QStringLiteral("/notas.txt");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile notes(file);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    const QString home = QDir::homePath();
    const auto fileURL = [](const QString& path) { return QUrl::fromLocalFile(path).toString(); };

    struct Case {
        const char* name;
        Action action;
        QString path;
        std::vector<Request> expected;
        const char* infoLine; // nullptr: only the mapper's own line
    };
    const std::vector<Case> cases = {
        {"existing folder", Action::openFolder, folder, {{Request::Kind::openURL, fileURL(folder)}}, nullptr},
        {"missing folder", Action::openFolder, folder + QStringLiteral("/nada"), {{Request::Kind::openURL, fileURL(home)}},
         nullptr},
        {"empty folder path", Action::openFolder, QString(), {{Request::Kind::openURL, fileURL(home)}}, nullptr},
        // A file would be launched by its handler, so it counts as no folder.
        {"a file is no folder", Action::openFolder, file, {{Request::Kind::openURL, fileURL(home)}}, nullptr},
        {"file viewer", Action::openExplorer, QString(), {{Request::Kind::revealInFileViewer, home}}, nullptr},
        {"missing application is still asked for", Action::launchApp, QStringLiteral("/Applications/Borrada.app/"),
         {{Request::Kind::openApplication, QStringLiteral("/Applications/Borrada.app/")}}, "Abriendo app: Borrada.app"},
        {"web page", Action::exploreAI, QString(), {{Request::Kind::openURL, ButtonMapper::exploreAIAddress}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::Workspace::Simulation::clearRequests();
        ButtonMapping& mapping = mapButton3(c.action);
        mapping.folderPath = c.path;
        mapping.appPath = c.path;
        log.clear();
        EXPECT_TRUE(press(3));
        EXPECT_EQ(Platform::Workspace::Simulation::requests(), c.expected);
        ASSERT_EQ(log.entries().size(), c.infoLine ? 2u : 1u);
        if (c.infoLine) {
            EXPECT_TRUE(log.entries()[1].line.endsWith(QString::fromUtf8(c.infoLine)));
        }
        EXPECT_TRUE(posts().empty());
    }
}

TEST_F(ButtonMapperActionsTest, NewNoteOpensNotesThenSendsCommandNAQuarterSecondLater)
{
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "installed" : "missing");
        resetPlatform();
        log.clear();
        if (installed)
            Platform::Workspace::Simulation::installApplication(QStringLiteral("/System/Applications/Notes.app"),
                                                                QStringLiteral("com.apple.Notes"));
        mapButton3(Action::newNote);
        EXPECT_TRUE(press(3));

        std::vector<Request> expected = {{Request::Kind::applicationLookup, QStringLiteral("com.apple.Notes")}};
        if (installed)
            expected.push_back({Request::Kind::openApplication, QStringLiteral("/System/Applications/Notes.app")});
        EXPECT_EQ(Platform::Workspace::Simulation::requests(), expected);
        EXPECT_EQ(log.count(QStringLiteral("App no encontrada: com.apple.Notes")), installed ? 0 : 1);
        // The key is sent whether or not the application came up.
        EXPECT_EQ(describeAll(posts(), false), keystroke(command, QStringLiteral("55↓ 54↓ 45↓ 45↑ 54↑ 55↑")));
        const std::vector<double> slept = Platform::Sleeper::Simulation::recordedPauses();
        ASSERT_FALSE(slept.empty());
        EXPECT_DOUBLE_EQ(slept.front(), 0.25);
    }
}

TEST_F(ButtonMapperActionsTest, NewNoteKeyIsSentAfterTheMapperIsReplaced)
{
    mapButton3(Action::newNote);
    mapper->execute(3, 0);
    mapper.reset();
    Platform::Dispatch::waitForGlobalQueue();
    EXPECT_EQ(describeAll(posts(), false), keystroke(command, QStringLiteral("55↓ 54↓ 45↓ 45↑ 54↑ 55↑")));
}

// Takes the launcher's views and shows nothing.
class HiddenPresenter : public SmartButtonPresenter {
public:
    void showOverlay(const QRect&, QWidget* view) override { overlay.reset(view); }
    void dismissOverlay() override { overlay.reset(); }
    void activateApplication() override {}
    void showEditor(QWidget* content) override { editor.reset(content); }

    std::unique_ptr<QWidget> overlay;
    std::unique_ptr<QWidget> editor;
};

class SmartButtonActionTest : public MapperFixture {
protected:
    void SetUp() override
    {
        MapperFixture::SetUp();
        controller.setRadialViewBuilder([this](const SmartButtonRadialContent& content) {
            shown.push_back(content.apps);
            return new QWidget;
        });
        mapper = ButtonMapper::create([this]() -> const TrackballProfile& { return profile; }, &controller);
        mapButton3(Action::smartButton);
        profile.smartButton.apps = {SmartButtonApp{.name = QStringLiteral("Terminal"), .path = QStringLiteral("/usr/bin/xterm")}};
    }

    HiddenPresenter presenter;
    SmartButtonController controller{presenter};
    std::vector<QList<SmartButtonApp>> shown;
};

TEST_F(SmartButtonActionTest, ShowsTheLauncherOnTheMainQueueWithTheProfileOfThatMoment)
{
    EXPECT_TRUE(mapper->execute(3, 0));
    EXPECT_TRUE(shown.empty()) << "the launcher opens after the event callback has returned";

    const QList<SmartButtonApp> later = {SmartButtonApp{.name = QStringLiteral("Editor")}};
    profile.smartButton.apps = later;
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], later);
}

TEST_F(SmartButtonActionTest, AMapperGoneBeforeTheQueueTurnShowsNothing)
{
    EXPECT_TRUE(mapper->execute(3, 0));
    mapper.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.empty());
}

TEST_F(SmartButtonActionTest, WithoutAControllerThePressIsStillConsumed)
{
    mapper = ButtonMapper::create([this]() -> const TrackballProfile& { return profile; }, nullptr);
    EXPECT_TRUE(mapper->execute(3, 0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.empty());
}

TEST_F(SmartButtonActionTest, AnEmptyLauncherOnlyWarnsButThePressIsConsumed)
{
    profile.smartButton.apps.clear();
    EXPECT_TRUE(mapper->execute(3, 0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(log.count(QStringLiteral("Smart Button no tiene aplicaciones configuradas")), 1);
}

} // namespace
