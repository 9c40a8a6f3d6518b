#pragma once

#include "Platform/Clock.h"
#include "Platform/KeyEventMonitors.h"
#include "UI/SettingsView/SettingsViewServices.h"
#include "UI/SettingsView/SettingsViewState.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace UI {
class GlassLook;
}

class GlassBackdrop;
class SettingsCard;
class SettingsSidebar;

// The settings window: the glass backdrop, the card with the sidebar of tabs and the content
// column (header, the Accessibility banner while it is missing, the scrolling tab body, the
// footer), and the profile overlays above it all. One instance per window: the menu-bar
// window and the Smart Button editor each own theirs, with their own state, timers and
// monitors, over the services they share.
//
// While shown it configures its own window (size limits, the remembered size, kept on its
// screen, and fitted again once the window manager has framed it), watches Caps Lock through its flags monitors, polls the system's status every
// 3.0 s on the program's clock and presents the alerts its state raises. The selected tab's
// page is built when the tab is selected and destroyed when another one is.
class SettingsView : public QWidget {
    Q_OBJECT
public:
    using Tab = SettingsVocabulary::Tab;
    using AppTheme = SettingsVocabulary::AppTheme;
    using AppLanguage = SettingsVocabulary::AppLanguage;
    using ButtonsSubTab = SettingsVocabulary::ButtonsSubTab;

    // The four readers of the status poll, in the order it runs them.
    enum class StatusReader { lowBattery, fcLock, micMute, doNotDisturb };
    Q_ENUM(StatusReader)

    explicit SettingsView(const SettingsViewServices& services, QWidget* parent = nullptr);
    ~SettingsView() override;

    SettingsViewState& state() { return *m_state; }
    const SettingsViewState& state() const { return *m_state; }
    const SettingsViewServices& services() const { return m_services; }
    // The light or dark glass of this window, for the controls of its pages to follow.
    const UI::GlassLook& glassLook() const { return *m_glassLook; }

    // The page of the selected tab.
    QWidget* currentPage() const { return m_page; }

    // The remembered size, at least the minimum: the window opens at it.
    QSize sizeHint() const override;

    // --- Lifecycle (run by showing and hiding the view) ------------------------------------
    void viewDidAppear();
    void viewDidDisappear();
    bool isShown() const { return m_shown; }

    void applyThemeAppearance();
    void requestNotificationPermission();
    void startCapsLockMonitoring();
    void stopCapsLockMonitoring();
    void startStatusPolling();
    void stopStatusPolling();
    void refreshSystemStatuses();
    // Queued, so it runs once the view sits in its window.
    void configureWindowResizing();
    void removeWindowResizeObserver();
    void cancelMouseSpeedRevertTimer() { m_state->cancelMouseSpeedRevertTimer(); }
    void scheduleMouseSpeedRevertIfNeeded() { m_state->scheduleMouseSpeedRevertIfNeeded(); }
    void openNotificationSettings();
    // The application came to the front: the Accessibility state may have changed meanwhile.
    void applicationDidBecomeActive();

    // --- The status readers and the Caps Lock handler ----------------------------------------
    void refreshLowBatteryStatus();
    void refreshFCLockStatus();
    void refreshMicMuteStatus();
    void refreshDoNotDisturbStatus();
    // The machine's readings, afresh at each call.
    std::optional<bool> currentLowBatteryState() const;
    bool currentFCLockState() const;
    std::optional<bool> currentMicMuteState() const;
    std::optional<bool> currentDoNotDisturbStatus() const;
    // A flags-changed event seen by either monitor; never consumes it.
    void handleFlagsChanged(const Platform::FlagsChangedEvent& event);
    // One immediate notice of the window's own.
    void postNotification(const QString& title, const QString& body);

    // What is installed now, for the lifecycle's checks.
    bool hasLocalFlagsMonitor() const { return m_localFlagsMonitor.has_value(); }
    bool hasGlobalFlagsMonitor() const { return m_globalFlagsMonitor.has_value(); }
    bool isStatusPolling() const { return m_statusPollingTimer.isValid(); }
    bool hasWindowResizeObserver() const { return !m_observedWindow.isNull(); }

Q_SIGNALS:
    // Each reader announces that it ran, so the status rows, and tests, can follow the poll.
    void systemStatusRead(SettingsView::StatusReader reader);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // SettingsViewLayout.cpp
    void buildFrame();
    void followGlass(bool light);
    // Floating inside a frameless window, filling a framed one.
    void placeCard();
    // SettingsViewTabs.cpp
    void showSelectedTab();
    void debugModeChanged(bool on);
    // SettingsViewAlerts.cpp
    void connectAlerts();
    void presentProfilesTransferAlert();
    void presentDoNotDisturbAlert();
    void presentShareUnavailableAlert();
    // SettingsViewLifecycle.cpp
    void applyWindowConfiguration();
    void storeWindowSize(const QSize& size);

    SettingsViewServices m_services;
    std::unique_ptr<SettingsViewState> m_state;
    std::unique_ptr<UI::GlassLook> m_glassLook;
    std::unique_ptr<GlassBackdrop> m_backdrop;

    SettingsCard* m_card = nullptr;
    SettingsSidebar* m_sidebar = nullptr;
    QWidget* m_headerSlot = nullptr;
    QWidget* m_bannerSlot = nullptr;
    QScrollArea* m_tabBody = nullptr;
    QVBoxLayout* m_pageLayout = nullptr;
    QWidget* m_footerSlot = nullptr;
    QPointer<QWidget> m_page;

    bool m_shown = false;
    std::optional<Platform::KeyEventMonitors::MonitorToken> m_localFlagsMonitor;
    std::optional<Platform::KeyEventMonitors::MonitorToken> m_globalFlagsMonitor;
    Platform::Timer m_statusPollingTimer;
    QPointer<QWidget> m_observedWindow;
    // The size the configuration last gave the window, which the watcher does not store.
    QSize m_appliedSize;
    // The frame the window was last fitted with, and the room its screen left the content then.
    QSize m_fittedFrameExtra;
    QSize m_room;
};
