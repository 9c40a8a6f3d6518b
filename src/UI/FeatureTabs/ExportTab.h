#pragma once

#include "UI/SettingsView/TabPage.h"

class SettingsView;

// The backup tab's page. Not built yet: one group box titled with the tab's name.
class ExportTab : public TabPage {
    Q_OBJECT
public:
    explicit ExportTab(SettingsView& view, QWidget* parent = nullptr);
};
