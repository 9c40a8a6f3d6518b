#pragma once

#include "UI/SettingsView/TabPage.h"

class SettingsView;

// The keepAwake tab's page. Not built yet: one group box titled with the tab's name.
class KeepAwakeTab : public TabPage {
    Q_OBJECT
public:
    explicit KeepAwakeTab(SettingsView& view, QWidget* parent = nullptr);
};
