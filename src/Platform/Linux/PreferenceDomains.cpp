#include "Platform/PreferenceDomains.h"

#include "Platform/Linux/KeyBindingSettings.h"

#include <QVariantList>

#include <array>

namespace Platform::PreferenceDomains {
namespace {

using KeyAccelerators::Keystroke;

// The one domain answered here: the hot keys the button mapper replays for the window
// system's gestures, keyed by the ids it looks them up with.
const QString kHotKeysDomain = QStringLiteral("com.apple.symbolichotkeys");
const QString kHotKeysKey = QStringLiteral("AppleSymbolicHotKeys");

constexpr const char* kWindowManagerKeys = "org.gnome.desktop.wm.keybindings";
using KeyBindingSettings::shellKeys;

struct Binding {
    int id;
    const char* schema;
    const char* key;
    // Where GNOME's setting is not read: the binding most desktops ship, if they share one.
    const char* elsewhere;
};

// Only the first id of each gesture: the mapper tries the others only when it is missing.
// The lone Super key opens the overview or the launcher on most desktops; the application
// grid has no common key, so its gesture takes its own fallback there.
constexpr std::array kBindings{
    Binding{79, kWindowManagerKeys, "switch-to-workspace-left", "<Control><Alt>Left"},
    Binding{81, kWindowManagerKeys, "switch-to-workspace-right", "<Control><Alt>Right"},
    Binding{36, kWindowManagerKeys, "show-desktop", "<Super>d"},
    Binding{32, shellKeys, "toggle-overview", "Super_L"},
    Binding{160, shellKeys, KeyBindingSettings::applicationViewKey, nullptr},
};

// The character code of an entry is never read; the system writes this for keys without one.
constexpr int kNoCharacter = 65535;

QVariantMap hotKeyEntry(const Keystroke& keystroke)
{
    const QVariantList parameters{kNoCharacter, int(keystroke.keyCode), qlonglong(keystroke.flags)};
    return {{QStringLiteral("enabled"), true}, {QStringLiteral("value"), QVariantMap{{QStringLiteral("parameters"), parameters}}}};
}

} // namespace

std::optional<QVariantMap> persistentDomain(const QString& name)
{
    if (name != kHotKeysDomain)
        return std::nullopt;
    QVariantMap hotKeys;
    for (const Binding& binding : kBindings) {
        // A gesture the desktop leaves unbound (an empty list, "disabled") takes the common
        // default: the fallbacks behind a missing hot key are another desktop's keys, and
        // here F11 makes a window full screen and Super with an arrow tiles it.
        const std::optional<Keystroke> keystroke =
            KeyBindingSettings::sessionKeystroke(binding.schema, binding.key, binding.elsewhere);
        if (keystroke)
            hotKeys.insert(QString::number(binding.id), hotKeyEntry(*keystroke));
    }
    return QVariantMap{{kHotKeysKey, hotKeys}};
}

} // namespace Platform::PreferenceDomains
