#pragma once

#include "Core/SmartButton/SmartButtonPresenter.h"
#include "UI/SmartButton/Panels.h"

#include <QPointer>

namespace UI {

// The Smart Button's windows: a new overlay panel for every showing and one editor panel,
// made on first use and kept for the life of the program. Destroying this destroys both.
// Main thread only.
class SmartButtonPanels : public SmartButtonPresenter {
public:
    SmartButtonPanels() = default;
    SmartButtonPanels(const SmartButtonPanels&) = delete;
    SmartButtonPanels& operator=(const SmartButtonPanels&) = delete;
    virtual ~SmartButtonPanels();

    // An overlay still up when the next one comes is dismissed first.
    void showOverlay(const QRect& frame, QWidget* view) override;
    void dismissOverlay() override;
    void activateApplication() override;
    void showEditor(QWidget* content) override;

    // The overlay now shown and the editor panel once made.
    OverlayPanel* overlay() const { return m_overlay; }
    EditorPanel* editor() const { return m_editor; }

private:
    QPointer<OverlayPanel> m_overlay;
    QPointer<EditorPanel> m_editor;
};

} // namespace UI
