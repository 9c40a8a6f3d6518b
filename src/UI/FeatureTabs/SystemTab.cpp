#include "UI/FeatureTabs/SystemTab.h"

#include "UI/SettingsView/PlaceholderSection.h"

SystemTab::SystemTab(SettingsView& view, QWidget* parent)
    : TabPage(SettingsVocabulary::Tab::settings, parent)
{
    addSection(makePlaceholderSection(view, tab()));
}
