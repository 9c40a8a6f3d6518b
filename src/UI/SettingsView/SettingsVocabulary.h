#pragma once

#include "Platform/Appearance.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The settings window's small vocabulary: its tabs with their titles and symbols, the theme,
// language and Buttons sub-tab choices with their stored raw values, the theme rules and the
// window's constants. Pure functions only, so each rule is a table in its test.
namespace SettingsVocabulary {

// The nine tabs, in case order; the sidebar's order is availableTabs().
enum class Tab { keepAwake, buttons, smartButton, notifications, debug, settings, backup, privacyLegal, share };
inline constexpr std::array<Tab, 9> allTabs{Tab::keepAwake, Tab::buttons,  Tab::smartButton,
                                            Tab::notifications, Tab::debug, Tab::settings,
                                            Tab::backup,   Tab::privacyLegal, Tab::share};

enum class AppTheme { system, light, dark };
inline constexpr std::array<AppTheme, 3> allThemes{AppTheme::system, AppTheme::light, AppTheme::dark};

enum class AppLanguage { english, spanish };
inline constexpr std::array<AppLanguage, 2> allLanguages{AppLanguage::english, AppLanguage::spanish};

enum class ButtonsSubTab { scroll, buttons };
inline constexpr std::array<ButtonsSubTab, 2> allButtonsSubTabs{ButtonsSubTab::scroll, ButtonsSubTab::buttons};

// The colour scheme in effect: the system's, or the one the window asks for.
using ColorScheme = Platform::ColorScheme;

// Raw values are the stored forms (and, for the sub-tabs, their captions). Parsing gives a
// value only for a text equal to a raw value, byte for byte.
QString rawValue(AppTheme theme);
QString rawValue(AppLanguage language);
QString rawValue(ButtonsSubTab subTab);
std::optional<AppTheme> appTheme(QStringView raw);
std::optional<AppLanguage> appLanguage(QStringView raw);
std::optional<ButtonsSubTab> buttonsSubTab(QStringView raw);

// The stored theme text read as a theme: anything but "Light" or "Dark" is the system theme.
AppTheme themeFromStored(QStringView stored);
// Whether the window draws with the light colour set.
bool useLightGlass(AppTheme theme, ColorScheme systemScheme);
// The scheme the window asks for; none follows the system.
std::optional<ColorScheme> preferredColorScheme(AppTheme theme);

QString tabTitle(Tab tab, bool isEnglish);
// The symbol name of the tab's sidebar row (see the symbol lookup).
QString iconName(Tab tab);
// The sidebar, in its order; Debug stands between Notifications and Privacy & Legal while
// debug mode is on.
QList<Tab> availableTabs(bool debugMode);
// Tabs kept from an object name or a log: "settings", "keepAwake", ...
QString caseName(Tab tab);

// How the tab switch lays out a tab's page: its sections leading-aligned or centred, and
// whether the page spans the column's full width with its content at the top left.
struct PageLayout {
    bool leading;
    bool fullWidth;
};
PageLayout pageLayout(Tab tab);

// The version in the header: the build's version, "1.0" when it carries none.
QString appVersion(const QString& bundleVersion);

// Ours; the address forms a valid mailto: URL.
inline constexpr QStringView supportEmail = u"support@quillmarsh.app";
inline constexpr QStringView websiteURLString = u"https://quillmarsh.app";
// Between the sections of every tab.
inline constexpr int tabSectionSpacing = 8;
inline constexpr QStringView windowAutosaveName = u"QuillmarshSettingsWindowFrame";
inline constexpr int minimumWindowWidth = 780;
inline constexpr int minimumWindowHeight = 860;
inline constexpr double statusPollPeriod = 3.0;
// An unsaved pointer speed is set back after this long.
inline constexpr double mouseSpeedRevertDelay = 5.0;
// A pointer speed this close to the saved one counts as the saved one.
inline constexpr double mouseSpeedTolerance = 0.0001;
// The Caps Lock bit of the modifier flags the window's monitors report.
inline constexpr quint64 capsLockFlag = 0x10000;
inline constexpr QStringView notificationsSettingsAddress =
    u"x-apple.systempreferences:com.apple.Notifications-Settings.extension";

} // namespace SettingsVocabulary
