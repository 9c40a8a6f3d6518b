#pragma once

#include "UI/SettingsView/TabPage.h"

class SettingsView;

// The smartButton tab's page. Not built yet: one group box titled with the tab's name.
class SmartButtonTab : public TabPage {
    Q_OBJECT
public:
    explicit SmartButtonTab(SettingsView& view, QWidget* parent = nullptr);
};
