#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class SettingsViewState;

// The bottom row of the settings window: whether Accessibility is granted, and Save, which
// writes the scroll and pointer settings the Buttons & Scroll tab changes live, writes the
// profiles again, and keeps the current pointer speed: a pending revert of it never fires.
class FooterBar : public QWidget {
    Q_OBJECT
public:
    // The state's services supply the event monitor, the profiles and the permissions manager.
    explicit FooterBar(SettingsViewState& state, QWidget* parent = nullptr);

private:
    void save();
    void showStatus();

    SettingsViewState& m_state;
    QLabel* m_status = nullptr;
    QPushButton* m_save = nullptr;
};
