#pragma once

#include "UI/SettingsView/TabPage.h"

class SettingsView;

// The notifications tab's page. Not built yet: one group box titled with the tab's name.
class NotificationsTab : public TabPage {
    Q_OBJECT
public:
    explicit NotificationsTab(SettingsView& view, QWidget* parent = nullptr);
};
