#include "UI/SettingsView/SettingsViewState.h"

#include "support/SettingsViewServicesFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace SettingsVocabulary;

class SettingsViewStateTest : public ::testing::Test, protected SettingsViewServicesFixture {};

// --- The vocabulary -------------------------------------------------------------------------

TEST(SettingsVocabulary, RawValuesRoundTripAndOnlyExactTextsParse)
{
    for (AppTheme theme : allThemes)
        EXPECT_EQ(appTheme(rawValue(theme)), theme);
    for (AppLanguage language : allLanguages)
        EXPECT_EQ(appLanguage(rawValue(language)), language);
    for (ButtonsSubTab subTab : allButtonsSubTabs)
        EXPECT_EQ(buttonsSubTab(rawValue(subTab)), subTab);

    EXPECT_EQ(rawValue(AppLanguage::spanish).toUtf8(), QByteArray("Espa\xc3\xb1ol")) << "precomposed ñ, eight bytes";
    for (const char* text : {"dark", "DARK", " Dark", "", "system"})
        EXPECT_FALSE(appTheme(QString::fromUtf8(text))) << text;
    for (const char* text : {"español", "Spanish", "Espan\xcc\x83ol", "english", ""})
        EXPECT_FALSE(appLanguage(QString::fromUtf8(text))) << text;
    for (const char* text : {"buttons", "scroll", "Botones"})
        EXPECT_FALSE(buttonsSubTab(QString::fromUtf8(text))) << text;
}

TEST(SettingsVocabulary, ThemeRules)
{
    struct Case {
        const char* stored;
        ColorScheme system;
        bool light;
        std::optional<ColorScheme> preferred;
    };
    const Case cases[] = {
        {"Light", ColorScheme::dark, true, ColorScheme::light},
        {"Light", ColorScheme::light, true, ColorScheme::light},
        {"Dark", ColorScheme::light, false, ColorScheme::dark},
        {"Dark", ColorScheme::dark, false, ColorScheme::dark},
        {"System", ColorScheme::light, true, std::nullopt},
        {"System", ColorScheme::dark, false, std::nullopt},
        {"dark", ColorScheme::light, true, std::nullopt},
        {"", ColorScheme::dark, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const AppTheme theme = themeFromStored(QString::fromUtf8(c.stored));
        EXPECT_EQ(useLightGlass(theme, c.system), c.light) << c.stored;
        EXPECT_EQ(preferredColorScheme(theme), c.preferred) << c.stored;
    }
}

TEST(SettingsVocabulary, TabTitlesAndSymbols)
{
    struct Case {
        Tab tab;
        const char* english;
        const char* spanish;
        const char* symbol;
    };
    const Case cases[] = {
        {Tab::keepAwake, "Keep Awake", "Keep Awake", "figure.wave.circle"},
        {Tab::buttons, "Buttons & Scroll", "Botones y Scroll", "computermouse"},
        {Tab::smartButton, "Smart Button", "Smart Button", "circle.grid.3x3.fill"},
        {Tab::notifications, "Notifications", "Notificaciones", "bell.badge"},
        {Tab::debug, "Debug", "Debug", "ant"},
        {Tab::settings, "System", "Sistema", "slider.horizontal.3"},
        {Tab::backup, "Export", "Exportar", "externaldrive.badge.checkmark"},
        {Tab::privacyLegal, "Privacy & Legal", "Privacy & Legal", "hand.raised"},
        {Tab::share, "Share", "Share", "square.and.arrow.up"},
    };
    ASSERT_EQ(std::size(cases), allTabs.size());
    for (std::size_t i = 0; i < allTabs.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(allTabs[i], c.tab) << "case order";
        EXPECT_EQ(tabTitle(c.tab, true), QString::fromUtf8(c.english));
        EXPECT_EQ(tabTitle(c.tab, false), QString::fromUtf8(c.spanish));
        EXPECT_EQ(iconName(c.tab), QString::fromUtf8(c.symbol));
    }
}

TEST(SettingsVocabulary, TheSidebarListsDebugOnlyInDebugMode)
{
    const QList<Tab> withoutDebug{Tab::settings, Tab::keepAwake,     Tab::buttons,      Tab::smartButton,
                                  Tab::backup,   Tab::notifications, Tab::privacyLegal, Tab::share};
    const QList<Tab> withDebug{Tab::settings,      Tab::keepAwake, Tab::buttons,      Tab::smartButton, Tab::backup,
                               Tab::notifications, Tab::debug,     Tab::privacyLegal, Tab::share};
    EXPECT_EQ(availableTabs(false), withoutDebug);
    EXPECT_EQ(availableTabs(true), withDebug);
}

TEST(SettingsVocabulary, VersionAndConstants)
{
    EXPECT_EQ(appVersion(QStringLiteral("2.3")), QStringLiteral("2.3"));
    EXPECT_EQ(appVersion(QString()), QStringLiteral("1.0"));
    EXPECT_EQ(appVersion(QStringLiteral("  ")), QStringLiteral("1.0"));

    const QUrl mail(QStringLiteral("mailto:") + supportEmail.toString());
    EXPECT_TRUE(mail.isValid());
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), supportEmail.toString());
    EXPECT_TRUE(QUrl(websiteURLString.toString()).isValid());
    EXPECT_EQ(tabSectionSpacing, 8);
    EXPECT_EQ(windowAutosaveName, u"QuillmarshSettingsWindowFrame");
}

// --- The state --------------------------------------------------------------------------------

TEST_F(SettingsViewStateTest, WithNothingStoredTheWindowStartsInEnglishOnTheSystemTabFollowingTheSystem)
{
    SettingsViewState state(services(), ColorScheme::dark);
    EXPECT_TRUE(state.isEnglish());
    EXPECT_EQ(state.selectedTheme(), AppTheme::system);
    EXPECT_FALSE(state.useLightGlass());
    EXPECT_EQ(state.selectedTab(), Tab::settings);
    EXPECT_EQ(state.buttonsSubTab(), ButtonsSubTab::buttons);
    EXPECT_TRUE(state.notifyCapsLock());
    EXPECT_TRUE(state.notifyMicMuteUnmute());
    EXPECT_TRUE(state.notifyLowBattery());
    EXPECT_FALSE(state.notifyFCLock());
    EXPECT_TRUE(state.canDetectDoNotDisturb());
    EXPECT_FALSE(state.capsLockEnabled());
    EXPECT_EQ(state.savedMouseSpeedValue(), 1.0);
    EXPECT_EQ(state.savedWindowWidth(), 900.0);
    EXPECT_EQ(state.savedWindowHeight(), 960.0);
    EXPECT_FALSE(state.pendingDeleteProfileID());
    EXPECT_FALSE(state.smartButtonShortcutRecorderID());
}

TEST_F(SettingsViewStateTest, OnlyExactlyEspanolGivesSpanishTexts)
{
    SettingsViewState state(services());
    struct Case {
        const char* stored;
        bool english;
    };
    const Case cases[] = {
        {"Espa\xc3\xb1ol", false},
        {"espa\xc3\xb1ol", true},
        {"Espan\xcc\x83ol", true}, // decomposed ñ
        {"Spanish", true},
        {"English", true},
        {"", true},
    };
    for (const Case& c : cases) {
        temp.settings().set(SettingKey::generalLanguage, QString::fromUtf8(c.stored));
        EXPECT_EQ(state.isEnglish(), c.english) << c.stored;
        EXPECT_EQ(state.selectedLanguage(), c.english ? AppLanguage::english : AppLanguage::spanish) << c.stored;
        // Two literals: the one call a Q_OBJECT tr() would silently take over.
        EXPECT_EQ(state.text("Save", "Guardar"), c.english ? QStringLiteral("Save") : QStringLiteral("Guardar"))
            << c.stored;
    }
    temp.store(SettingKey::generalLanguage, DefaultsValue(42.0));
    EXPECT_TRUE(state.isEnglish()) << "a value of another kind";
}

TEST_F(SettingsViewStateTest, PickersStoreRawValues)
{
    SettingsViewState state(services());
    state.setSelectedLanguage(AppLanguage::spanish);
    EXPECT_EQ(temp.settings().string(SettingKey::generalLanguage).toUtf8(), QByteArray("Espa\xc3\xb1ol"));
    EXPECT_EQ(state.tabTitle(Tab::settings), QStringLiteral("Sistema"));
    state.setSelectedTheme(AppTheme::dark);
    EXPECT_EQ(temp.settings().string(SettingKey::generalTheme), QStringLiteral("Dark"));
    EXPECT_EQ(state.preferredColorScheme(), ColorScheme::dark);
}

TEST_F(SettingsViewStateTest, TwoInstancesSeeEachOthersWritesAtOnce)
{
    SettingsViewState menuWindow(services());
    SettingsViewState editorPanel(services());
    QSignalSpy language(&editorPanel, &SettingsViewState::languageChanged);
    QSignalSpy stored(&editorPanel, &SettingsViewState::storedSettingChanged);

    menuWindow.setSelectedLanguage(AppLanguage::spanish);
    EXPECT_EQ(language.count(), 1);
    EXPECT_FALSE(editorPanel.isEnglish());

    menuWindow.setNotifyFCLock(true);
    EXPECT_TRUE(editorPanel.notifyFCLock());
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored.last().at(0).value<SettingKey>(), SettingKey::notifyFCLock);

    // Per-instance state stays each instance's own.
    menuWindow.setSelectedTab(Tab::share);
    EXPECT_EQ(editorPanel.selectedTab(), Tab::settings);
}

TEST_F(SettingsViewStateTest, TheGlassFollowsTheThemeAndTheSystemSchemeAndSignalsOnlyRealChanges)
{
    SettingsViewState state(services(), ColorScheme::light);
    QSignalSpy glass(&state, &SettingsViewState::useLightGlassChanged);

    state.setSystemColorScheme(ColorScheme::dark);
    ASSERT_EQ(glass.count(), 1);
    EXPECT_FALSE(glass.last().at(0).toBool());

    state.setSelectedTheme(AppTheme::dark); // still dark
    EXPECT_EQ(glass.count(), 1);
    state.setSystemColorScheme(ColorScheme::light); // the dark theme ignores the system
    EXPECT_EQ(glass.count(), 1);
    state.setSelectedTheme(AppTheme::system);
    ASSERT_EQ(glass.count(), 2);
    EXPECT_TRUE(glass.last().at(0).toBool());
}

TEST_F(SettingsViewStateTest, TheSidebarFollowsDebugModeSwitchedAnywhere)
{
    SettingsViewState state(services());
    QSignalSpy tabs(&state, &SettingsViewState::availableTabsChanged);
    EXPECT_EQ(state.availableTabs().size(), 8);
    monitor.setDebugMode(true);
    EXPECT_EQ(tabs.count(), 1);
    EXPECT_EQ(state.availableTabs().at(6), Tab::debug);
    monitor.setDebugMode(true);
    EXPECT_EQ(tabs.count(), 1) << "no change, no signal";
}

TEST_F(SettingsViewStateTest, SettersSignalOnlyChanges)
{
    SettingsViewState state(services());
    QSignalSpy tab(&state, &SettingsViewState::selectedTabChanged);
    state.setSelectedTab(Tab::settings);
    EXPECT_EQ(tab.count(), 0);
    state.setSelectedTab(Tab::debug);
    EXPECT_EQ(tab.count(), 1);

    QSignalSpy pending(&state, &SettingsViewState::pendingDeleteProfileIDChanged);
    const QUuid id = QUuid::createUuid();
    state.setPendingDeleteProfileID(id);
    state.setPendingDeleteProfileID(id);
    state.setPendingDeleteProfileID(std::nullopt);
    EXPECT_EQ(pending.count(), 2);
}

TEST_F(SettingsViewStateTest, ATransferResultSetsTitleAndMessageBeforeTheFlag)
{
    SettingsViewState state(services());
    QString titleSeen;
    QObject::connect(&state, &SettingsViewState::showProfilesTransferAlertChanged, &state,
            [&] { titleSeen = state.profilesTransferAlertTitle() + QLatin1Char('|') + state.profilesTransferAlertMessage(); });
    state.showProfilesTransferResult(QStringLiteral("Exported"), QStringLiteral("3 profiles"));
    EXPECT_TRUE(state.showProfilesTransferAlert());
    EXPECT_EQ(titleSeen, QStringLiteral("Exported|3 profiles"));
}

TEST_F(SettingsViewStateTest, AnUnsavedPointerSpeedIsSetBackAfterFiveSecondsToTheSavedValueOfThatMoment)
{
    SettingsViewState state(services());
    state.setSavedMouseSpeedValue(1.0);
    monitor.setMouseSpeed(1.3, false);
    state.scheduleMouseSpeedRevertIfNeeded();
    ASSERT_TRUE(state.hasPendingMouseSpeedRevert());

    state.setSavedMouseSpeedValue(1.1);
    clock.advance(4.9);
    EXPECT_DOUBLE_EQ(monitor.mouseSpeed(), 1.3);
    clock.advance(0.2);
    EXPECT_DOUBLE_EQ(monitor.mouseSpeed(), 1.1);
    EXPECT_FALSE(state.hasPendingMouseSpeedRevert());
    EXPECT_FALSE(temp.contains(SettingKey::trackballMouseSpeed)) << "the revert is not stored";
}

TEST_F(SettingsViewStateTest, ASpeedAtTheSavedValueSchedulesNothingAndACancelledRevertNeverFires)
{
    SettingsViewState state(services());
    state.setSavedMouseSpeedValue(1.0);
    monitor.setMouseSpeed(1.00005, false);
    state.scheduleMouseSpeedRevertIfNeeded();
    EXPECT_FALSE(state.hasPendingMouseSpeedRevert());

    monitor.setMouseSpeed(1.5, false);
    state.scheduleMouseSpeedRevertIfNeeded();
    EXPECT_TRUE(state.hasPendingMouseSpeedRevert());
    state.cancelMouseSpeedRevertTimer();
    clock.advance(10.0);
    EXPECT_DOUBLE_EQ(monitor.mouseSpeed(), 1.5);
}

} // namespace
