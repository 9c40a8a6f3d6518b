#include "Platform/DesktopCommands.h"

#include "Platform/Linux/KeyBindingSettings.h"

namespace Platform::DesktopCommands {
namespace {

struct Binding {
    // The schema and key of the desktop's own setting; nullptr where there is none.
    const char* schema;
    const char* key;
    // GNOME's schemas count only in a GNOME session; the input method's wherever it is.
    bool gnomeOnly;
    // The binding most desktops ship, taken when the setting is not read or holds none.
    const char* elsewhere;
};

constexpr const char* kShellKeys = "org.gnome.shell.keybindings";
constexpr const char* kMediaKeys = "org.gnome.settings-daemon.plugins.media-keys";
constexpr const char* kInputMethodEmoji = "org.freedesktop.ibus.panel.emoji";

Binding bindingOf(Command command)
{
    switch (command) {
    // Browsers and file managers go back and forward with Alt and an arrow; Ctrl with an
    // arrow moves the text cursor by a word.
    case Command::back: return {nullptr, nullptr, false, "<Alt>Left"};
    case Command::forward: return {nullptr, nullptr, false, "<Alt>Right"};
    case Command::screenshotArea: return {kShellKeys, "show-screenshot-ui", true, "Print"};
    case Command::screenshotFull: return {kShellKeys, "screenshot", true, "<Shift>Print"};
    case Command::screenshotTool: return {kShellKeys, "screenshot-window", true, "<Alt>Print"};
    // The input method's own default, which is also the emoji picker's key on KDE.
    case Command::emojiPanel: return {kInputMethodEmoji, "hotkey", false, "<Super>period"};
    // GNOME's is Super+L; Xfce, KDE, Cinnamon, MATE and LXQt all lock with Ctrl+Alt+L.
    case Command::lockScreen: return {kMediaKeys, "screensaver", true, "<Control><Alt>l"};
    }
    return {};
}

} // namespace

Keystroke keystroke(Command command)
{
    const Binding binding = bindingOf(command);
    const bool readSetting = binding.schema && (!binding.gnomeOnly || KeyBindingSettings::inGnomeSession());
    const auto found = KeyBindingSettings::keystroke(
        readSetting ? KeyBindingSettings::accelerators(binding.schema, binding.key) : std::nullopt, binding.elsewhere);
    // Every default above translates.
    return found ? Keystroke{found->keyCode, found->flags} : Keystroke{};
}

} // namespace Platform::DesktopCommands
