#include "UI/FeatureTabs/ShareTab.h"

#include "UI/SettingsView/PlaceholderSection.h"

ShareTab::ShareTab(SettingsView& view, QWidget* parent)
    : TabPage(SettingsVocabulary::Tab::share, parent)
{
    addSection(makePlaceholderSection(view, tab()));
}
