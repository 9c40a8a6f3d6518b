#pragma once

#include "UI/SettingsView/SettingsVocabulary.h"

#include <QAbstractButton>
#include <QImage>
#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class SettingsViewState;

namespace UI {
class SymbolLabel;
}

// One tab of the sidebar: its symbol above its title on a rounded row, coloured as selected
// or not. The symbol's name stays on the row as the `symbolName` property.
class SidebarRow : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString symbolName READ symbolName)
    Q_PROPERTY(bool selected READ isSelected)
public:
    // The room a title has on its row.
    static constexpr int titleWidth = 86;

    SidebarRow(SettingsVocabulary::Tab tab, QWidget* parent = nullptr);

    SettingsVocabulary::Tab tab() const { return m_tab; }
    QString symbolName() const { return SettingsVocabulary::iconName(m_tab); }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    void setLight(bool light);
    void setTitle(const QString& title);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor textColor() const;
    const QImage& symbolImage();

    SettingsVocabulary::Tab m_tab;
    bool m_selected = false;
    bool m_light = true;
    QImage m_symbol;
    QColor m_symbolColor;
};

// The column of tabs at the card's left: the gear on top, then one row per tab of the
// sidebar's list. A click on a row selects its tab. The rows follow the language, the glass
// set, the selection and the list (Debug comes and goes with debug mode) in place.
class SettingsSidebar : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 110;

    explicit SettingsSidebar(SettingsViewState& state, QWidget* parent = nullptr);

    const QList<SidebarRow*>& rows() const { return m_rows; }
    void setLight(bool light);

private:
    void syncRows();
    void syncSelection();
    void retranslate();
    void fitTitles();

    SettingsViewState& m_state;
    bool m_light = true;
    UI::SymbolLabel* m_gear = nullptr;
    QVBoxLayout* m_rowLayout = nullptr;
    QList<SidebarRow*> m_rows;
};
