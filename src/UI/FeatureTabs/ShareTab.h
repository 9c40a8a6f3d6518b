#pragma once

#include "UI/SettingsView/TabPage.h"

class SettingsView;

// The share tab's page. Not built yet: one group box titled with the tab's name.
class ShareTab : public TabPage {
    Q_OBJECT
public:
    explicit ShareTab(SettingsView& view, QWidget* parent = nullptr);
};
