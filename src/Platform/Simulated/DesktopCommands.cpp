#include "Platform/DesktopCommands.h"

#include "Platform/InputEvent.h"
#include "Platform/KeyCodes.h"

namespace Platform::DesktopCommands {
namespace {

// The Mac's own keys for these commands: the screenshots are command + Shift with a digit,
// the emoji picker and the lock command + control with Space and Q.
constexpr quint16 kDigit3 = 20;
constexpr quint16 kDigit4 = 21;
constexpr quint16 kDigit5 = 23;
constexpr quint16 kQ = 12;

constexpr quint64 kCommandNumericPad = EventFlags::command | EventFlags::numericPad;
constexpr quint64 kCommandShift = EventFlags::command | EventFlags::shift;
constexpr quint64 kCommandControl = EventFlags::command | EventFlags::control;

} // namespace

Keystroke keystroke(Command command)
{
    switch (command) {
    case Command::back: return {KeyCodes::leftArrow, kCommandNumericPad};
    case Command::forward: return {KeyCodes::rightArrow, kCommandNumericPad};
    case Command::screenshotArea: return {kDigit4, kCommandShift};
    case Command::screenshotFull: return {kDigit3, kCommandShift};
    case Command::screenshotTool: return {kDigit5, kCommandShift};
    case Command::emojiPanel: return {KeyCodes::space, kCommandControl};
    case Command::lockScreen: return {kQ, kCommandControl};
    }
    return {};
}

} // namespace Platform::DesktopCommands
