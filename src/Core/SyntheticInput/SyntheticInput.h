#pragma once

#include "Platform/EventPosting.h"
#include "Platform/InputEvent.h"

#include <QtGlobal>

#include <chrono>

// The synthetic keystrokes, clicks and media keys the button mapper posts. The queued work
// items hold only their key code, flags and event source; the keys a sequence holds down are
// known process-wide (KeyPresses.h), so that quitting can release them. A sequence whose
// events cannot all be made leaves no key down.
namespace SyntheticInput {

namespace KeyCodes {
inline constexpr quint16 z = 6;
inline constexpr quint16 x = 7;
inline constexpr quint16 c = 8;
inline constexpr quint16 v = 9;
inline constexpr quint16 returnKey = 36;
inline constexpr quint16 n = 45;
inline constexpr quint16 rightCommand = 54;
inline constexpr quint16 leftCommand = 55;
inline constexpr quint16 leftShift = 56;
inline constexpr quint16 leftOption = 58;
inline constexpr quint16 leftControl = 59;
inline constexpr quint16 rightShift = 60;
inline constexpr quint16 rightOption = 61;
inline constexpr quint16 rightControl = 62;
inline constexpr quint16 function = 63;
inline constexpr quint16 f3 = 99;
inline constexpr quint16 f11 = 103;
inline constexpr quint16 f10 = 109;
inline constexpr quint16 f12 = 111;
inline constexpr quint16 leftArrow = 123;
inline constexpr quint16 rightArrow = 124;
inline constexpr quint16 downArrow = 125;
inline constexpr quint16 upArrow = 126;
} // namespace KeyCodes

// The system's auxiliary-key codes.
namespace MediaKeys {
inline constexpr qint32 soundUp = 0;
inline constexpr qint32 soundDown = 1;
inline constexpr qint32 mute = 7;
inline constexpr qint32 playPause = 16;
} // namespace MediaKeys

bool isArrowKey(quint16 keyCode);

// Queues one keystroke on the user-interactive pool and returns at once. The worker presses
// the left and right key of every modifier in the flags, the key, then releases the modifiers
// in reverse, pacing the events with short pauses. Arrow keys always carry the numeric-pad bit.
// Any thread.
void simulateKey(quint16 keyCode, quint64 flags);

// One keystroke with the modifiers only in its flags: the key down, `pause` seconds, the key
// up, both from a source of `state` at `location`; nothing unless both can be made. Blocks the
// calling thread for the pause. Any thread.
void postKeystroke(Platform::EventSourceState state, Platform::EventTapLocation location, quint16 keyCode,
                   quint64 flags, double pause);

// postKeystroke at the session level with a 9 ms pause; the desktop-move worker uses it.
void simulateSessionShortcut(quint16 keyCode, quint64 flags);

// Control + key at the HID, session and annotated-session levels in turn, paced. An event that
// cannot be made ends the switch, with control released if it is down. Blocks the calling
// thread.
void simulateDesktopSwitch(quint16 keyCode);

// Opens Mission Control by F3 and walks one desktop with the arrow key and Return. Blocks.
void simulateMissionControlSelection(quint16 arrowKey);

// For the quit path, main thread: waits up to `bound` for the keystroke workers to finish the
// sequences in flight, then releases every key a sequence still holds down. No key goes down
// after it.
void finishBeforeQuit(std::chrono::milliseconds bound);

// One click at the pointer, posted down then up at the session level. Main thread.
void simulateMouseClick(Platform::MouseButton button);

// The press and the release of a media key at the session level. Main thread.
void sendMediaKey(qint32 keyType);

} // namespace SyntheticInput
