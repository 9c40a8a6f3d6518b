#include "UI/FeatureTabs/PrivacyLegalTab.h"

#include "UI/SettingsView/PlaceholderSection.h"

PrivacyLegalTab::PrivacyLegalTab(SettingsView& view, QWidget* parent)
    : TabPage(SettingsVocabulary::Tab::privacyLegal, parent)
{
    addSection(makePlaceholderSection(view, tab()));
}
