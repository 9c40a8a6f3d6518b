// The tab switch: the selected tab's page, built when the tab is selected and destroyed when
// another one is, so a page that is not shown runs nothing.
#include "UI/SettingsView/SettingsView.h"

#include "UI/ButtonsTab/ButtonsTab.h"
#include "UI/FeatureTabs/DebugTab.h"
#include "UI/FeatureTabs/ExportTab.h"
#include "UI/FeatureTabs/KeepAwakeTab.h"
#include "UI/FeatureTabs/NotificationsTab.h"
#include "UI/FeatureTabs/PrivacyLegalTab.h"
#include "UI/FeatureTabs/ShareTab.h"
#include "UI/FeatureTabs/SmartButtonTab.h"
#include "UI/FeatureTabs/SystemTab.h"
#include "UI/SettingsView/TabPage.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

TabPage* makeTabPage(SettingsView& view, SettingsVocabulary::Tab tab)
{
    using Tab = SettingsVocabulary::Tab;
    switch (tab) {
    case Tab::keepAwake: return new KeepAwakeTab(view);
    case Tab::buttons: return new ButtonsTab(view);
    case Tab::smartButton: return new SmartButtonTab(view);
    case Tab::notifications: return new NotificationsTab(view);
    case Tab::debug: return new DebugTab(view);
    case Tab::settings: return new SystemTab(view);
    case Tab::backup: return new ExportTab(view);
    case Tab::privacyLegal: return new PrivacyLegalTab(view);
    case Tab::share: return new ShareTab(view);
    }
    Q_UNREACHABLE();
}

void SettingsView::showSelectedTab()
{
    const Tab tab = m_state->selectedTab();
    if (m_page && m_page->property("tab").toString() == SettingsVocabulary::caseName(tab))
        return;
    // The old page goes now, not later: its recorders stop and its handlers end with it.
    delete m_page.data();
    m_page = makeTabPage(*this, tab);
    m_pageLayout->addWidget(m_page);
    m_tabBody->verticalScrollBar()->setValue(0);
}

void SettingsView::debugModeChanged(bool on)
{
    if (!on && m_state->selectedTab() == Tab::debug)
        m_state->setSelectedTab(Tab::settings);
}
