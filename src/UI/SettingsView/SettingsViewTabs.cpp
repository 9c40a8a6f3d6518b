// The tab switch: the selected tab's page, built when the tab is selected and destroyed when
// another one is, so a page that is not shown runs nothing.
#include "UI/SettingsView/SettingsView.h"

#include "UI/Controls/GlassGroupBox.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Until a tab has its own page: one group box titled with the tab's name.
QWidget* makePlaceholderContent(SettingsViewState& state, const UI::GlassLook& look, SettingsVocabulary::Tab tab)
{
    auto* box = new UI::GlassGroupBox(state.tabTitle(tab));
    box->setObjectName(QStringLiteral("placeholderGroupBox"));
    box->setSymbolName(SettingsVocabulary::iconName(tab));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    box->follow(look);
    QObject::connect(&state, &SettingsViewState::languageChanged, box,
                     [box, &state, tab] { box->setTitle(state.tabTitle(tab)); });
    return box;
}

} // namespace

QWidget* SettingsView::makePage(Tab tab)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page.") + SettingsVocabulary::caseName(tab));
    page->setProperty("tab", SettingsVocabulary::caseName(tab));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(SettingsVocabulary::tabSectionSpacing);

    // A section that spans the width fills it; any other stands at the page's alignment.
    const SettingsVocabulary::PageLayout shape = SettingsVocabulary::pageLayout(tab);
    const QList<QWidget*> sections{makePlaceholderContent(*m_state, *m_glassLook, tab)};
    for (QWidget* section : sections) {
        if (section->sizePolicy().expandingDirections() & Qt::Horizontal)
            layout->addWidget(section);
        else
            layout->addWidget(section, 0, shape.leading ? Qt::AlignLeft : Qt::AlignHCenter);
    }
    // Content stays at the top; a full-width page also keeps it at the leading edge.
    layout->addStretch(1);
    return page;
}

void SettingsView::showSelectedTab()
{
    const Tab tab = m_state->selectedTab();
    if (m_page && m_page->property("tab").toString() == SettingsVocabulary::caseName(tab))
        return;
    // The old page goes now, not later: its recorders stop and its handlers end with it.
    delete m_page.data();
    m_page = makePage(tab);
    m_pageLayout->addWidget(m_page);
    m_tabBody->verticalScrollBar()->setValue(0);
}

void SettingsView::debugModeChanged(bool on)
{
    if (!on && m_state->selectedTab() == Tab::debug)
        m_state->setSelectedTab(Tab::settings);
}
