#include "UI/ButtonsTab/ButtonsTab.h"

#include "UI/SettingsView/PlaceholderSection.h"

ButtonsTab::ButtonsTab(SettingsView& view, QWidget* parent)
    : TabPage(SettingsVocabulary::Tab::buttons, parent)
{
    addSection(makePlaceholderSection(view, tab()));
}
