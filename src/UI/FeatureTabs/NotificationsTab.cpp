#include "UI/FeatureTabs/NotificationsTab.h"

#include "UI/SettingsView/PlaceholderSection.h"

NotificationsTab::NotificationsTab(SettingsView& view, QWidget* parent)
    : TabPage(SettingsVocabulary::Tab::notifications, parent)
{
    addSection(makePlaceholderSection(view, tab()));
}
