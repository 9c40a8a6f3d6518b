#include "UI/SettingsView/TabPage.h"

#include <QVBoxLayout>

TabPage::TabPage(SettingsVocabulary::Tab tab, QWidget* parent)
    : QWidget(parent)
    , m_tab(tab)
    , m_stack(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("page.") + SettingsVocabulary::caseName(tab));
    setProperty("tab", SettingsVocabulary::caseName(tab));
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(SettingsVocabulary::tabSectionSpacing);
    // Content stays at the top.
    m_stack->addStretch(1);
}

void TabPage::addSection(QWidget* section)
{
    const int beforeStretch = m_stack->count() - 1;
    if (section->sizePolicy().expandingDirections() & Qt::Horizontal) {
        m_stack->insertWidget(beforeStretch, section);
        return;
    }
    const bool leading = SettingsVocabulary::pageLayout(m_tab).leading;
    m_stack->insertWidget(beforeStretch, section, 0, leading ? Qt::AlignLeft : Qt::AlignHCenter);
}

void TabPage::removeSection(QWidget* section)
{
    m_stack->removeWidget(section);
    delete section;
}
