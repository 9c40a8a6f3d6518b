#pragma once

#include "UI/SettingsView/TabPage.h"

class QLabel;
class QPushButton;
class SettingsView;
class SettingsViewState;

namespace UI {
class GlassGroupBox;
}

// The Export tab's page: one box that spans the width, with the export and import buttons
// and a hint under them. The actions themselves (BackupTransfer.h) belong to the view, not to
// the page, which keeps no state. Its texts follow the window's language in place.
class ExportTab : public TabPage {
    Q_OBJECT
public:
    explicit ExportTab(SettingsView& view, QWidget* parent = nullptr);

private:
    void retranslate();
    void restyle(bool light);

    SettingsViewState& m_state;
    UI::GlassGroupBox* m_box;
    QPushButton* m_export;
    QPushButton* m_import;
    QLabel* m_hint;
};
