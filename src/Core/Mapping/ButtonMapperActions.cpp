#include "Core/Mapping/ButtonMapper.h"

#include "Platform/InputEvent.h"
#include "Core/SyntheticInput/DesktopMover.h"
#include "Core/SmartButton/SmartButtonController.h"
#include "Core/SyntheticInput/SyntheticInput.h"
#include "Core/SyntheticInput/SystemHotKeys.h"
#include "Platform/DesktopCommands.h"
#include "Platform/Dispatch.h"
#include "Platform/SessionLock.h"
#include "Platform/Workspace.h"
#include "Utilities/Logger.h"

#include <QDir>
#include <QUrl>

namespace {

using namespace SyntheticInput;
using Platform::MouseButton;
using Platform::DesktopCommands::Command;

using namespace Platform::EventFlags;

// The desktop's keystroke for the command, as it is bound at this press.
void simulateCommand(Command which)
{
    const Platform::DesktopCommands::Keystroke keystroke = Platform::DesktopCommands::keystroke(which);
    simulateKey(keystroke.keyCode, keystroke.flags);
}

// The last component of a path, as a file URL names it ("Safari.app" for "/Applications/Safari.app/").
QString lastPathComponent(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 || path.size() == 1 ? path : path.mid(slash + 1);
}

} // namespace

void ButtonMapper::performAction(ButtonAction action, const ButtonMapping& mapping, FunctionSlot slot)
{
    switch (action) {
    case ButtonAction::none: return;
    case ButtonAction::back: simulateCommand(Command::back); return;
    case ButtonAction::forward: simulateCommand(Command::forward); return;
    case ButtonAction::missionControl: triggerMissionControl(); return;
    case ButtonAction::appExpose: triggerAppExpose(); return;
    case ButtonAction::launchpad: triggerLaunchpad(); return;
    case ButtonAction::openFolder: openFolder(mapping.folderPath); return;
    case ButtonAction::showDesktop: triggerShowDesktop(); return;
    case ButtonAction::moveDesktopLeft: triggerMoveDesktopLeft(); return;
    case ButtonAction::moveDesktopRight: triggerMoveDesktopRight(); return;
    case ButtonAction::copy: simulateKey(KeyCodes::c, command); return;
    case ButtonAction::paste: simulateKey(KeyCodes::v, command); return;
    case ButtonAction::cut: simulateKey(KeyCodes::x, command); return;
    case ButtonAction::undo: simulateKey(KeyCodes::z, command); return;
    case ButtonAction::screenshotArea: simulateCommand(Command::screenshotArea); return;
    case ButtonAction::screenshotFull: simulateCommand(Command::screenshotFull); return;
    case ButtonAction::volumeUp: sendMediaKey(MediaKeys::soundUp); return;
    case ButtonAction::volumeDown: sendMediaKey(MediaKeys::soundDown); return;
    case ButtonAction::mute: sendMediaKey(MediaKeys::mute); return;
    case ButtonAction::playPause: sendMediaKey(MediaKeys::playPause); return;
    case ButtonAction::openExplorer: openFinder(); return;
    case ButtonAction::newNote: createNewNote(); return;
    case ButtonAction::emojiPanel: simulateCommand(Command::emojiPanel); return;
    case ButtonAction::dictation: triggerDictation(mapping.dictationShortcut); return;
    case ButtonAction::exploreAI: openExploreAI(); return;
    case ButtonAction::screenshotTool: simulateCommand(Command::screenshotTool); return;
    case ButtonAction::lockWorkstation: lockWorkstation(); return;
    case ButtonAction::smartButton: showSmartButton(); return;
    case ButtonAction::leftClick: simulateMouseClick(MouseButton::left); return;
    case ButtonAction::rightClick: simulateMouseClick(MouseButton::right); return;
    case ButtonAction::middleClick: simulateMouseClick(MouseButton::center); return;
    case ButtonAction::customShortcut: {
        const CustomShortcut& shortcut = FunctionSlots::shortcut(mapping, slot);
        if (!shortcut.isEmpty())
            simulateKey(shortcut.keyCode, shortcut.cgModifiers());
        return;
    }
    case ButtonAction::launchApp: launchApp(mapping.appPath); return;
    }
}

void ButtonMapper::showSmartButton()
{
    // After the event callback has returned, with the profile active at that moment.
    Platform::Dispatch::mainAsync([weakSelf = weak_from_this()] {
        const std::shared_ptr<ButtonMapper> self = weakSelf.lock();
        if (!self || !self->m_smartButtonController)
            return;
        self->m_smartButtonController->show(self->m_profile().smartButton);
    });
}

void ButtonMapper::lockWorkstation()
{
    // The keystroke only when the session manager cannot lock, which it may tell only after
    // the event callback has returned.
    Platform::SessionLock::lock([] { simulateCommand(Command::lockScreen); });
}

void ButtonMapper::createNewNote()
{
    openApp(QStringLiteral("com.apple.Notes"));
    // Sent whether or not the application is in front by then; the item keeps the mapper until
    // it has run.
    Platform::Dispatch::globalAsyncAfter(0.25, [self = shared_from_this()] {
        simulateKey(KeyCodes::n, command);
    });
}

void ButtonMapper::launchApp(const QString& appPath)
{
    if (appPath.isEmpty())
        return;
    Platform::Workspace::openApplication(appPath);
    AppLogger.info(QStringLiteral("Abriendo app: ") + lastPathComponent(appPath));
}

void ButtonMapper::openFolder(const QString& path)
{
    const QString home = QDir::homePath();
    const QString folder = path.isEmpty() ? home : path;
    // Only a folder is opened: a file path (it may come from an imported backup) would be
    // launched by its handler.
    const QString target = Platform::Workspace::isFolder(folder) ? folder : home;
    Platform::Workspace::openURL(QUrl::fromLocalFile(target));
}

void ButtonMapper::openFinder() { Platform::Workspace::revealInFileViewer(QDir::homePath()); }

void ButtonMapper::openApp(const QString& bundleID)
{
    if (const auto path = Platform::Workspace::applicationPath(bundleID))
        Platform::Workspace::openApplication(*path);
    else
        AppLogger.warning(QStringLiteral("App no encontrada: ") + bundleID);
}

void ButtonMapper::triggerDictation(const CustomShortcut& shortcut)
{
    if (shortcut.isEmpty()) {
        AppLogger.warning(QStringLiteral("Dictado necesita un atajo configurado"));
        return;
    }
    simulateKey(shortcut.keyCode, shortcut.cgModifiers());
}

void ButtonMapper::openExploreAI()
{
    const QUrl url(exploreAIAddress);
    if (url.isValid())
        Platform::Workspace::openURL(url);
}

void ButtonMapper::openMissionControlApp()
{
    if (Platform::Workspace::fileExists(missionControlAppPath))
        Platform::Workspace::openApplication(missionControlAppPath);
    else
        AppLogger.warning(QStringLiteral("Mission Control.app no encontrado en /System/Applications"));
}

void ButtonMapper::openLaunchpadDirectly()
{
    if (const auto path = Platform::Workspace::applicationPath(QStringLiteral("com.apple.launchpad.launcher"))) {
        Platform::Workspace::openApplication(*path);
        return;
    }
    for (const QString& candidate : {QStringLiteral("/System/Applications/Launchpad.app"),
                                     QStringLiteral("/Applications/Launchpad.app")}) {
        if (Platform::Workspace::fileExists(candidate)) {
            Platform::Workspace::openApplication(candidate);
            return;
        }
    }
    AppLogger.warning(QStringLiteral("Launchpad no disponible por bundle ni por path"));
}

void ButtonMapper::triggerMissionControl()
{
    SystemHotKeys::triggerSystemHotKey({32, 7, 8, 9}, true, [] {
        simulateKey(KeyCodes::f3, 0);
        openMissionControlApp();
    });
}

void ButtonMapper::triggerAppExpose()
{
    SystemHotKeys::triggerSystemHotKey({33, 34}, true, [] { simulateKey(KeyCodes::f10, 0); });
}

void ButtonMapper::triggerLaunchpad()
{
    SystemHotKeys::triggerSystemHotKey({160, 161}, true, [] { openLaunchpadDirectly(); });
}

void ButtonMapper::triggerShowDesktop()
{
    SystemHotKeys::triggerSystemHotKey({36, 37}, true, [] {
        simulateKey(KeyCodes::f11, 0);
        simulateKey(KeyCodes::f12, 0);
    });
}

void ButtonMapper::triggerMoveDesktopLeft() { DesktopMover::triggerMoveDesktop(KeyCodes::leftArrow); }

void ButtonMapper::triggerMoveDesktopRight() { DesktopMover::triggerMoveDesktop(KeyCodes::rightArrow); }
