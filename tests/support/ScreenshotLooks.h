#pragma once

#include "UI/SettingsView/SettingsView.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

// The four looks every picture of the window is taken in, and where the pictures go: the
// build folder's tests/screenshots/, for people to look at.
namespace Screenshots {

struct Look {
    const char* name;
    SettingsView::AppLanguage language;
    SettingsView::AppTheme theme;
};

inline constexpr Look kLooks[] = {
    {"en-light", SettingsView::AppLanguage::english, SettingsView::AppTheme::light},
    {"en-dark", SettingsView::AppLanguage::english, SettingsView::AppTheme::dark},
    {"es-light", SettingsView::AppLanguage::spanish, SettingsView::AppTheme::light},
    {"es-dark", SettingsView::AppLanguage::spanish, SettingsView::AppTheme::dark},
};

// Made when missing.
inline QString folder()
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(path);
    return path;
}

} // namespace Screenshots
