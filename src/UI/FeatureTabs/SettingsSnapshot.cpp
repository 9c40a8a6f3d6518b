#include "UI/FeatureTabs/SettingsSnapshot.h"

#include "Core/Background/LaunchAtLoginManager.h"
#include "Core/EventTap/EventMonitor.h"
#include "Core/Settings/Settings.h"
#include "Core/Settings/SnapshotFields.h"
#include "UI/SettingsView/SettingsViewState.h"

AppSettingsSnapshot buildSettingsSnapshot(const SettingsViewState& state)
{
    const SettingsViewServices& services = state.services();
    AppSettingsSnapshot snapshot;
    SnapshotFields::readStoredFields(services.settings, snapshot);
    const EventMonitor& monitor = services.monitor;
    snapshot.scrollSpeedVertical = monitor.scrollSpeedVertical();
    snapshot.horizontalScrollEnabled = monitor.horizontalScrollEnabled();
    snapshot.scrollSpeedHorizontal = monitor.scrollSpeedHorizontal();
    snapshot.swapScrollDirection = monitor.swapScrollDirection();
    snapshot.mouseSpeed = monitor.mouseSpeed();
    snapshot.advancedMouseSpeedEnabled = monitor.advancedMouseSpeedEnabled();
    snapshot.mouseAcceleration = monitor.mouseAcceleration();
    snapshot.debugMode = monitor.debugMode();
    // As last read: the login item is not asked again for an export.
    snapshot.launchAtLoginEnabled = services.loginManager.isEnabled();
    return snapshot;
}

void applySettingsSnapshot(SettingsViewState& state, const AppSettingsSnapshot& snapshot)
{
    const SettingsViewServices& services = state.services();
    // Fifteen settings, one durable write.
    const Settings::Batch oneWrite(services.settings);
    // The theme and language go in as the raw texts they are; both windows follow the writes.
    SnapshotFields::writeStoredFields(services.settings, snapshot);

    EventMonitor& monitor = services.monitor;
    monitor.setScrollSpeedVertical(snapshot.scrollSpeedVertical, true);
    monitor.setHorizontalScrollEnabled(snapshot.horizontalScrollEnabled, true);
    monitor.setScrollSpeedHorizontal(snapshot.scrollSpeedHorizontal, true);
    monitor.setSwapScrollDirection(snapshot.swapScrollDirection, true);
    monitor.setMouseSpeed(snapshot.mouseSpeed, true);
    monitor.setAdvancedMouseSpeedEnabled(snapshot.advancedMouseSpeedEnabled, true);
    monitor.setMouseAcceleration(snapshot.mouseAcceleration, true);
    monitor.setDebugMode(snapshot.debugMode);

    // The imported speed, as clamped, counts as saved: no revert takes it back.
    state.setSavedMouseSpeedValue(monitor.mouseSpeed());
    state.cancelMouseSpeedRevertTimer();

    LaunchAtLoginManager& login = services.loginManager;
    login.refresh();
    if (login.isEnabled() != snapshot.launchAtLoginEnabled)
        login.toggle();
}
