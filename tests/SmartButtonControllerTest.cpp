#include "Core/SmartButton/SmartButtonController.h"

#include "Platform/AppNotifications.h"
#include "UI/SmartButton/SmartButtonPanels.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/LogCapture.h"
#include "support/SimulatedPlatformFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using Platform::EventTapLocation;
using Platform::EventType;
using Platform::InputEvent;
using Platform::Screen;
using Platform::SimulatedSession;
using Request = Platform::Workspace::Simulation::Request;

namespace {

SmartButtonApp application(const QString& name, const QString& path)
{
    SmartButtonApp item;
    item.name = name;
    item.path = path;
    item.kind = SmartButtonItemKind::application;
    return item;
}

SmartButtonApp shortcutItem(const QString& name, CustomShortcut shortcut)
{
    SmartButtonApp item;
    item.name = name;
    item.kind = SmartButtonItemKind::shortcut;
    item.shortcut = shortcut;
    return item;
}

SmartButtonConfiguration configurationOf(QList<SmartButtonApp> apps)
{
    SmartButtonConfiguration configuration;
    configuration.apps = std::move(apps);
    return configuration;
}

void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program's panels, counting how often they bring the application forward.
class CountingPanels : public UI::SmartButtonPanels {
public:
    void activateApplication() override
    {
        ++activations;
        UI::SmartButtonPanels::activateApplication();
    }
    int activations = 0;
};

// The controller over the program's panels, with a placeholder radial view that keeps what it
// was built from, so the tests drive the controller through the very callbacks the real view
// would call.
class SmartButtonControllerTest : public ::testing::Test, protected FreshPlatform {
protected:
    void SetUp() override
    {
        controller = std::make_unique<SmartButtonController>(panels);
        controller->setRadialViewBuilder([this](const SmartButtonRadialContent& content) {
            ++builds;
            lastContent = content;
            auto* view = new QWidget;
            lastView = view;
            return view;
        });
    }

    void TearDown() override
    {
        controller.reset();
        QCoreApplication::processEvents();
        runDeferredDeletes();
    }

    // Shows the launcher and returns the content its view was given.
    SmartButtonRadialContent& showWith(QList<SmartButtonApp> apps)
    {
        controller->show(configurationOf(std::move(apps)));
        EXPECT_TRUE(lastContent.has_value());
        return *lastContent;
    }

    LogCapture log;
    CountingPanels panels;
    std::unique_ptr<SmartButtonController> controller;
    std::optional<SmartButtonRadialContent> lastContent;
    QPointer<QWidget> lastView;
    int builds = 0;
};

} // namespace

TEST_F(SmartButtonControllerTest, ShowBuildsTheOverlayOverTheScreenUnderThePointer)
{
    QList<SmartButtonApp> apps;
    for (int i = 0; i < 10; ++i)
        apps.append(application(QStringLiteral("App %1").arg(i), QStringLiteral("/opt/app%1").arg(i)));
    SimulatedSession::shared().setPointerLocation({400, 300});

    const SmartButtonRadialContent& content = showWith(apps);

    // Every item goes to the view, which shows the first eight.
    EXPECT_EQ(content.apps, apps);
    EXPECT_EQ(content.geometry.pointerLocation, QPointF(400, 300));
    EXPECT_EQ(content.geometry.screenFrame, QRectF(0, 0, 1920, 1080));
    EXPECT_DOUBLE_EQ(content.geometry.radius, 138);
    EXPECT_DOUBLE_EQ(content.geometry.outerRingRadius, 230);

    UI::OverlayPanel* panel = panels.overlay();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->isActiveWindow());
    EXPECT_EQ(panel->contentView(), lastView.data());
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 1920, 1080));
    const Qt::WindowFlags flags = panel->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_MacAlwaysShowToolWindow));
}

// A Wayland desktop says nothing of the pointer outside the program's windows: the ring opens
// where such a desktop lets a window open, centred on the screen of the last place known.
TEST_F(SmartButtonControllerTest, WhereThePlaceIsUnknownTheRingOpensCentredOnItsScreen)
{
    SimulatedSession::shared().setScreens({Screen{QRectF(0, 0, 1920, 1080)}, Screen{QRectF(1920, 0, 1280, 800)}});
    SimulatedSession::shared().setPointerLocation({2000, 300});
    SimulatedSession::shared().setPointerLocationKnown(false);

    const SmartButtonRadialContent& content = showWith({application(QStringLiteral("App"), QStringLiteral("/opt/app"))});

    EXPECT_EQ(content.geometry.screenFrame, QRectF(1920, 0, 1280, 800));
    EXPECT_EQ(content.geometry.pointerLocation, QPointF(2560, 400));
}

TEST_F(SmartButtonControllerTest, TheOverlayGoesToTheFirstScreenHoldingThePointerElseTheMainOne)
{
    // The second screen sits to the right of the main one, its bottom aligned with it.
    const Screen main{QRectF(0, 0, 1920, 1080)};
    const Screen second{QRectF(1920, 0, 1280, 1024)};
    struct Case {
        const char* what;
        QPointF pointer;
        std::optional<std::size_t> mainIndex;
        QRectF frame;
        QRect panelGeometry; // desktop coordinates, y down from the main screen's top
    };
    const Case cases[] = {
        {"on the main screen", {100, 100}, 0, main.frame, QRect(0, 0, 1920, 1080)},
        {"on the second screen", {2000, 500}, 0, second.frame, QRect(1920, 56, 1280, 1024)},
        // The maximum x edge of the main screen is the second screen's first column.
        {"on the shared edge", {1920, 500}, 0, second.frame, QRect(1920, 56, 1280, 1024)},
        {"above the second screen", {2000, 1050}, 0, main.frame, QRect(0, 0, 1920, 1080)},
        // The session's frames flip about the main screen, so the second screen's top moves with it.
        {"outside every screen, second is main", {-50, -50}, 1, second.frame, QRect(1920, 0, 1280, 1024)},
    };
    for (const Case& c : cases) {
        SimulatedSession::shared().setScreens({main, second});
        SimulatedSession::shared().setMainScreen(c.mainIndex);
        SimulatedSession::shared().setPointerLocation(c.pointer);
        lastContent.reset();

        controller->show(configurationOf({application(QStringLiteral("A"), QStringLiteral("/opt/a"))}));

        ASSERT_TRUE(lastContent.has_value()) << c.what;
        EXPECT_EQ(lastContent->geometry.screenFrame, c.frame) << c.what;
        ASSERT_NE(panels.overlay(), nullptr) << c.what;
        EXPECT_EQ(panels.overlay()->geometry(), c.panelGeometry) << c.what;
    }
}

TEST_F(SmartButtonControllerTest, WithoutAnyScreenNothingIsShownAndNothingLogged)
{
    SimulatedSession::shared().setScreens({});
    SimulatedSession::shared().setMainScreen(std::nullopt);

    controller->show(configurationOf({application(QStringLiteral("A"), QStringLiteral("/opt/a"))}));

    EXPECT_EQ(panels.overlay(), nullptr);
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SmartButtonControllerTest, AnEmptyListWarnsAndLeavesAShownOverlayInPlace)
{
    showWith({application(QStringLiteral("A"), QStringLiteral("/opt/a"))});
    UI::OverlayPanel* shown = panels.overlay();

    controller->show(configurationOf({}));

    EXPECT_EQ(log.count(QStringLiteral("Smart Button no tiene aplicaciones configuradas")), 1);
    EXPECT_EQ(panels.overlay(), shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(builds, 1);
}

TEST_F(SmartButtonControllerTest, ASecondShowReplacesTheFirstOverlay)
{
    showWith({application(QStringLiteral("A"), QStringLiteral("/opt/a"))});
    QPointer<UI::OverlayPanel> first = panels.overlay();

    showWith({application(QStringLiteral("B"), QStringLiteral("/opt/b"))});

    ASSERT_NE(panels.overlay(), nullptr);
    EXPECT_NE(panels.overlay(), first.data());
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(first->isVisible());
    runDeferredDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(lastContent->apps.front().name, QStringLiteral("B"));
}

TEST_F(SmartButtonControllerTest, TheConfigurationsOtherFieldsPlayNoPart)
{
    SmartButtonConfiguration configuration = configurationOf({application(QStringLiteral("A"), QStringLiteral("/opt/a"))});
    configuration.isEnabled = false;
    configuration.triggerButtonNumber = 7;

    controller->show(configuration);

    ASSERT_NE(panels.overlay(), nullptr);
    EXPECT_TRUE(panels.overlay()->isVisible());
}

TEST_F(SmartButtonControllerTest, WithoutARadialViewNoInvisiblePanelCoversTheScreen)
{
    controller->setRadialViewBuilder({});
    controller->show(configurationOf({application(QStringLiteral("A"), QStringLiteral("/opt/a"))}));
    EXPECT_EQ(panels.overlay(), nullptr);

    controller->setRadialViewBuilder([](const SmartButtonRadialContent&) { return nullptr; });
    controller->show(configurationOf({application(QStringLiteral("A"), QStringLiteral("/opt/a"))}));
    EXPECT_EQ(panels.overlay(), nullptr);
}

TEST_F(SmartButtonControllerTest, AShortcutItemPostsOneKeyDownAndUpWithItsFlagsAtTheHidTap)
{
    // Command + space.
    const SmartButtonApp spotlight = shortcutItem(QStringLiteral("Buscar"), CustomShortcut(49, 0x100000, QStringLiteral("⌘Space")));
    SmartButtonRadialContent& content = showWith({spotlight});
    QPointer<UI::OverlayPanel> panel = panels.overlay();

    content.onLaunch(spotlight);

    const auto posted = SimulatedSession::shared().postedEvents();
    ASSERT_EQ(posted.size(), 2u);
    const EventType types[] = {EventType::keyDown, EventType::keyUp};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(posted[i].location, EventTapLocation::hid);
        EXPECT_EQ(posted[i].event.type(), types[i]);
        EXPECT_EQ(posted[i].event.integerValueField(Platform::EventField::keyboardEventKeycode), 49);
        EXPECT_EQ(posted[i].event.flags(), 0x100000u);
        EXPECT_EQ(posted[i].event.sourceState(), Platform::EventSourceState::hidSystem);
        EXPECT_TRUE(posted[i].onMainThread);
        EXPECT_EQ(posted[i].pauseBefore, 0.0);
    }
    EXPECT_EQ(log.count(QStringLiteral("Smart Button ejecutó shortcut Buscar")), 1);
    EXPECT_EQ(panels.overlay(), nullptr);
    ASSERT_FALSE(panel.isNull());
    EXPECT_FALSE(panel->isVisible());
}

// The shortcut goes out whole or not at all: a key that went down without its release would
// stay down in the system's eyes.
TEST_F(SmartButtonControllerTest, AShortcutWhoseKeyCannotBeMadeWholePostsNothing)
{
    const SmartButtonApp copy = shortcutItem(QStringLiteral("Copiar"), CustomShortcut(8, 0x100000, QStringLiteral("⌘C")));
    for (EventType failing : {EventType::keyDown, EventType::keyUp}) {
        SCOPED_TRACE(failing == EventType::keyDown ? "no key down" : "no key up");
        SimulatedSession::shared().setEventCreationRule(nullptr);
        SmartButtonRadialContent& content = showWith({copy});
        SimulatedSession::shared().clearPostedEvents();
        SimulatedSession::shared().setEventCreationRule(
            [failing](const InputEvent& wouldBe) { return wouldBe.type() == failing; });

        content.onLaunch(copy);

        EXPECT_TRUE(SimulatedSession::shared().postedEvents().empty());
        EXPECT_EQ(panels.overlay(), nullptr);
    }
}

TEST_F(SmartButtonControllerTest, AnEmptyShortcutWarnsPostsNothingAndStillCloses)
{
    const SmartButtonApp empty = shortcutItem(QStringLiteral("Nada"), CustomShortcut());
    SmartButtonRadialContent& content = showWith({empty});

    content.onLaunch(empty);

    EXPECT_TRUE(SimulatedSession::shared().postedEvents().empty());
    EXPECT_EQ(log.count(QStringLiteral("Smart Button: shortcut vacío")), 1);
    EXPECT_FALSE(log.contains(QStringLiteral("ejecutó")));
    EXPECT_EQ(panels.overlay(), nullptr);
}

TEST_F(SmartButtonControllerTest, AnApplicationItemOpensItsPath)
{
    Platform::Workspace::Simulation::installApplication(QStringLiteral("/opt/Editor"));
    const SmartButtonApp editor = application(QStringLiteral("Editor"), QStringLiteral("/opt/Editor"));
    SmartButtonRadialContent& content = showWith({editor});
    Platform::Workspace::Simulation::clearRequests();

    content.onLaunch(editor);

    const std::vector<Request> expected{{Request::Kind::openApplication, QStringLiteral("/opt/Editor")}};
    EXPECT_EQ(Platform::Workspace::Simulation::requests(), expected);
    EXPECT_EQ(log.count(QStringLiteral("Smart Button abrió Editor")), 1);
    EXPECT_EQ(panels.overlay(), nullptr);
}

TEST_F(SmartButtonControllerTest, AMissingApplicationWarnsWithItsPathAndLaunchesNothing)
{
    const SmartButtonApp gone = application(QStringLiteral("Borrada"), QStringLiteral("/opt/Borrada"));
    SmartButtonRadialContent& content = showWith({gone});
    Platform::Workspace::Simulation::clearRequests();

    content.onLaunch(gone);

    for (const Request& request : Platform::Workspace::Simulation::requests())
        EXPECT_NE(request.kind, Request::Kind::openApplication);
    EXPECT_EQ(log.count(QStringLiteral("Smart Button: no se encontró /opt/Borrada")), 1);
    EXPECT_FALSE(log.contains(QStringLiteral("abrió")));
    EXPECT_EQ(panels.overlay(), nullptr);
}

// What shows the applications is the desktop's to say, not the launcher's.
TEST_F(SmartButtonControllerTest, TheCentreButtonAsksTheWorkspaceForTheApplications)
{
    SmartButtonRadialContent& content = showWith({application(QStringLiteral("A"), QStringLiteral("/opt/a"))});
    Platform::Workspace::Simulation::clearRequests();

    content.onOpenApplications();

    const std::vector<Request> expected{{Request::Kind::openApplications, QString()}};
    EXPECT_EQ(Platform::Workspace::Simulation::requests(), expected);
    EXPECT_EQ(panels.overlay(), nullptr);
}

TEST_F(SmartButtonControllerTest, DismissHidesAndReleasesTheOverlay)
{
    SmartButtonRadialContent& content = showWith({application(QStringLiteral("A"), QStringLiteral("/opt/a"))});
    QPointer<UI::OverlayPanel> panel = panels.overlay();
    QPointer<QWidget> view = lastView;

    content.onDismiss();
    content.onDismiss(); // a second close finds nothing to do

    EXPECT_EQ(panels.overlay(), nullptr);
    ASSERT_FALSE(panel.isNull());
    EXPECT_FALSE(panel->isVisible());
    runDeferredDeletes();
    EXPECT_TRUE(panel.isNull());
    EXPECT_TRUE(view.isNull());
}

TEST_F(SmartButtonControllerTest, CallbacksDoNothingOnceTheControllerIsGone)
{
    SmartButtonRadialContent content = showWith({application(QStringLiteral("A"), QStringLiteral("/opt/a"))});
    controller.reset();
    Platform::Workspace::Simulation::clearRequests();

    content.onOpenApplications();
    content.onEdit();
    content.onLaunch(content.apps.front());
    content.onDismiss();

    EXPECT_TRUE(Platform::Workspace::Simulation::requests().empty());
    EXPECT_EQ(panels.activations, 0);
}

class SmartButtonEditorTest : public SmartButtonControllerTest {
protected:
    void SetUp() override
    {
        SmartButtonControllerTest::SetUp();
        controller->setEditorContentProvider([this] {
            auto* view = new QWidget;
            view->setObjectName(QStringLiteral("settings %1").arg(++settingsViews));
            return view;
        });
        connection = QObject::connect(&Platform::AppNotifications::defaultCenter(),
                                      &Platform::AppNotifications::openSmartButtonSettings,
                                      [this] { ++notifications; });
    }

    void TearDown() override
    {
        QObject::disconnect(connection);
        SmartButtonControllerTest::TearDown();
    }

    // Opens the editor from a freshly shown overlay, as the edit button does.
    void openEditor()
    {
        SmartButtonRadialContent& content = showWith({application(QStringLiteral("A"), QStringLiteral("/opt/a"))});
        content.onEdit();
    }

    int settingsViews = 0;
    int notifications = 0;
    QMetaObject::Connection connection;
};

TEST_F(SmartButtonEditorTest, OpeningClosesTheOverlayAndShowsAFreshSettingsViewInTheEditorPanel)
{
    openEditor();

    EXPECT_EQ(panels.overlay(), nullptr);
    EXPECT_EQ(panels.activations, 1);
    UI::EditorPanel* editor = panels.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Quillmarsh — Smart Button"));
    EXPECT_EQ(editor->size(), QSize(900, 960));
    EXPECT_EQ(editor->minimumSize(), QSize(780, 860));
    const Qt::WindowFlags flags = editor->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    // A menu-bar program must not quit when its editor is closed.
    EXPECT_FALSE(editor->testAttribute(Qt::WA_QuitOnClose));
    ASSERT_NE(editor->contentView(), nullptr);
    EXPECT_EQ(editor->contentView()->objectName(), QStringLiteral("settings 1"));
    EXPECT_EQ(editor->contentView()->parentWidget(), editor);
}

TEST_F(SmartButtonEditorTest, TheSmartButtonTabIsAskedForAfterTheCurrentEvent)
{
    openEditor();
    // Not yet: the new settings view subscribes once it has been shown.
    EXPECT_EQ(notifications, 0);

    QCoreApplication::processEvents();

    EXPECT_EQ(notifications, 1);
}

TEST_F(SmartButtonEditorTest, ReopeningReusesThePanelRecentresItAndDestroysTheOldSettingsView)
{
    openEditor();
    UI::EditorPanel* editor = panels.editor();
    QPointer<QWidget> firstView = editor->contentView();
    editor->move(editor->pos() + QPoint(300, 200));
    const QPoint centred = editor->pos() - QPoint(300, 200);
    // Closing with the close button only hides the panel.
    editor->close();
    EXPECT_FALSE(editor->isVisible());

    openEditor();

    EXPECT_EQ(panels.editor(), editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->pos(), centred);
    EXPECT_TRUE(firstView.isNull());
    ASSERT_NE(editor->contentView(), nullptr);
    EXPECT_EQ(editor->contentView()->objectName(), QStringLiteral("settings 2"));
    QCoreApplication::processEvents();
    EXPECT_EQ(notifications, 2);
}

TEST_F(SmartButtonEditorTest, WithoutABuilderEditOnlyClosesTheOverlayAndActivates)
{
    controller->setEditorContentProvider({});

    openEditor();
    QCoreApplication::processEvents();

    EXPECT_EQ(panels.overlay(), nullptr);
    EXPECT_EQ(panels.editor(), nullptr);
    EXPECT_EQ(panels.activations, 1);
    EXPECT_EQ(notifications, 0);
}
