#include "UI/SettingsView/SettingsVocabulary.h"

namespace SettingsVocabulary {

namespace {

struct TabRow {
    Tab tab;
    const char* caseName;
    const char* english; // UTF-8
    const char* spanish;
    const char* symbol;
    PageLayout page;
};

// In case order, so a row is found by the tab's value.
constexpr std::array<TabRow, 9> tabRows{{
    {Tab::keepAwake, "keepAwake", "Keep Awake", "Keep Awake", "figure.wave.circle", {false, true}},
    {Tab::buttons, "buttons", "Buttons & Scroll", "Botones y Scroll", "computermouse", {true, false}},
    {Tab::smartButton, "smartButton", "Smart Button", "Smart Button", "circle.grid.3x3.fill", {true, true}},
    {Tab::notifications, "notifications", "Notifications", "Notificaciones", "bell.badge", {false, true}},
    {Tab::debug, "debug", "Debug", "Debug", "ant", {false, false}},
    {Tab::settings, "settings", "System", "Sistema", "slider.horizontal.3", {false, false}},
    {Tab::backup, "backup", "Export", "Exportar", "externaldrive.badge.checkmark", {false, true}},
    {Tab::privacyLegal, "privacyLegal", "Privacy & Legal", "Privacy & Legal", "hand.raised", {false, true}},
    {Tab::share, "share", "Share", "Share", "square.and.arrow.up", {false, true}},
}};

constexpr bool tabRowsFollowCaseOrder()
{
    for (std::size_t i = 0; i < tabRows.size(); ++i) {
        if (tabRows[i].tab != allTabs[i])
            return false;
    }
    return true;
}
static_assert(tabRowsFollowCaseOrder(), "one row per tab, in case order");

const TabRow& row(Tab tab) { return tabRows[static_cast<std::size_t>(tab)]; }

template <typename Enum, std::size_t N>
std::optional<Enum> parse(QStringView raw, const std::array<Enum, N>& cases)
{
    for (Enum value : cases) {
        if (rawValue(value) == raw)
            return value;
    }
    return std::nullopt;
}

} // namespace

QString rawValue(AppTheme theme)
{
    switch (theme) {
    case AppTheme::system:
        return QStringLiteral("System");
    case AppTheme::light:
        return QStringLiteral("Light");
    case AppTheme::dark:
        return QStringLiteral("Dark");
    }
    return QString();
}

QString rawValue(AppLanguage language)
{
    return language == AppLanguage::spanish ? QString::fromUtf8("Espa\u00f1ol") : QStringLiteral("English");
}

QString rawValue(ButtonsSubTab subTab)
{
    return subTab == ButtonsSubTab::scroll ? QStringLiteral("Scroll") : QStringLiteral("Buttons");
}

std::optional<AppTheme> appTheme(QStringView raw) { return parse(raw, allThemes); }
std::optional<AppLanguage> appLanguage(QStringView raw) { return parse(raw, allLanguages); }
std::optional<ButtonsSubTab> buttonsSubTab(QStringView raw) { return parse(raw, allButtonsSubTabs); }

AppTheme themeFromStored(QStringView stored) { return appTheme(stored).value_or(AppTheme::system); }

bool useLightGlass(AppTheme theme, ColorScheme systemScheme)
{
    switch (theme) {
    case AppTheme::light:
        return true;
    case AppTheme::dark:
        return false;
    case AppTheme::system:
        break;
    }
    return systemScheme == ColorScheme::light;
}

std::optional<ColorScheme> preferredColorScheme(AppTheme theme)
{
    switch (theme) {
    case AppTheme::light:
        return ColorScheme::light;
    case AppTheme::dark:
        return ColorScheme::dark;
    case AppTheme::system:
        break;
    }
    return std::nullopt;
}

QString tabTitle(Tab tab, bool isEnglish)
{
    return QString::fromUtf8(isEnglish ? row(tab).english : row(tab).spanish);
}

QString iconName(Tab tab) { return QString::fromLatin1(row(tab).symbol); }

PageLayout pageLayout(Tab tab) { return row(tab).page; }

QString caseName(Tab tab) { return QString::fromLatin1(row(tab).caseName); }

QList<Tab> availableTabs(bool debugMode)
{
    QList<Tab> tabs{Tab::settings, Tab::keepAwake,     Tab::buttons,      Tab::smartButton,
                    Tab::backup,   Tab::notifications, Tab::privacyLegal, Tab::share};
    if (debugMode)
        tabs.insert(6, Tab::debug);
    return tabs;
}

QString appVersion(const QString& bundleVersion)
{
    return bundleVersion.trimmed().isEmpty() ? QStringLiteral("1.0") : bundleVersion;
}

} // namespace SettingsVocabulary
