#pragma once

#include <QToolButton>
#include <QWidget>

class ElidedLabel;
class ProfileMenu;
class QLabel;
class SettingsViewState;

namespace UI {
class SymbolLabel;
}

// The closed profile menu: the active profile's name between a sliders symbol and a chevron,
// on a rounded tint, 210 wide. Pressing it opens the profile menu.
class ProfileMenuButton : public QToolButton {
    Q_OBJECT
public:
    ProfileMenuButton(SettingsViewState& state, ProfileMenu* menu, QWidget* parent = nullptr);

    // The label's text: the whole name of the active profile, however it is cut.
    QString profileName() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle(bool light);
    void showActiveProfile();

    SettingsViewState& m_state;
    ElidedLabel* m_name = nullptr;
    UI::SymbolLabel* m_sliders = nullptr;
    UI::SymbolLabel* m_chevron = nullptr;
    bool m_light = true;
};

// The top row of the settings window: the badge and "Quillmarsh v<version>", the profile menu
// and the quit button. Quit ends the program at once and saves nothing: scroll and pointer
// changes not saved with the footer's Save are not written.
class HeaderBar : public QWidget {
    Q_OBJECT
public:
    // The state's services supply the profiles.
    explicit HeaderBar(SettingsViewState& state, QWidget* parent = nullptr);

    ProfileMenu* profileMenu() const { return m_menu; }
    ProfileMenuButton* profileMenuButton() const { return m_menuButton; }

private:
    void restyle(bool light);

    SettingsViewState& m_state;
    ProfileMenu* m_menu = nullptr;
    ProfileMenuButton* m_menuButton = nullptr;
    QToolButton* m_quit = nullptr;
};
