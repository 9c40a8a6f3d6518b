#pragma once

#include "UI/SettingsView/SettingsVocabulary.h"

#include <QWidget>

class QButtonGroup;
class QPushButton;
class SettingsViewState;

// The segmented control at the top of the Buttons & Scroll tab: one segment per sub-view,
// captioned with its raw value in every language, 220 points wide. A click selects the
// sub-view in the window's state; the segments follow the state under a signal blocker.
class ButtonsSubTabPicker : public QWidget {
    Q_OBJECT
public:
    explicit ButtonsSubTabPicker(SettingsViewState& state, bool light, QWidget* parent = nullptr);

    QPushButton* segment(SettingsVocabulary::ButtonsSubTab subTab) const;
    void setLight(bool light);

    static constexpr int pickerWidth = 220;

private:
    void showSelection();

    SettingsViewState& m_state;
    QButtonGroup* m_group;
};
