#pragma once

#include "Core/Settings/SettingKey.h"
#include "UI/SettingsView/TabPage.h"

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class SettingsView;
class SettingsViewState;

namespace UI {
class GlassGroupBox;
class SymbolLabel;
} // namespace UI

// The notifications tab's page: the Focus box while Focus is on or cannot be read, then the
// four switches of the window's notices, each bound to its stored setting. The page follows
// the view state in place: the Focus box shows and hides, its state line and every text
// change with the state and the language, and a switch follows a write made anywhere.
class NotificationsTab : public TabPage {
    Q_OBJECT
public:
    explicit NotificationsTab(SettingsView& view, QWidget* parent = nullptr);

private:
    // A switch and the stored setting it shows.
    struct Switch {
        SettingKey key;
        bool (SettingsViewState::*get)() const;
        QCheckBox* box;
    };

    UI::GlassGroupBox* makeFocusBox(SettingsView& view);
    UI::GlassGroupBox* makeSwitchesBox(SettingsView& view);
    void followFocus();
    void followSetting(SettingKey key);
    void retranslate();
    void restyle(bool light);

    SettingsViewState& m_state;
    UI::GlassGroupBox* m_focusBox = nullptr;
    UI::SymbolLabel* m_moon = nullptr;
    QLabel* m_focusState = nullptr;
    QLabel* m_focusHint = nullptr;
    QPushButton* m_openSettings = nullptr;
    std::vector<Switch> m_switches;
};
