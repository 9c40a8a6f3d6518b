#pragma once

#include "Platform/Linux/KeyAccelerators.h"

#include <QStringList>

#include <optional>

// The desktop's key bindings where its settings keep them, GIO's settings, read afresh at each
// call (they are small and local). Any thread.
namespace Platform::KeyBindingSettings {

// GNOME's key of its application grid: the Launchpad gesture replays it, and the workspace
// opens the applications with it.
inline constexpr const char* shellKeys = "org.gnome.shell.keybindings";
inline constexpr const char* applicationViewKey = "toggle-application-view";

// Whether XDG_CURRENT_DESKTOP names GNOME among its desktops. Other desktops install GNOME's
// schemas too (GTK programs bring them), with GNOME's values that their own window manager
// does not follow, so GNOME's bindings count only in a GNOME session.
bool inGnomeSession();

// The accelerators stored under the key, or none when the schema is not installed, lacks the
// key, or keeps something other than a list of texts there.
std::optional<QStringList> accelerators(const char* schemaId, const char* keyName);

// The keystroke of the first accelerator that translates; when none does (no setting, an
// empty list, "disabled"), that of `elsewhere`, the binding most desktops ship (nullptr: none).
std::optional<KeyAccelerators::Keystroke> keystroke(const std::optional<QStringList>& accelerators, const char* elsewhere);

// The keystroke the session binds to a GNOME setting: the setting's in a GNOME session, else
// (or when it holds none that translates) that of `elsewhere`.
std::optional<KeyAccelerators::Keystroke> sessionKeystroke(const char* schemaId, const char* keyName, const char* elsewhere);

} // namespace Platform::KeyBindingSettings
