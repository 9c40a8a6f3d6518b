#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class SettingsViewState;

namespace UI {
class SymbolLabel;
}

// The Accessibility banner under the header, with the divider under it: says what to grant and
// opens the system's Accessibility settings. It shows itself while the permissions manager
// reports Accessibility missing and hides itself, divider and all, as soon as it is granted;
// it never checks the permission itself.
class PermissionsBanner : public QWidget {
    Q_OBJECT
public:
    // The state's services supply the permissions manager.
    explicit PermissionsBanner(SettingsViewState& state, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();
    void restyle(bool light);

    SettingsViewState& m_state;
    QWidget* m_row = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_detail = nullptr;
    QPushButton* m_open = nullptr;
    QWidget* m_divider = nullptr;
    bool m_light = true;
};
