#include "UI/FeatureTabs/KeepAwakeTab.h"

#include "UI/SettingsView/PlaceholderSection.h"

KeepAwakeTab::KeepAwakeTab(SettingsView& view, QWidget* parent)
    : TabPage(SettingsVocabulary::Tab::keepAwake, parent)
{
    addSection(makePlaceholderSection(view, tab()));
}
