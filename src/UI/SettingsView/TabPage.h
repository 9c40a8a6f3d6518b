#pragma once

#include "UI/SettingsView/SettingsVocabulary.h"

#include <QWidget>

class QVBoxLayout;
class SettingsView;

// The body of one tab: a vertical stack of sections with the tab spacing, kept at the top of
// the scrolling column. A section that spans the width fills it; any other stands at the
// tab's alignment (leading for Buttons & Scroll and Smart Button, centred for the others).
// Every tab's widget class derives from it; the tab switch builds one when its tab is selected.
class TabPage : public QWidget {
    Q_OBJECT
public:
    TabPage(SettingsVocabulary::Tab tab, QWidget* parent = nullptr);

    SettingsVocabulary::Tab tab() const { return m_tab; }

protected:
    void addSection(QWidget* section);
    // Takes a section out of the stack and deletes it.
    void removeSection(QWidget* section);

private:
    SettingsVocabulary::Tab m_tab;
    QVBoxLayout* m_stack;
};

// The tab's page, as the tab switch shows it.
TabPage* makeTabPage(SettingsView& view, SettingsVocabulary::Tab tab);
