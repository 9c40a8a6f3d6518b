#pragma once

#include "Platform/Linux/KeyAccelerators.h"

#include <QStringList>

#include <optional>

// The desktop's key bindings where its settings keep them, GIO's settings, read afresh at each
// call (they are small and local). Any thread.
namespace Platform::KeyBindingSettings {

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

} // namespace Platform::KeyBindingSettings
