#pragma once

#include "UI/SettingsView/SettingsVocabulary.h"

class QWidget;
class SettingsView;

// Until a tab has its own page: one group box titled with the tab's name.
QWidget* makePlaceholderSection(SettingsView& view, SettingsVocabulary::Tab tab);
