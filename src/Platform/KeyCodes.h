#pragma once

#include <QtGlobal>

#include <optional>

class QKeyEvent;

// The one table between keys and the program's virtual key codes. Virtual codes are
// positional, in the classic layout (0 the A key, 36 Return, 48 Tab, 49 Space, 51 Backspace,
// 53 Escape, 123 to 126 the arrows), so a stored shortcut names the same key on every desktop.
// A key that layout lacks takes a code it leaves unused, so no stored code changes its key:
// Print, whose place there holds F13, is 108, among the function row's codes.
// Modifier keys follow the program's modifier convention: Ctrl is the command key (55, right
// 54), Super the control key (59, right 62), Alt the option key (58, right 61).
//
// A key event is translated from its native scan code where it has one (an X11 or Wayland key
// code, the evdev code plus 8) and from its Qt key otherwise (offscreen, synthetic events),
// which for letters and symbols assumes the US layout.
namespace Platform::KeyCodes {

// Named virtual key codes the program itself refers to.
inline constexpr quint16 a = 0;
inline constexpr quint16 returnKey = 36;
inline constexpr quint16 tab = 48;
inline constexpr quint16 space = 49;
inline constexpr quint16 backspace = 51;
inline constexpr quint16 escape = 53;
inline constexpr quint16 leftArrow = 123;
inline constexpr quint16 rightArrow = 124;
inline constexpr quint16 downArrow = 125;
inline constexpr quint16 upArrow = 126;

// The virtual code of an evdev key code (linux/input-event-codes.h), none for keys the
// table lacks.
std::optional<quint16> fromEvdev(quint16 evdevCode);
// The evdev key code of a virtual code, none for codes the table lacks.
std::optional<quint16> toEvdev(quint16 virtualKeyCode);
// The virtual code of a Qt key (Qt::Key), none for keys the table lacks.
std::optional<quint16> fromQtKey(int qtKey);
// The virtual code of a key event: from its native scan code when that is in the table,
// else from its Qt key.
std::optional<quint16> fromKeyEvent(const QKeyEvent& event);

} // namespace Platform::KeyCodes
