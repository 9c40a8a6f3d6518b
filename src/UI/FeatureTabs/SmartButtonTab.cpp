#include "UI/FeatureTabs/SmartButtonTab.h"

#include "UI/SettingsView/PlaceholderSection.h"

SmartButtonTab::SmartButtonTab(SettingsView& view, QWidget* parent)
    : TabPage(SettingsVocabulary::Tab::smartButton, parent)
{
    addSection(makePlaceholderSection(view, tab()));
}
