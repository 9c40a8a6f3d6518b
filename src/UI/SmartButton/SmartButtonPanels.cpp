#include "UI/SmartButton/SmartButtonPanels.h"

namespace UI {

SmartButtonPanels::~SmartButtonPanels()
{
    delete m_overlay.data();
    delete m_editor.data();
}

void SmartButtonPanels::showOverlay(const QRect& frame, QWidget* view)
{
    dismissOverlay();
    auto* panel = new OverlayPanel(frame);
    panel->setContentView(view);
    m_overlay = panel;
    panel->orderFrontRegardless();
}

void SmartButtonPanels::dismissOverlay()
{
    if (!m_overlay)
        return;
    m_overlay->orderOut();
    // Later, not now: dismissal usually comes from a click inside the panel's own view.
    m_overlay->deleteLater();
    m_overlay = nullptr;
}

void SmartButtonPanels::activateApplication()
{
    Panels::activateApplication();
}

void SmartButtonPanels::showEditor(QWidget* content)
{
    if (!m_editor)
        m_editor = new EditorPanel;
    m_editor->setContentView(content);
    m_editor->center();
    m_editor->makeKeyAndOrderFront();
}

} // namespace UI
