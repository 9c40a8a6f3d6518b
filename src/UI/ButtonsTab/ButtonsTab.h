#pragma once

#include "UI/SettingsView/TabPage.h"

class SettingsView;

// The buttons tab's page. Not built yet: one group box titled with the tab's name.
class ButtonsTab : public TabPage {
    Q_OBJECT
public:
    explicit ButtonsTab(SettingsView& view, QWidget* parent = nullptr);
};
