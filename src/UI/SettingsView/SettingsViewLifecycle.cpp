// What a shown view does beyond drawing: on appearing it refreshes the permission, applies the
// theme, asks for notifications, installs its flags monitors, starts its status poll,
// remembers the pointer speed and configures its window; on disappearing it removes exactly
// what it installed.
#include "UI/SettingsView/SettingsView.h"

#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "Platform/Appearance.h"
#include "Platform/Dispatch.h"
#include "Platform/Notifications.h"
#include "Platform/Workspace.h"
#include "UI/WindowPlacement.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QUrl>

namespace {

Platform::ApplicationLook lookFor(SettingsVocabulary::AppTheme theme)
{
    switch (theme) {
    case SettingsVocabulary::AppTheme::light:
        return Platform::ApplicationLook::light;
    case SettingsVocabulary::AppTheme::dark:
        return Platform::ApplicationLook::dark;
    case SettingsVocabulary::AppTheme::system:
        break;
    }
    return Platform::ApplicationLook::system;
}

} // namespace

void SettingsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window it sits in is known by now.
    placeCard();
    // A window coming back from the task bar is not a new appearance.
    if (!event->spontaneous())
        viewDidAppear();
}

void SettingsView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        viewDidDisappear();
}

void SettingsView::viewDidAppear()
{
    m_shown = true;
    m_services.permissions.refresh();
    applyThemeAppearance();
    requestNotificationPermission();
    startCapsLockMonitoring();
    startStatusPolling();
    // The speed in effect now is the one an unsaved change returns to.
    m_state->setSavedMouseSpeedValue(m_services.monitor.mouseSpeed());
    configureWindowResizing();
    m_state->setShowDeleteProfileAlert(false);
}

void SettingsView::viewDidDisappear()
{
    m_shown = false;
    stopCapsLockMonitoring();
    stopStatusPolling();
    cancelMouseSpeedRevertTimer();
    removeWindowResizeObserver();
}

void SettingsView::applyThemeAppearance()
{
    m_services.appearance.setApplicationLook(lookFor(m_state->selectedTheme()));
}

void SettingsView::requestNotificationPermission()
{
    m_services.notificationCenter.requestAuthorization(
        Platform::AuthorizationOption::alert | Platform::AuthorizationOption::sound, [](bool) {});
}

void SettingsView::startCapsLockMonitoring()
{
    if (m_localFlagsMonitor || m_globalFlagsMonitor)
        return;
    Platform::KeyEventMonitors& monitors = m_services.keyMonitors;
    m_state->setCapsLockEnabled((monitors.currentModifierFlags() & SettingsVocabulary::capsLockFlag) != 0);
    m_localFlagsMonitor = monitors.addLocalFlagsChangedMonitor(
        [this](const Platform::FlagsChangedEvent& event) { handleFlagsChanged(event); });
    // None where the desktop offers no global monitors.
    m_globalFlagsMonitor = monitors.addGlobalFlagsChangedMonitor(
        [this](const Platform::FlagsChangedEvent& event) { handleFlagsChanged(event); });
}

void SettingsView::stopCapsLockMonitoring()
{
    for (std::optional<Platform::KeyEventMonitors::MonitorToken>* token : {&m_localFlagsMonitor, &m_globalFlagsMonitor}) {
        if (*token) {
            m_services.keyMonitors.removeMonitor(**token);
            token->reset();
        }
    }
}

void SettingsView::startStatusPolling()
{
    if (m_statusPollingTimer.isValid())
        return;
    refreshSystemStatuses();
    m_statusPollingTimer = m_services.clock.schedule(SettingsVocabulary::statusPollPeriod, true,
                                                     [this] { refreshSystemStatuses(); });
}

void SettingsView::stopStatusPolling() { m_statusPollingTimer.invalidate(); }

void SettingsView::refreshSystemStatuses()
{
    refreshLowBatteryStatus();
    refreshFCLockStatus();
    refreshMicMuteStatus();
    refreshDoNotDisturbStatus();
}

void SettingsView::openNotificationSettings()
{
    const QUrl url(SettingsVocabulary::notificationsSettingsAddress.toString());
    if (url.isValid())
        Platform::Workspace::openURL(url);
}

void SettingsView::applicationDidBecomeActive() { m_services.permissions.refresh(); }

// --- The window ------------------------------------------------------------------------

void SettingsView::configureWindowResizing()
{
    Platform::Dispatch::mainAsync(this, [this] { applyWindowConfiguration(); });
}

void SettingsView::applyWindowConfiguration()
{
    // This view's own window, whichever window that is: never another one that happens to be
    // active, such as the other settings window.
    QWidget* hosting = window();
    if (!hosting->isVisible())
        return;
    QScreen* screen = hosting->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), hosting->size());
    // Until the window manager has framed the window this is nothing; the watcher fits the
    // window again once the frame is known.
    const QSize frameExtra = hosting->frameGeometry().size() - hosting->size();
    m_fittedFrameExtra = frameExtra;
    m_room = available.size() - frameExtra;

    const WindowPlacement::Fit fit = WindowPlacement::fit(
        QSizeF(m_state->savedWindowWidth(), m_state->savedWindowHeight()),
        QSize(SettingsVocabulary::minimumWindowWidth, SettingsVocabulary::minimumWindowHeight), m_room);
    // Resizable, down to a minimum the screen can hold.
    hosting->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setMinimumSize(fit.minimum);
    hosting->setMinimumSize(fit.minimum);
    // Qt keeps no frames by name; the name stays on the window for whoever restores frames.
    if (hosting->property("frameAutosaveName").toString() != SettingsVocabulary::windowAutosaveName)
        hosting->setProperty("frameAutosaveName", SettingsVocabulary::windowAutosaveName.toString());
    m_appliedSize = fit.size;
    hosting->resize(fit.size);
    const QPoint inside = WindowPlacement::keepInside(QRect(hosting->frameGeometry().topLeft(), fit.size + frameExtra),
                                                      available);
    if (inside != hosting->frameGeometry().topLeft())
        hosting->move(inside);

    if (!m_observedWindow) {
        hosting->installEventFilter(this);
        m_observedWindow = hosting;
    }
}

void SettingsView::removeWindowResizeObserver()
{
    if (m_observedWindow)
        m_observedWindow->removeEventFilter(this);
    m_observedWindow = nullptr;
}

bool SettingsView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_observedWindow) {
        switch (event->type()) {
        case QEvent::Resize:
            storeWindowSize(static_cast<QResizeEvent*>(event)->size());
            break;
        case QEvent::Move:
        case QEvent::Paint:
            // The window manager frames a window after it is shown; with its frame the window
            // may no longer fit, and the footer would be cut off. A maximised window is the
            // window manager's to size. Queued: no resizing in the middle of a paint.
            if (!(m_observedWindow->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
                && m_observedWindow->frameGeometry().size() - m_observedWindow->size() != m_fittedFrameExtra)
                configureWindowResizing();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsView::storeWindowSize(const QSize& size)
{
    // The size given to fit a small screen is not the user's choice: a larger screen later
    // gets the remembered size back.
    if (!m_appliedSize.isEmpty() && size == m_appliedSize)
        return;
    m_appliedSize = QSize();
    // The same measure the configuration restores: the window's content size.
    if (const std::optional<int> width = WindowPlacement::rememberedLength(size.width(), m_state->savedWindowWidth(), m_room.width()))
        m_state->setSavedWindowWidth(*width);
    if (const std::optional<int> height = WindowPlacement::rememberedLength(size.height(), m_state->savedWindowHeight(), m_room.height()))
        m_state->setSavedWindowHeight(*height);
}
