#include "Core/SmartButton/SmartButtonController.h"

#include "Core/SmartButton/SmartButtonPresenter.h"
#include "Core/SyntheticInput/SyntheticInput.h"
#include "Platform/AppNotifications.h"
#include "Platform/Dispatch.h"
#include "Platform/Screens.h"
#include "Platform/Workspace.h"
#include "Utilities/Logger.h"

#include <QPointer>

#include <optional>

namespace {

// The panel's frame in desktop coordinates (y down), through the session's one conversion.
QRect desktopFrame(const QRectF& frame)
{
    return Platform::Screens::toEventCoordinates(frame).toAlignedRect();
}

} // namespace

SmartButtonController::SmartButtonController(SmartButtonPresenter& presenter, QObject* parent)
    : QObject(parent)
    , m_presenter(presenter)
{
}

void SmartButtonController::show(const SmartButtonConfiguration& configuration)
{
    if (configuration.apps.isEmpty()) {
        AppLogger.warning(QStringLiteral("Smart Button no tiene aplicaciones configuradas"));
        return;
    }
    dismiss();

    // The windowing system's own test: a pointer on the line between two screens goes to the
    // one whose left or bottom edge it is.
    const std::optional<Platform::Screen> screen =
        Platform::Screens::screenUnderPointer(Platform::Screens::OwnedEdge::minimumY);
    if (!screen || !m_radialViewBuilder)
        return;

    SmartButtonRadialContent content;
    content.apps = configuration.apps;
    // Where the desktop does not tell the pointer's place, the ring opens where it lets a window
    // open: centred on the screen of the last place known.
    content.geometry.pointerLocation =
        Platform::Screens::isPointerLocationKnown() ? Platform::Screens::pointerLocation() : screen->frame.center();
    content.geometry.screenFrame = screen->frame;
    content.geometry.radius = radius;
    content.geometry.outerRingRadius = outerRingRadius;
    // The view may outlive the controller by a turn of the event loop; its callbacks then do nothing.
    const QPointer<SmartButtonController> self(this);
    content.onLaunch = [self](const SmartButtonApp& item) {
        if (self)
            self->launch(item);
    };
    content.onEdit = [self] {
        if (self)
            self->openEditor();
    };
    content.onOpenApplications = [self] {
        if (self)
            self->openApplications();
    };
    content.onDismiss = [self] {
        if (self)
            self->dismiss();
    };

    QWidget* view = m_radialViewBuilder(content);
    if (!view)
        return;
    m_presenter.showOverlay(desktopFrame(screen->frame), view);
    m_overlayShown = true;
}

void SmartButtonController::dismiss()
{
    if (!m_overlayShown)
        return;
    m_overlayShown = false;
    m_presenter.dismissOverlay();
}

void SmartButtonController::launch(const SmartButtonApp& item)
{
    switch (item.kind) {
    case SmartButtonItemKind::shortcut:
        if (item.shortcut.isEmpty()) {
            AppLogger.warning(QStringLiteral("Smart Button: shortcut vacío"));
        } else {
            // Posted before the overlay closes; the overlay never took activation, so the
            // keystroke reaches the application that was active when it opened. One key down
            // and up carrying the flags; no separate modifier keys and no pause.
            SyntheticInput::postKeystroke(Platform::EventSourceState::hidSystem, Platform::EventTapLocation::hid,
                                          item.shortcut.keyCode, item.shortcut.cgModifiers(), 0.0);
            AppLogger.info(QStringLiteral("Smart Button ejecutó shortcut ") + item.name);
        }
        break;
    case SmartButtonItemKind::application:
        if (Platform::Workspace::fileExists(item.path)) {
            Platform::Workspace::openApplication(item.path);
            AppLogger.info(QStringLiteral("Smart Button abrió ") + item.name);
        } else {
            AppLogger.warning(QStringLiteral("Smart Button: no se encontró ") + item.path);
        }
        break;
    }
    dismiss();
}

void SmartButtonController::openApplications()
{
    // What shows them is the desktop's to say: an overview of its own, or a folder.
    Platform::Workspace::openApplications();
    dismiss();
}

void SmartButtonController::openEditor()
{
    dismiss();
    m_presenter.activateApplication();
    if (!m_editorContentProvider)
        return;

    m_presenter.showEditor(m_editorContentProvider());

    // After the current event, when the new settings view is listening.
    Platform::Dispatch::mainAsync([] { Platform::AppNotifications::defaultCenter().postOpenSmartButtonSettings(); });
}
