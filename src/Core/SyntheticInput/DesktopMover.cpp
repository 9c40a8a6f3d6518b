#include "Core/SyntheticInput/DesktopMover.h"

#include "Core/SyntheticInput/SyntheticInput.h"
#include "Core/SyntheticInput/SystemHotKeys.h"
#include "Platform/Dispatch.h"
#include "Platform/InputEvent.h"
#include "Platform/ScriptRunner.h"
#include "Utilities/Logger.h"

namespace DesktopMover {
namespace {

using namespace Platform::EventFlags;
constexpr quint64 controlNumericPad = control | numericPad;
constexpr quint64 controlOptionNumericPad = control | option | numericPad;

// The fixed script that makes System Events type control + the key. Built from the integer
// alone, so nothing from outside can change what it does.
QString desktopMoveScript(int keyCode)
{
    return QStringLiteral("tell application \"System Events\"\n    key code ") + QString::number(keyCode)
        + QStringLiteral(" using control down\nend tell");
}

// True when the script ran without error.
bool triggerDesktopMoveViaAppleScript(int keyCode)
{
    const auto result = Platform::ScriptRunner::run(desktopMoveScript(keyCode));
    switch (result.outcome) {
    case Platform::ScriptRunner::Result::Outcome::notCompiled:
        return false;
    case Platform::ScriptRunner::Result::Outcome::failed:
        AppLogger.warning(QStringLiteral("AppleScript mover escritorio falló: ") + result.errorDescription);
        return false;
    case Platform::ScriptRunner::Result::Outcome::succeeded:
        return true;
    }
    return false;
}

void moveDesktop(int keyCode)
{
    const auto hotKey = keyCode == SyntheticInput::KeyCodes::leftArrow ? SystemHotKeys::firstUsable({79, 80})
                                                                       : SystemHotKeys::firstUsable({81, 82});
    if (hotKey) {
        SyntheticInput::simulateKey(hotKey->keyCode, hotKey->flags);
        return;
    }

    // The two keystrokes are queued and may interleave with the worker's own sequences.
    const auto key = static_cast<quint16>(keyCode);
    SyntheticInput::simulateKey(key, controlNumericPad);
    SyntheticInput::simulateSessionShortcut(key, controlNumericPad);
    SyntheticInput::simulateKey(key, controlOptionNumericPad);
    SyntheticInput::simulateSessionShortcut(key, controlOptionNumericPad);
    SyntheticInput::simulateDesktopSwitch(key);
    Platform::Sleeper::sleep(0.090);
    if (triggerDesktopMoveViaAppleScript(keyCode))
        return;
    SyntheticInput::simulateMissionControlSelection(key);
}

} // namespace

void triggerMoveDesktop(int keyCode)
{
    AppLogger.debug(QStringLiteral("Intentando mover escritorio keyCode=") + QString::number(keyCode));
    Platform::Dispatch::globalAsync([keyCode] { moveDesktop(keyCode); });
}

} // namespace DesktopMover
