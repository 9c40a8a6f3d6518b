#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace Platform {

struct AlertButton {
    enum class Role { normal, cancel, destructive };

    QString text;
    Role role = Role::normal;
    // Runs once, after the alert has closed; may be empty.
    std::function<void()> action;
};

struct Alert {
    QString title;
    QString message;
    // In display order; an alert without buttons gets "OK" with the cancel role.
    std::vector<AlertButton> buttons;
};

// Alerts over a window. `present` returns at once: the alert is window-modal, and the chosen
// button's action runs later on the main thread. An alert whose parent is destroyed first
// closes with it and runs no action. The desktop half opens a QMessageBox (Escape chooses the
// cancel button); the simulated half records the alert for a test to answer
// (SimulatedPlatform.h). Main thread.
class AlertPresenter {
public:
    AlertPresenter() = default;
    AlertPresenter(const AlertPresenter&) = delete;
    AlertPresenter& operator=(const AlertPresenter&) = delete;

    void present(const Alert& alert, QWidget* parent);

    // The alert as it is shown: with "OK" (cancel role) when it has no buttons.
    static Alert completed(const Alert& alert);
};

} // namespace Platform
