#include "Core/EventTap/EventMonitor.h"
#include "Platform/AccessibilityTrust.h"
#include "Platform/AppNotifications.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/Controls/GlassLook.h"

#include "support/SettingsViewFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

namespace {

using Tab = SettingsView::Tab;
using Platform::AccessibilityTrust::Simulation::setTrusted;

class SettingsViewTest : public SettingsViewFixture {};

const QStringList kSidebar{
    QStringLiteral("sidebarRow.settings"),      QStringLiteral("sidebarRow.keepAwake"),
    QStringLiteral("sidebarRow.buttons"),       QStringLiteral("sidebarRow.smartButton"),
    QStringLiteral("sidebarRow.backup"),        QStringLiteral("sidebarRow.notifications"),
    QStringLiteral("sidebarRow.privacyLegal"),  QStringLiteral("sidebarRow.share"),
};

// --- Sidebar and tab switch -------------------------------------------------------------------

TEST_F(SettingsViewTest, TheSidebarListsEightTabsAndDebugJoinsItBetweenNotificationsAndPrivacy)
{
    SettingsView& view = makeView();
    EXPECT_EQ(sidebarRowNames(view), kSidebar);

    auto* keepAwake = find<SidebarRow>(view, QStringLiteral("sidebarRow.keepAwake"));
    monitor.setDebugMode(true);
    QStringList withDebug = kSidebar;
    withDebug.insert(6, QStringLiteral("sidebarRow.debug"));
    EXPECT_EQ(sidebarRowNames(view), withDebug);
    EXPECT_EQ(find<SidebarRow>(view, QStringLiteral("sidebarRow.keepAwake")), keepAwake) << "rows are kept, not rebuilt";
    EXPECT_EQ(find<SidebarRow>(view, QStringLiteral("sidebarRow.debug"))->symbolName(), QStringLiteral("ant"));

    monitor.setDebugMode(false);
    EXPECT_EQ(sidebarRowNames(view), kSidebar);
}

TEST_F(SettingsViewTest, AClickOnARowShowsItsTabAndDestroysThePageBefore)
{
    SettingsView& view = makeView();
    view.show();
    ASSERT_EQ(view.state().selectedTab(), Tab::settings);
    QPointer<QWidget> systemPage = view.currentPage();
    ASSERT_TRUE(systemPage);
    EXPECT_EQ(systemPage->objectName(), QStringLiteral("page.settings"));
    EXPECT_TRUE(find<SidebarRow>(view, QStringLiteral("sidebarRow.settings"))->isSelected());

    QTest::mouseClick(find<SidebarRow>(view, QStringLiteral("sidebarRow.share")), Qt::LeftButton);
    EXPECT_EQ(view.state().selectedTab(), Tab::share);
    EXPECT_TRUE(systemPage.isNull()) << "the page of a tab no longer shown is gone at once";
    ASSERT_TRUE(view.currentPage());
    EXPECT_EQ(view.currentPage()->objectName(), QStringLiteral("page.share"));
    EXPECT_TRUE(find<SidebarRow>(view, QStringLiteral("sidebarRow.share"))->isSelected());
    EXPECT_FALSE(find<SidebarRow>(view, QStringLiteral("sidebarRow.settings"))->isSelected());

    // The row of the tab already shown changes nothing.
    QPointer<QWidget> sharePage = view.currentPage();
    QTest::mouseClick(find<SidebarRow>(view, QStringLiteral("sidebarRow.share")), Qt::LeftButton);
    EXPECT_EQ(view.currentPage(), sharePage.data());
}

TEST_F(SettingsViewTest, EachTabShowsItsOwnPageOfGroupBoxesThatFollowsTheLanguageInPlace)
{
    SettingsView& view = makeView();
    monitor.setDebugMode(true);
    for (Tab tab : SettingsVocabulary::allTabs) {
        view.state().setSelectedTab(tab);
        ASSERT_EQ(view.currentPage()->objectName(), QStringLiteral("page.") + SettingsVocabulary::caseName(tab));
        EXPECT_FALSE(view.currentPage()->findChildren<UI::GlassGroupBox*>().isEmpty())
            << SettingsVocabulary::caseName(tab).toStdString();
    }
    view.state().setSelectedTab(Tab::buttons);
    auto* box = view.currentPage()->findChild<UI::GlassGroupBox*>();
    auto* row = find<SidebarRow>(view, QStringLiteral("sidebarRow.buttons"));
    view.state().setSelectedLanguage(SettingsView::AppLanguage::spanish);
    EXPECT_EQ(box->title(), QStringLiteral("Actividad Botones")) << "the page follows the language in place";
    EXPECT_EQ(row->text(), QStringLiteral("Botones y Scroll"));
    EXPECT_EQ(view.currentPage()->findChild<UI::GlassGroupBox*>(), box);
}

TEST_F(SettingsViewTest, DebugSwitchedOffWhileItsTabIsShownGoesBackToSystem)
{
    SettingsView& view = makeView();
    monitor.setDebugMode(true);
    view.state().setSelectedTab(Tab::debug);
    monitor.setDebugMode(false);
    EXPECT_EQ(view.state().selectedTab(), Tab::settings);

    view.state().setSelectedTab(Tab::share);
    monitor.setDebugMode(true);
    EXPECT_EQ(view.state().selectedTab(), Tab::share) << "switching it on never moves the selection";
    monitor.setDebugMode(false);
    EXPECT_EQ(view.state().selectedTab(), Tab::share);
}

TEST_F(SettingsViewTest, OpenSmartButtonSettingsSelectsTheSmartButtonTabInEveryShownView)
{
    SettingsView& menuWindow = makeView();
    SettingsView& editor = makeView();
    SettingsView& hidden = makeView();
    menuWindow.show();
    editor.show();

    Platform::AppNotifications::defaultCenter().postOpenSmartButtonSettings();
    EXPECT_EQ(menuWindow.state().selectedTab(), Tab::smartButton);
    EXPECT_EQ(editor.state().selectedTab(), Tab::smartButton);
    EXPECT_EQ(hidden.state().selectedTab(), Tab::settings);
    EXPECT_EQ(editor.currentPage()->objectName(), QStringLiteral("page.smartButton"));
}

TEST_F(SettingsViewTest, TheColumnHoldsHeaderBannerWhileAccessibilityIsMissingTabBodyAndFooter)
{
    SettingsView& view = makeView();
    view.show();
    QWidget* header = find(view, QStringLiteral("headerBar"));
    QWidget* banner = find(view, QStringLiteral("permissionsBanner"));
    QWidget* body = find(view, QStringLiteral("tabBody"));
    QWidget* footer = find(view, QStringLiteral("footerBar"));
    ASSERT_TRUE(header && banner && body && footer);
    EXPECT_LT(header->mapTo(&view, QPoint(0, 0)).y(), body->mapTo(&view, QPoint(0, 0)).y());
    EXPECT_LT(body->mapTo(&view, QPoint(0, 0)).y(), footer->mapTo(&view, QPoint(0, 0)).y());
    EXPECT_TRUE(permissions.accessibilityGranted());
    EXPECT_FALSE(banner->isVisible());

    // The application coming to the front re-reads the permission.
    setTrusted(false);
    view.applicationDidBecomeActive();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_GT(banner->mapTo(&view, QPoint(0, 0)).y(), header->mapTo(&view, QPoint(0, 0)).y());
    EXPECT_LT(banner->mapTo(&view, QPoint(0, 0)).y(), body->mapTo(&view, QPoint(0, 0)).y());

    setTrusted(true);
    permissions.refresh();
    EXPECT_FALSE(banner->isVisible());
}

// --- Overlays and footer in the frame -----------------------------------------------------------

TEST_F(SettingsViewTest, TheCardFillsAWindowTheWindowManagerFramesAndFloatsInAFramelessOne)
{
    struct Case {
        Qt::WindowFlags flags;
        int margin;
        bool rim;
    };
    // Framed, the window's frame is the edge: no second frame of backdrop around the card.
    const Case cases[] = {{Qt::Window, 0, false}, {Qt::Window | Qt::FramelessWindowHint, 12, true}};
    for (const Case& c : cases) {
        QWidget host(nullptr, c.flags);
        auto* view = new SettingsView(services(), &host);
        host.resize(900, 960);
        view->setGeometry(host.rect());
        host.show();
        turn();
        QWidget* card = find(*view, QStringLiteral("settingsCard"));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->geometry(), view->rect().adjusted(c.margin, c.margin, -c.margin, -c.margin)) << c.margin;
        EXPECT_EQ(find(*view, QStringLiteral("cardRim"))->isVisible(), c.rim) << c.margin;
    }
}

TEST_F(SettingsViewTest, TheOverlaysCoverTheWholeWindowAboveTheCardInTheirFixedOrder)
{
    SettingsView& view = makeView();
    view.resize(900, 960);
    view.show();
    view.activateWindow();
    turn();
    view.state().setShowNewProfile(true);
    view.state().setShowDeleteProfileAlert(true);
    QWidget* deleteOverlay = find(view, QStringLiteral("deleteProfileOverlay"));
    QWidget* newOverlay = find(view, QStringLiteral("newProfileOverlay"));
    ASSERT_TRUE(deleteOverlay && newOverlay);
    EXPECT_EQ(deleteOverlay->geometry(), view.rect()) << "the backdrop covers the header and the sidebar too";
    const QObjectList& layers = view.children();
    const auto at = [&](QWidget* widget) { return layers.indexOf(widget); };
    EXPECT_LT(at(find(view, QStringLiteral("settingsCard"))), at(deleteOverlay));
    EXPECT_LT(at(deleteOverlay), at(newOverlay));
    EXPECT_TRUE(newOverlay->isAncestorOf(view.childAt(QPoint(30, 30))) || view.childAt(QPoint(30, 30)) == newOverlay)
        << "a click on the sidebar lands on the topmost backdrop";

    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : newOverlay, Qt::Key_Escape);
    EXPECT_FALSE(view.state().showNewProfile()) << "Escape goes to the topmost overlay first";
    EXPECT_TRUE(view.state().showDeleteProfileAlert());
}

TEST_F(SettingsViewTest, SaveInTheFooterKeepsTheSpeedAndAPendingRevertNeverFiresAfterIt)
{
    SettingsView& view = makeView();
    view.show();
    monitor.setMouseSpeed(1.4, false);
    view.scheduleMouseSpeedRevertIfNeeded();
    clock.advance(2.0);
    QTest::mouseClick(find<QPushButton>(view, QStringLiteral("saveButton")), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view.state().savedMouseSpeedValue(), 1.4);
    EXPECT_FALSE(view.state().hasPendingMouseSpeedRevert());
    clock.advance(10.0);
    EXPECT_DOUBLE_EQ(monitor.mouseSpeed(), 1.4);
    EXPECT_DOUBLE_EQ(temp.settings().number(SettingKey::trackballMouseSpeed), 1.4);
}

// --- Theme --------------------------------------------------------------------------------------

TEST_F(SettingsViewTest, TheThemeSetsTheApplicationsLookOnAppearingAndOnEveryChange)
{
    temp.settings().set(SettingKey::generalTheme, "Dark");
    SettingsView& view = makeView();
    EXPECT_EQ(appearance.applicationLook(), Platform::ApplicationLook::system) << "not before it is shown";
    view.show();
    EXPECT_EQ(appearance.applicationLook(), Platform::ApplicationLook::dark);
    EXPECT_FALSE(view.glassLook().isLight());

    view.state().setSelectedTheme(SettingsView::AppTheme::light);
    EXPECT_EQ(appearance.applicationLook(), Platform::ApplicationLook::light);
    EXPECT_TRUE(view.glassLook().isLight());
    temp.settings().set(SettingKey::generalTheme, "dark"); // not a theme: the system's
    EXPECT_EQ(appearance.applicationLook(), Platform::ApplicationLook::system);
}

TEST_F(SettingsViewTest, UnderTheSystemThemeTheSystemsSchemeRestylesWhatIsAlreadyBuilt)
{
    SettingsView& view = makeView();
    view.show();
    auto* box = view.currentPage()->findChild<UI::GlassGroupBox*>();
    ASSERT_TRUE(box->isLight());

    Platform::SimulatedAppearance::setSystemScheme(Platform::ColorScheme::dark);
    EXPECT_FALSE(view.state().useLightGlass());
    EXPECT_FALSE(view.glassLook().isLight());
    EXPECT_FALSE(box->isLight()) << "the page's group box follows without a rebuild";
    EXPECT_EQ(view.currentPage()->findChild<UI::GlassGroupBox*>(), box);
    EXPECT_EQ(temp.settings().string(SettingKey::generalTheme), QStringLiteral("System")) << "nothing stored changes";
}

// --- Lifecycle ------------------------------------------------------------------------------------

TEST_F(SettingsViewTest, AppearingAndDisappearingTwiceOverInstallAndRemoveExactlyTheirOwn)
{
    SettingsView& view = makeView();
    const int timersBefore = clock.activeTimerCount();
    for (int round = 0; round < 2; ++round) {
        view.show();
        view.viewDidAppear(); // a second appearance without a disappearance
        turn();
        EXPECT_EQ(keyMonitors.localMonitorCount(), 1) << "round " << round;
        EXPECT_EQ(keyMonitors.globalMonitorCount(), 1) << "round " << round;
        EXPECT_TRUE(view.hasLocalFlagsMonitor() && view.hasGlobalFlagsMonitor());
        EXPECT_TRUE(view.isStatusPolling());
        EXPECT_EQ(clock.activeTimerCount(), timersBefore + 1) << "one poll timer";
        EXPECT_TRUE(view.hasWindowResizeObserver());

        view.hide();
        EXPECT_EQ(keyMonitors.localMonitorCount(), 0);
        EXPECT_EQ(keyMonitors.globalMonitorCount(), 0);
        EXPECT_FALSE(view.isStatusPolling());
        EXPECT_EQ(clock.activeTimerCount(), timersBefore);
        EXPECT_FALSE(view.hasWindowResizeObserver());
    }
}

TEST_F(SettingsViewTest, WithoutGlobalMonitorsTheLocalOneStillWatchesCapsLock)
{
    Platform::SimulatedKeyEvents::setGlobalMonitorsAvailable(false);
    SettingsView& view = makeView();
    view.show();
    EXPECT_TRUE(view.hasLocalFlagsMonitor());
    EXPECT_FALSE(view.hasGlobalFlagsMonitor());
    view.viewDidAppear();
    EXPECT_EQ(keyMonitors.localMonitorCount(), 1) << "one installed monitor is enough not to install again";
    view.hide();
    EXPECT_EQ(keyMonitors.localMonitorCount(), 0);
}

TEST_F(SettingsViewTest, TwoShownViewsRunTheirOwnMonitorsAndPolls)
{
    SettingsView& first = makeView();
    SettingsView& second = makeView();
    first.show();
    second.show();
    EXPECT_EQ(keyMonitors.localMonitorCount(), 2);
    EXPECT_EQ(keyMonitors.globalMonitorCount(), 2);
    first.hide();
    EXPECT_EQ(keyMonitors.localMonitorCount(), 1);
    EXPECT_TRUE(second.isStatusPolling());
}

TEST_F(SettingsViewTest, ThePollRunsTheFourReadersInOrderAtOnceAndEveryThreeSeconds)
{
    SettingsView& view = makeView();
    std::vector<SettingsView::StatusReader> reads;
    QObject::connect(&view, &SettingsView::systemStatusRead, [&](SettingsView::StatusReader r) { reads.push_back(r); });
    using R = SettingsView::StatusReader;
    const std::vector<R> round{R::lowBattery, R::fcLock, R::micMute, R::doNotDisturb};

    view.show();
    EXPECT_EQ(reads, round) << "at once on appearing";
    clock.advance(2.9);
    EXPECT_EQ(reads.size(), 4u);
    clock.advance(0.1);
    ASSERT_EQ(reads.size(), 8u);
    EXPECT_EQ(std::vector<R>(reads.begin() + 4, reads.end()), round);
    clock.advance(6.0);
    EXPECT_EQ(reads.size(), 16u);

    view.hide();
    clock.advance(9.0);
    EXPECT_EQ(reads.size(), 16u) << "a hidden view polls nothing";
}

TEST_F(SettingsViewTest, CapsLockIsTakenFromTheKeyboardOnAppearingAndFollowsEitherMonitor)
{
    Platform::SimulatedPlatform::session().setModifierFlags(Platform::EventFlags::alphaShift);
    SettingsView& view = makeView();
    view.show();
    EXPECT_TRUE(view.state().capsLockEnabled()) << "already on when shown";

    // Another application's key: only the global monitor sees it.
    Platform::SimulatedKeyEvents::deliverOtherApplicationFlagsChanged({0});
    EXPECT_FALSE(view.state().capsLockEnabled()) << "kept at once; only the notice waits for a later turn";
    turn();
    EXPECT_FALSE(view.state().capsLockEnabled());

    // A modifier without a Caps Lock change does nothing.
    view.handleFlagsChanged({Platform::EventFlags::shift});
    turn();
    EXPECT_FALSE(view.state().capsLockEnabled());
}

TEST_F(SettingsViewTest, AppearingRemembersTheSpeedAndClosesTheDeleteOverlay)
{
    SettingsView& view = makeView();
    monitor.setMouseSpeed(1.3, false);
    view.state().setShowDeleteProfileAlert(true);
    view.show();
    EXPECT_DOUBLE_EQ(view.state().savedMouseSpeedValue(), 1.3);
    EXPECT_FALSE(view.state().showDeleteProfileAlert());
}

TEST_F(SettingsViewTest, ARevertPendingWhenTheViewDisappearsIsCancelledAndTheNextAppearanceKeepsTheSpeed)
{
    SettingsView& view = makeView();
    view.show();
    monitor.setMouseSpeed(1.6, false);
    view.scheduleMouseSpeedRevertIfNeeded();
    clock.advance(3.0);
    view.hide();
    clock.advance(10.0);
    EXPECT_DOUBLE_EQ(monitor.mouseSpeed(), 1.6);
    view.show();
    EXPECT_DOUBLE_EQ(view.state().savedMouseSpeedValue(), 1.6);
}

TEST_F(SettingsViewTest, ADestroyedViewLeavesNothingInstalled)
{
    const int timersBefore = clock.activeTimerCount();
    {
        SettingsView view(services());
        view.show();
        ASSERT_EQ(keyMonitors.localMonitorCount(), 1);
    }
    EXPECT_EQ(keyMonitors.localMonitorCount(), 0);
    EXPECT_EQ(keyMonitors.globalMonitorCount(), 0);
    EXPECT_EQ(clock.activeTimerCount(), timersBefore);
}

// --- Alerts -----------------------------------------------------------------------------------------

TEST_F(SettingsViewTest, TheThreeAlertsArePresentedWithTheirTextsAndEveryButtonClosesThem)
{
    SettingsView& view = makeView();
    view.show();
    SettingsViewState& state = view.state();

    state.showProfilesTransferResult(QStringLiteral("Exportado"), QStringLiteral("<b>3</b> perfiles"));
    auto waiting = Platform::SimulatedAlerts::waiting();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].alert.title, QStringLiteral("Exportado"));
    EXPECT_EQ(waiting[0].alert.message, QStringLiteral("<b>3</b> perfiles"));
    EXPECT_EQ(waiting[0].parent, &view);
    ASSERT_TRUE(Platform::SimulatedAlerts::answer(QStringLiteral("OK")));
    EXPECT_FALSE(state.showProfilesTransferAlert());

    state.setSelectedLanguage(SettingsView::AppLanguage::spanish);
    state.setShowDoNotDisturbAlert(true);
    waiting = Platform::SimulatedAlerts::waiting();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].alert.title, QStringLiteral("Focus activo"));
    EXPECT_EQ(waiting[0].alert.message, QStringLiteral("Las notificaciones pueden ir solo al Centro de notificaciones y no mostrarse como popup."));
    ASSERT_EQ(waiting[0].alert.buttons.size(), 2u);
    EXPECT_EQ(waiting[0].alert.buttons[0].text, QStringLiteral("Abrir ajustes"));
    EXPECT_EQ(waiting[0].alert.buttons[1].text, QStringLiteral("OK"));
    Platform::Workspace::Simulation::clearRequests();
    ASSERT_TRUE(Platform::SimulatedAlerts::answer(QStringLiteral("Abrir ajustes")));
    EXPECT_FALSE(state.showDoNotDisturbAlert());
    const auto requests = Platform::Workspace::Simulation::requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, QStringLiteral("x-apple.systempreferences:com.apple.Notifications-Settings.extension"));

    state.setShowShareUnavailableAlert(true);
    waiting = Platform::SimulatedAlerts::waiting();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].alert.title, QStringLiteral("Share")) << "the same in both languages";
    EXPECT_EQ(waiting[0].alert.message,
              QStringLiteral("No sharing services are available right now. You can still use Open Website."));
    ASSERT_TRUE(Platform::SimulatedAlerts::answer(QStringLiteral("OK")));
    EXPECT_FALSE(state.showShareUnavailableAlert());
}

// --- Two windows --------------------------------------------------------------------------------------

TEST_F(SettingsViewTest, TwoViewsSeeEachOthersWritesAtOnce)
{
    SettingsView& menuWindow = makeView();
    SettingsView& editor = makeView();
    menuWindow.state().setSelectedLanguage(SettingsView::AppLanguage::spanish);
    EXPECT_EQ(find<SidebarRow>(editor, QStringLiteral("sidebarRow.settings"))->text(), QStringLiteral("Sistema"));
    editor.state().setSelectedTheme(SettingsView::AppTheme::dark);
    EXPECT_FALSE(menuWindow.glassLook().isLight());
    EXPECT_EQ(menuWindow.state().selectedTab(), Tab::settings);
    editor.state().setSelectedTab(Tab::share);
    EXPECT_EQ(menuWindow.state().selectedTab(), Tab::settings) << "the selection is each window's own";
}

} // namespace
