// The notifications tab's page: its four switches bound to the stored settings, in either
// window, and the Focus box with its texts, symbols and button, updated in place.
#include "Platform/Simulated/SimulatedPlatform.h"

#include "UI/Controls/Colours.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/SettingsView/SettingsVocabulary.h"

#include "support/SettingsViewFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

namespace Recorded = Platform::Notifications::Simulation;
using Language = SettingsView::AppLanguage;

class NotificationsTabTest : public SettingsViewFixture {
protected:
    SettingsView& openTab(Language language = Language::english)
    {
        SettingsView& view = makeView();
        view.state().setSelectedLanguage(language);
        view.state().setSelectedTab(SettingsView::Tab::notifications);
        view.show();
        turn();
        return view;
    }
    static QWidget& page(const SettingsView& view) { return *view.currentPage(); }
    static QWidget* focusBox(const SettingsView& view) { return find(page(view), QStringLiteral("focusGroupBox")); }
    static QString text(const SettingsView& view, const char* name)
    {
        const QWidget* w = find(page(view), QString::fromLatin1(name));
        if (auto* label = qobject_cast<const QLabel*>(w))
            return label->text();
        if (auto* button = qobject_cast<const QAbstractButton*>(w))
            return button->text();
        return QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }
};

struct SwitchCase {
    const char* objectName;
    SettingKey key;
    const char* label;
    bool storedDefault;
};
const SwitchCase kSwitchCases[] = {
    {"notifyLowBattery", SettingKey::notifyLowBattery, "Low Battery", true},
    {"notifyCapsLock", SettingKey::notifyCapsLock, "Caps Lock", true},
    {"notifyFCLock", SettingKey::notifyFCLock, "FC Lock", false},
    {"notifyMicMuteUnmute", SettingKey::notifyMicMuteUnmute, "Mic Mute / Unmute", true},
};

class NotificationSwitches : public NotificationsTabTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(NotificationSwitches, ShowTheStoredSettingAndAClickWritesItAndNothingElse)
{
    const SwitchCase& c = GetParam();
    SettingsView& view = openTab(Language::spanish);
    auto* toggle = find<QCheckBox>(page(view), QString::fromLatin1(c.objectName));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), QString::fromUtf8(c.label)) << "the same in both languages";
    EXPECT_EQ(toggle->isChecked(), c.storedDefault);

    int reads = 0;
    QObject::connect(&view, &SettingsView::systemStatusRead, [&] { ++reads; });
    Recorded::clearDelivered(notificationCenter);
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    EXPECT_EQ(temp.settings().boolValue(c.key), !c.storedDefault);
    EXPECT_EQ(toggle->isChecked(), !c.storedDefault);
    turn();
    EXPECT_EQ(reads, 0) << "no refresh";
    EXPECT_TRUE(Recorded::delivered(notificationCenter).empty()) << "no notice";
}

TEST_P(NotificationSwitches, AWriteInOneWindowShowsInTheOther)
{
    const SwitchCase& c = GetParam();
    SettingsView& first = openTab();
    SettingsView& second = openTab();
    auto* mine = find<QCheckBox>(page(first), QString::fromLatin1(c.objectName));
    auto* theirs = find<QCheckBox>(page(second), QString::fromLatin1(c.objectName));
    QTest::mouseClick(mine, Qt::LeftButton, {}, mine->rect().center());
    EXPECT_EQ(theirs->isChecked(), !c.storedDefault);

    // Written elsewhere, as a backup import does: both follow.
    temp.settings().set(c.key, c.storedDefault);
    EXPECT_EQ(mine->isChecked(), c.storedDefault);
    EXPECT_EQ(theirs->isChecked(), c.storedDefault);
}

INSTANTIATE_TEST_SUITE_P(Switches, NotificationSwitches, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return std::string(info.param.objectName); });

TEST_F(NotificationsTabTest, TheFocusBoxComesAndGoesInPlaceAboveTheSwitches)
{
    statusProbes.focus = false;
    SettingsView& view = openTab();
    QWidget* const built = view.currentPage();
    QWidget* box = focusBox(view);
    auto* switches = find<UI::GlassGroupBox>(page(view), QStringLiteral("notificationsGroupBox"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(switches, nullptr);
    EXPECT_FALSE(box->isVisible()) << "Focus is off and readable at first";

    auto* toggle = find<QCheckBox>(page(view), QStringLiteral("notifyCapsLock"));
    toggle->setFocus();
    statusProbes.focus = true;
    clock.advance(SettingsVocabulary::statusPollPeriod);
    Platform::SimulatedAlerts::answer(QStringLiteral("OK"));
    EXPECT_TRUE(box->isVisible());
    EXPECT_LT(box->geometry().bottom(), switches->geometry().top());
    EXPECT_EQ(text(view, "focusStateLine"), QStringLiteral("Focus / Do Not Disturb is active"));

    statusProbes.focus = std::nullopt;
    clock.advance(SettingsVocabulary::statusPollPeriod);
    EXPECT_TRUE(box->isVisible());
    statusProbes.focus = false;
    clock.advance(SettingsVocabulary::statusPollPeriod);
    EXPECT_FALSE(box->isVisible());

    EXPECT_EQ(view.currentPage(), built) << "no rebuild";
    EXPECT_EQ(focusBox(view), box);
    EXPECT_TRUE(toggle->hasFocus()) << "the switch keeps the keyboard focus";
}

struct TextsCase {
    Language language;
    bool focusOn;
    const char* stateLine;
    const char* hint;
    const char* button;
};
const TextsCase kTextsCases[] = {
    {Language::english, true, "Focus / Do Not Disturb is active",
     "If popups are missing, check Focus and Quillmarsh notification options.", "Open notification settings"},
    {Language::english, false, "Unable to detect Focus automatically",
     "If popups are missing, check Focus and Quillmarsh notification options.", "Open notification settings"},
    {Language::spanish, true, "Focus / No molestar está activo",
     "Si no ves popups, revisa Focus y las opciones de Notificaciones para Quillmarsh.", "Abrir ajustes de notificaciones"},
    {Language::spanish, false, "No se pudo detectar Focus automáticamente",
     "Si no ves popups, revisa Focus y las opciones de Notificaciones para Quillmarsh.", "Abrir ajustes de notificaciones"},
};

TEST_F(NotificationsTabTest, TheBoxesSpeakTheWindowsLanguageAndFollowAChangeOfIt)
{
    for (const TextsCase& c : kTextsCases) {
        SCOPED_TRACE(std::string(c.stateLine));
        // On, or unreadable.
        statusProbes.focus = c.focusOn ? std::optional<bool>(true) : std::nullopt;
        SettingsView& view = openTab(c.language == Language::english ? Language::spanish : Language::english);
        view.state().setSelectedLanguage(c.language); // while the page is shown
        EXPECT_EQ(text(view, "focusStateLine"), QString::fromUtf8(c.stateLine));
        EXPECT_EQ(text(view, "focusHint"), QString::fromUtf8(c.hint));
        EXPECT_EQ(text(view, "openNotificationSettings"), QString::fromUtf8(c.button));
        auto* focus = find<UI::GlassGroupBox>(page(view), QStringLiteral("focusGroupBox"));
        auto* switches = find<UI::GlassGroupBox>(page(view), QStringLiteral("notificationsGroupBox"));
        EXPECT_EQ(focus->title(), QStringLiteral("Focus"));
        EXPECT_EQ(switches->title(), QStringLiteral("Notificaciones")) << "Spanish in both languages";
        view.hide();
        while (!Platform::SimulatedAlerts::waiting().empty())
            Platform::SimulatedAlerts::answer(QStringLiteral("OK"));
    }
}

TEST_F(NotificationsTabTest, SymbolsAndTheStateLineColourFollowTheGlass)
{
    statusProbes.focus = true;
    SettingsView& view = openTab();
    EXPECT_EQ(find<UI::GlassGroupBox>(page(view), QStringLiteral("focusGroupBox"))->symbolName(), QStringLiteral("moon.stars"));
    EXPECT_EQ(find<UI::GlassGroupBox>(page(view), QStringLiteral("notificationsGroupBox"))->symbolName(),
              QStringLiteral("bell.badge"));
    auto* moon = find<UI::SymbolLabel>(page(view), QStringLiteral("focusSymbol"));
    EXPECT_EQ(moon->symbolName(), QStringLiteral("moon.fill"));

    auto* line = find<QLabel>(page(view), QStringLiteral("focusStateLine"));
    for (const SettingsView::AppTheme theme : {SettingsView::AppTheme::dark, SettingsView::AppTheme::light}) {
        view.state().setSelectedTheme(theme);
        const bool light = theme == SettingsView::AppTheme::light;
        const QColor yellow = UI::Colours::named(UI::NamedColour::yellow, light);
        EXPECT_EQ(line->palette().color(QPalette::WindowText), yellow) << "light " << light;
        EXPECT_EQ(moon->colour(), yellow);
    }
}

TEST_F(NotificationsTabTest, TheButtonOpensTheNotificationSettings)
{
    statusProbes.focus = std::nullopt;
    SettingsView& view = openTab();
    Platform::Workspace::Simulation::clearRequests();
    auto* button = find<QPushButton>(page(view), QStringLiteral("openNotificationSettings"));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    using Request = Platform::Workspace::Simulation::Request;
    EXPECT_EQ(Platform::Workspace::Simulation::requests(),
              (std::vector<Request>{{Request::Kind::openURL, SettingsVocabulary::notificationsSettingsAddress.toString()}}));
}

} // namespace
