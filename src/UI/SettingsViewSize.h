#pragma once

#include "Core/Settings/SettingsTable.h"

#include <QSize>

// The size the settings view opens at, in the menu-bar window and in the Smart Button editor
// alike: the defaults of the remembered window size, which the view applies once it is shown.
inline constexpr QSize settingsViewSize{
    static_cast<int>(SettingsTable::row(SettingKey::windowSavedWidth).defaultNumber),
    static_cast<int>(SettingsTable::row(SettingKey::windowSavedHeight).defaultNumber)};
