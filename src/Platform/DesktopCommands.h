#pragma once

#include <QtGlobal>

// The keystrokes by which the desktop and its applications do a few common commands, which
// differ from one desktop to the next: going back and forward, the three screenshots, the
// emoji picker and locking the screen. The answer is read afresh at each call, from the
// desktop's own settings where it keeps them: a key the user rebinds is honoured at the next
// press. The desktop's half reads GNOME's bindings in a GNOME session and the input method's
// emoji key where it is installed, and takes the common defaults elsewhere; the simulated
// half answers the Mac's fixed keystrokes. Any thread.
namespace Platform::DesktopCommands {

enum class Command { back, forward, screenshotArea, screenshotFull, screenshotTool, emojiPanel, lockScreen };

struct Keystroke {
    quint16 keyCode = 0;
    // The event flags that press its modifiers, in the program's convention (KeyCodes.h).
    quint64 flags = 0;

    bool operator==(const Keystroke& other) const = default;
};

Keystroke keystroke(Command command);

} // namespace Platform::DesktopCommands
