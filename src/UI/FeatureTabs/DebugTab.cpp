#include "UI/FeatureTabs/DebugTab.h"

#include "UI/SettingsView/PlaceholderSection.h"

DebugTab::DebugTab(SettingsView& view, QWidget* parent)
    : TabPage(SettingsVocabulary::Tab::debug, parent)
{
    addSection(makePlaceholderSection(view, tab()));
}
