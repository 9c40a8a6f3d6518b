#include "UI/SettingsView/PlaceholderSection.h"

#include "UI/Controls/GlassGroupBox.h"
#include "UI/SettingsView/SettingsView.h"

QWidget* makePlaceholderSection(SettingsView& view, SettingsVocabulary::Tab tab)
{
    SettingsViewState& state = view.state();
    auto* box = new UI::GlassGroupBox(state.tabTitle(tab));
    box->setObjectName(QStringLiteral("placeholderGroupBox"));
    box->setSymbolName(SettingsVocabulary::iconName(tab));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    box->follow(view.glassLook());
    QObject::connect(&state, &SettingsViewState::languageChanged, box,
                     [box, &state, tab] { box->setTitle(state.tabTitle(tab)); });
    return box;
}
