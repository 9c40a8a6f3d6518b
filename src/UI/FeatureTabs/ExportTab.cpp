#include "UI/FeatureTabs/ExportTab.h"

#include "UI/SettingsView/PlaceholderSection.h"

ExportTab::ExportTab(SettingsView& view, QWidget* parent)
    : TabPage(SettingsVocabulary::Tab::backup, parent)
{
    addSection(makePlaceholderSection(view, tab()));
}
