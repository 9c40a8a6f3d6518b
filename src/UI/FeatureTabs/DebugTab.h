#pragma once

#include "UI/SettingsView/TabPage.h"

class SettingsView;

// The debug tab's page. Not built yet: one group box titled with the tab's name.
class DebugTab : public TabPage {
    Q_OBJECT
public:
    explicit DebugTab(SettingsView& view, QWidget* parent = nullptr);
};
