#include "Core/SyntheticInput/SyntheticInput.h"

#include "Core/SyntheticInput/KeyPresses.h"

#include "Platform/Dispatch.h"
#include "Platform/EventPosting.h"
#include "Platform/EventSource.h"
#include "Platform/Screens.h"
#include "Utilities/Logger.h"

#include <array>
#include <chrono>

namespace SyntheticInput {
namespace {

using namespace Platform;

constexpr double modifierPause = 0.0025;
constexpr double keyPause = 0.009;

struct ModifierKeys {
    quint64 flag;
    std::array<quint16, 2> keyCodes;
    int keyCount;

    auto begin() const { return keyCodes.begin(); }
    auto end() const { return keyCodes.begin() + keyCount; }
};

// The order modifiers go down in; they come up in reverse. Both the left and the right key
// of each modifier are pressed.
constexpr ModifierKeys modifierTable[] = {
    {EventFlags::control, {KeyCodes::leftControl, KeyCodes::rightControl}, 2},
    {EventFlags::option, {KeyCodes::leftOption, KeyCodes::rightOption}, 2},
    {EventFlags::shift, {KeyCodes::leftShift, KeyCodes::rightShift}, 2},
    {EventFlags::command, {KeyCodes::leftCommand, KeyCodes::rightCommand}, 2},
    {EventFlags::secondaryFn, {KeyCodes::function, 0}, 1},
};

// A shortcut goes out whole or is taken back: a press that cannot be made ends it, and the
// keys already down come up again, newest first. The key itself is skipped when it cannot be
// made, its modifiers still going down and up.
void postKeySequence(const EventSource& source, quint16 keyCode, quint64 flags)
{
    KeyPresses keys(source, EventTapLocation::hid);
    for (const ModifierKeys& modifier : modifierTable) {
        if ((flags & modifier.flag) == 0)
            continue;
        for (quint16 code : modifier) {
            if (!keys.press(code, flags, 0)) {
                keys.releaseAll(modifierPause);
                return;
            }
            Sleeper::sleep(modifierPause);
        }
    }
    keys.tap(keyCode, flags, keyPause);
    keys.releaseAll(modifierPause);
}

double systemUptime()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void postMediaKeyEvent(qint32 keyType, quint64 phaseFlags)
{
    const qint64 data1 = static_cast<qint64>(keyType) * 65536 + static_cast<qint64>(phaseFlags);
    if (auto event = InputEvent::createSystemDefinedEvent(QPointF(0, 0), phaseFlags, systemUptime(), 0, 8, data1, -1))
        EventPosting::post(EventTapLocation::session, *event);
}

} // namespace

bool isArrowKey(quint16 keyCode) { return keyCode >= KeyCodes::leftArrow && keyCode <= KeyCodes::upArrow; }

void simulateKey(quint16 keyCode, quint64 flags)
{
    const EventSource source(EventSourceState::hidSystem);
    if (isArrowKey(keyCode))
        flags |= EventFlags::numericPad;
    // Captured widest first, the item is two words and fits inside the work function itself,
    // so queueing it takes no heap block of its own.
    auto work = [flags, keyCode, source] { postKeySequence(source, keyCode, flags); };
    static_assert(sizeof(work) <= 2 * sizeof(void*));
    Dispatch::globalAsync(std::move(work));
}

void postKeystroke(EventSourceState state, EventTapLocation location, quint16 keyCode, quint64 flags, double pause)
{
    const EventSource source(state);
    KeyPresses keys(source, location);
    keys.tap(keyCode, flags, pause);
}

void simulateSessionShortcut(quint16 keyCode, quint64 flags)
{
    postKeystroke(EventSourceState::combinedSession, EventTapLocation::session, keyCode, flags, keyPause);
}

void simulateDesktopSwitch(quint16 keyCode)
{
    constexpr quint64 controlNumericPad = EventFlags::control | EventFlags::numericPad;
    const EventSource source(EventSourceState::hidSystem);
    for (EventTapLocation location : {EventTapLocation::hid, EventTapLocation::session, EventTapLocation::annotatedSession}) {
        KeyPresses keys(source, location);
        if (!keys.press(KeyCodes::leftControl, EventFlags::control, 0))
            return;
        Sleeper::sleep(0.004);
        if (!keys.tap(keyCode, controlNumericPad, 0.012))
            return; // control comes up as `keys` goes
        keys.releaseNewest(0.004);
        Sleeper::sleep(0.006);
    }
}

void simulateMissionControlSelection(quint16 arrowKey)
{
    simulateSessionShortcut(KeyCodes::f3, 0);
    Sleeper::sleep(0.110);
    simulateSessionShortcut(arrowKey, EventFlags::numericPad);
    Sleeper::sleep(0.040);
    simulateSessionShortcut(KeyCodes::returnKey, 0);
}

void finishBeforeQuit(std::chrono::milliseconds bound)
{
    if (!Dispatch::waitForGlobalQueue(bound))
        AppLogger.warning(QStringLiteral("Las pulsaciones sintéticas en curso no terminaron a tiempo al salir"));
    if (const int released = releaseHeldKeys())
        AppLogger.warning(QStringLiteral("Al salir se sueltan %1 teclas que seguían pulsadas").arg(released));
}

void simulateMouseClick(MouseButton button)
{
    // The pointer comes in windowing coordinates (origin bottom left); events have theirs at
    // the top left of the main screen.
    const QPointF location = Screens::toEventCoordinates(Screens::pointerLocation());

    EventType downType = EventType::otherMouseDown;
    EventType upType = EventType::otherMouseUp;
    if (button == MouseButton::left) {
        downType = EventType::leftMouseDown;
        upType = EventType::leftMouseUp;
    } else if (button == MouseButton::right) {
        downType = EventType::rightMouseDown;
        upType = EventType::rightMouseUp;
    }
    if (auto down = InputEvent::createMouseEvent(nullptr, downType, location, button))
        EventPosting::post(EventTapLocation::session, *down);
    if (auto up = InputEvent::createMouseEvent(nullptr, upType, location, button))
        EventPosting::post(EventTapLocation::session, *up);
}

void sendMediaKey(qint32 keyType)
{
    postMediaKeyEvent(keyType, 0xA00);
    postMediaKeyEvent(keyType, 0xB00);
}

} // namespace SyntheticInput
