#pragma once

#include "UI/SettingsView/TabPage.h"

class SettingsView;

// The settings tab's page. Not built yet: one group box titled with the tab's name.
class SystemTab : public TabPage {
    Q_OBJECT
public:
    explicit SystemTab(SettingsView& view, QWidget* parent = nullptr);
};
