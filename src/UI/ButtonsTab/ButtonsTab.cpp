#include "UI/ButtonsTab/ButtonsTab.h"

#include "UI/ButtonsTab/ButtonActivityBar.h"
#include "UI/ButtonsTab/ButtonsSubTabPicker.h"
#include "UI/ButtonsTab/MappingList.h"
#include "UI/ButtonsTab/SensitivityControls.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/Controls/GlassLook.h"
#include "UI/SettingsView/SettingsCard.h"
#include "UI/SettingsView/SettingsView.h"

#include <QVBoxLayout>

ButtonsTab::ButtonsTab(SettingsView& view, QWidget* parent)
    : TabPage(SettingsVocabulary::Tab::buttons, parent)
    , m_view(view)
    , m_picker(new ButtonsSubTabPicker(view.state(), view.glassLook().isLight()))
{
    addSection(m_picker);
    connect(&view.glassLook(), &UI::GlassLook::lightChanged, m_picker, &ButtonsSubTabPicker::setLight);
    connect(&view.state(), &SettingsViewState::buttonsSubTabChanged, this, &ButtonsTab::showSubTab);
    showSubTab();
}

void ButtonsTab::showSubTab()
{
    using SubTab = SettingsVocabulary::ButtonsSubTab;
    const SubTab subTab = m_view.state().buttonsSubTab();
    if (m_shown == subTab)
        return;
    m_shown = subTab;
    for (QWidget* section : m_sections)
        removeSection(section);
    m_sections.clear();

    if (subTab == SubTab::scroll) {
        m_sections.push_back(makeSensitivityBox());
    } else {
        m_sections.push_back(new ButtonActivityBar(m_view));
        auto* divider = new FrameDivider(Qt::Horizontal);
        divider->setObjectName(QStringLiteral("buttonsDivider"));
        divider->setLight(m_view.glassLook().isLight());
        connect(&m_view.glassLook(), &UI::GlassLook::lightChanged, divider, &FrameDivider::setLight);
        m_sections.push_back(divider);
        m_sections.push_back(new MappingList(m_view));
    }
    for (QWidget* section : m_sections)
        addSection(section);
}

QWidget* ButtonsTab::makeSensitivityBox()
{
    SettingsViewState& state = m_view.state();
    auto* box = new UI::GlassGroupBox;
    box->setObjectName(QStringLiteral("sensitivityBox"));
    box->setSymbolName(QStringLiteral("speedometer"));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    box->follow(m_view.glassLook());
    auto showTitle = [box, &state] { box->setTitle(state.text(QStringLiteral("Sensitivity"), QStringLiteral("Sensibilidad"))); };
    showTitle();
    connect(&state, &SettingsViewState::languageChanged, box, showTitle);
    box->contentLayout()->addWidget(new SensitivityControls(m_view, box));
    return box;
}
