#include "UI/SmartButton/Panels.h"

#include "UI/SettingsViewSize.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace UI {

OverlayPanel::OverlayPanel(const QRect& frame)
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                  | Qt::NoDropShadowWindowHint | Qt::X11BypassWindowManagerHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground);
    // It stays up when the user switches applications; only the launcher takes it down.
    setAttribute(Qt::WA_MacAlwaysShowToolWindow);
    // The controller decides when the panel goes; a close from outside only hides it, and
    // never ends a program that lives in the menu bar.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);
    setGeometry(frame);
}

void OverlayPanel::setContentView(QWidget* view)
{
    if (m_content == view)
        return;
    delete m_content.data();
    m_content = view;
    if (view) {
        view->setParent(this);
        view->setGeometry(rect());
        view->show();
    }
}

void OverlayPanel::orderFrontRegardless()
{
    // A window being shown comes up in front already.
    if (isVisible())
        raise();
    else
        show();
}

void OverlayPanel::orderOut()
{
    hide();
}

void OverlayPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_content)
        m_content->setGeometry(rect());
}

EditorPanel::EditorPanel()
    // Titled, closable and resizable; it has no minimise button.
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::WindowMaximizeButtonHint)
{
    setWindowTitle(Panels::editorTitle);
    setMinimumSize(minimumContentSize);
    resize(settingsViewSize);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void EditorPanel::setContentView(QWidget* view)
{
    if (m_content == view)
        return;
    // Destroyed now rather than later: the old settings view must not keep polling, even
    // for one more turn of the event loop, once it is off screen.
    delete m_content.data();
    m_content = view;
    if (view)
        layout()->addWidget(view);
}

void EditorPanel::center()
{
    QScreen* target = windowHandle() && windowHandle()->screen() ? windowHandle()->screen()
                                                                 : QGuiApplication::primaryScreen();
    if (!target)
        return;
    QRect frame = geometry();
    frame.moveCenter(target->availableGeometry().center());
    move(frame.topLeft());
}

void EditorPanel::makeKeyAndOrderFront()
{
    if (isVisible())
        raise();
    else
        show();
    activateWindow();
}

namespace Panels {

void activateApplication()
{
    // Qt has no application-wide activation; bringing our active or first visible window
    // forward is the closest the windowing system allows.
    QWidget* window = QApplication::activeWindow();
    if (!window) {
        for (QWidget* candidate : QApplication::topLevelWidgets()) {
            if (candidate->isVisible() && !candidate->testAttribute(Qt::WA_ShowWithoutActivating)) {
                window = candidate;
                break;
            }
        }
    }
    if (window) {
        window->raise();
        window->activateWindow();
    }
}

} // namespace Panels
} // namespace UI
