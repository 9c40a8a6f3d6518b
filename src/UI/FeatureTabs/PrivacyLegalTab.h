#pragma once

#include "UI/SettingsView/TabPage.h"

class SettingsView;

// The privacyLegal tab's page. Not built yet: one group box titled with the tab's name.
class PrivacyLegalTab : public TabPage {
    Q_OBJECT
public:
    explicit PrivacyLegalTab(SettingsView& view, QWidget* parent = nullptr);
};
