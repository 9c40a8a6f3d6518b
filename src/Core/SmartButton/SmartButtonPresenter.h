#pragma once

#include <QRect>

class QWidget;

// The launcher's windows as the UI shows them: the overlay that covers one screen and the
// editor panel. The controller decides what shows when; the presenter owns the windows and
// the views handed to it. Views are opaque here, built by the controller's builders.
// Main thread only.
class SmartButtonPresenter {
public:
    // Shows `view` in a new overlay covering `frame` (desktop coordinates: origin at the top
    // left of the main screen, y down), in front and without taking activation.
    virtual void showOverlay(const QRect& frame, QWidget* view) = 0;
    // Hides the overlay at once and releases it, with its view, at a later turn: dismissal
    // usually comes from a click inside that very view.
    virtual void dismissOverlay() = 0;
    // Brings the application forward, ahead of whichever application was active.
    virtual void activateApplication() = 0;
    // Shows `content` in the editor panel, made on first use and kept, and destroys the view it
    // held before; the panel is centred and made the key window.
    virtual void showEditor(QWidget* content) = 0;

protected:
    ~SmartButtonPresenter() = default;
};
