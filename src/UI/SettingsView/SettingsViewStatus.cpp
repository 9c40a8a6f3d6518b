// The window's status readers and its Caps Lock handler. The poll and the flags monitors call
// them; what each reads and announces comes with the Notifications tab.
#include "UI/SettingsView/SettingsView.h"

#include "Platform/Dispatch.h"
#include "UI/FeatureTabs/SystemStatusProbes.h"

std::optional<bool> SettingsView::currentLowBatteryState() const { return m_services.statusProbes.lowBattery(); }

bool SettingsView::currentFCLockState() const { return m_services.statusProbes.fcLock(); }

std::optional<bool> SettingsView::currentMicMuteState() const { return m_services.statusProbes.micMuted(); }

std::optional<bool> SettingsView::currentDoNotDisturbStatus() const { return m_services.statusProbes.doNotDisturb(); }

void SettingsView::refreshLowBatteryStatus() { Q_EMIT systemStatusRead(StatusReader::lowBattery); }

void SettingsView::refreshFCLockStatus() { Q_EMIT systemStatusRead(StatusReader::fcLock); }

void SettingsView::refreshMicMuteStatus() { Q_EMIT systemStatusRead(StatusReader::micMute); }

void SettingsView::refreshDoNotDisturbStatus() { Q_EMIT systemStatusRead(StatusReader::doNotDisturb); }

void SettingsView::handleFlagsChanged(const Platform::FlagsChangedEvent& event)
{
    const bool on = (event.modifierFlags & SettingsVocabulary::capsLockFlag) != 0;
    if (on == m_state->capsLockEnabled())
        return;
    // On a later turn, after the monitor has handed the event on.
    Platform::Dispatch::mainAsync(this, [this, on] { m_state->setCapsLockEnabled(on); });
}
