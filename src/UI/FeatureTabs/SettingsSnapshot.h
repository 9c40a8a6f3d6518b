#pragma once

#include "Core/Profiles/BackupPackage.h"

class SettingsViewState;

// The application settings a backup carries, collected from and given back to one settings
// view: its stored settings, the event monitor's live values and the login item.

// The values in force now, a scroll or pointer change not yet saved in the footer included.
// No side effect.
AppSettingsSnapshot buildSettingsSnapshot(const SettingsViewState& state);

// Writes the stored settings as they are, sets the seven scroll and pointer settings through
// the monitor's setters (clamped and stored), the debug mode (never stored), takes the new
// pointer speed as this view's saved one and drops its pending revert, and toggles the login
// item once when the refreshed state differs from the snapshot's. Cannot fail.
void applySettingsSnapshot(SettingsViewState& state, const AppSettingsSnapshot& snapshot);
