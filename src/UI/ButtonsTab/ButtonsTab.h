#pragma once

#include "UI/SettingsView/SettingsVocabulary.h"
#include "UI/SettingsView/TabPage.h"

#include <optional>
#include <vector>

class ButtonsSubTabPicker;
class SettingsView;

// The Buttons & Scroll tab's page: the Scroll / Buttons picker, then the chosen sub-view.
// Scroll: the "Sensitivity" box. Buttons: the activity bar with the add buttons, a divider and
// the active profile's mapping cards. The sub-view follows the window's state and is built
// when chosen, so the one not shown runs nothing.
class ButtonsTab : public TabPage {
    Q_OBJECT
public:
    explicit ButtonsTab(SettingsView& view, QWidget* parent = nullptr);

    ButtonsSubTabPicker* picker() const { return m_picker; }

private:
    void showSubTab();
    QWidget* makeSensitivityBox();

    SettingsView& m_view;
    ButtonsSubTabPicker* m_picker;
    std::optional<SettingsVocabulary::ButtonsSubTab> m_shown;
    std::vector<QWidget*> m_sections;
};
