#pragma once

#include <QString>

class SettingsView;
class SettingsViewState;

// The Export tab's two actions: each asks for a file through the view's picker, runs the
// store's export or import, and ends in the view's transfer alert. A cancelled picker ends
// them silently. They run in the view whose tab the user works in; the picker hangs on the
// view itself, so switching tabs meanwhile loses nothing.

// Proposes "quillmarsh_export_<active profile>.json" and writes every profile with the
// settings in force now.
void exportActiveProfileBackup(SettingsView& view);
// A full backup replaces every profile and then applies the settings it carries; a plain
// profile file adds its profiles.
void importProfilesBackup(SettingsView& view);

// What each action does with the chosen file.
void exportBackupTo(SettingsViewState& state, const QString& filePath);
void importBackupFrom(SettingsViewState& state, const QString& filePath);
