#include "UI/FeatureTabs/SystemTab.h"

#include "Core/Settings/Settings.h"
#include "Platform/AccessibilityTrust.h"
#include "Platform/InputEvent.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "QuillmarshApp.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/Controls/ReadoutLine.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/FeatureTabs/BugReportMail.h"

#include "support/SettingsViewFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <functional>

namespace {

using Platform::AccessibilityTrust::Simulation::setTrusted;
using Request = Platform::Workspace::Simulation::Request;
using Tab = SettingsView::Tab;

const QString kMailLink = QStringLiteral(
    "mailto:support@quillmarsh.app?subject=Quillmarsh%20Bug%20Report"
    "&body=Describe%20the%20issue,%20expected%20behavior,%20and%20steps%20to%20reproduce.");

// Every setting written while it lives, in order.
class WriteLog {
public:
    explicit WriteLog(Settings& settings)
    {
        QObject::connect(&settings, &Settings::changed, &m_context, [this](SettingKey key) { keys.push_back(key); });
    }
    std::vector<SettingKey> keys;

private:
    QObject m_context;
};

class SystemTabTest : public SettingsViewFixture {
protected:
    // A view on its System tab, as the window opens.
    SettingsView& openView()
    {
        SettingsView& view = makeView();
        EXPECT_NE(qobject_cast<SystemTab*>(view.currentPage()), nullptr);
        return view;
    }

    template <typename T = QWidget>
    static T* control(const SettingsView& view, const char* name)
    {
        T* widget = view.currentPage()->findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    static QString textOf(const SettingsView& view, const char* name)
    {
        QWidget* widget = control(view, name);
        if (auto* box = qobject_cast<UI::GlassGroupBox*>(widget))
            return box->title();
        if (auto* label = qobject_cast<QLabel*>(widget))
            return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return button->text();
        return QString();
    }

    // What the combo's popup does when the user picks an entry.
    static void choose(QComboBox* combo, const QString& entry)
    {
        const int index = combo->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    void startTap()
    {
        monitor.start();
        turn();
        ASSERT_TRUE(monitor.isRunning());
    }

    static std::vector<Request> openedURLs()
    {
        std::vector<Request> opened;
        for (const Request& request : Platform::Workspace::Simulation::requests()) {
            if (request.kind == Request::Kind::openURL)
                opened.push_back(request);
        }
        return opened;
    }
};

// --- Every control reaches its service or setting ---------------------------------------------

TEST_F(SystemTabTest, EachButtonReachesItsService)
{
    struct Case {
        const char* button;
        QString openedURL; // empty: the button opens nothing
        bool runsTheAutomationProbe;
    };
    const Case cases[] = {
        {"accessibilityOpenSettings",
         QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"), false},
        {"automationOpenSettings",
         QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"), false},
        {"requestAutomation", QString(), true},
        {"reportBugButton", kMailLink, false},
    };
    SettingsView& view = openView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Platform::Workspace::Simulation::clearRequests();
        const qsizetype scriptsBefore = Platform::ScriptRunner::Simulation::scripts().size();
        control<QPushButton>(view, c.button)->click();

        const std::vector<Request> opened = openedURLs();
        if (c.openedURL.isEmpty()) {
            EXPECT_TRUE(opened.empty());
        } else {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(QUrl(opened.front().target).toString(QUrl::FullyEncoded), c.openedURL);
        }
        const QStringList scripts = Platform::ScriptRunner::Simulation::scripts();
        ASSERT_EQ(scripts.size() - scriptsBefore, c.runsTheAutomationProbe ? 1 : 0);
        if (c.runsTheAutomationProbe) {
            EXPECT_TRUE(scripts.back().contains(QStringLiteral("System Events")));
        }
    }
}

TEST_F(SystemTabTest, EachSwitchActsOnItsClickAndShowsTheNewState)
{
    struct Case {
        const char* toggle;
        std::function<bool()> value;
    };
    const Case cases[] = {
        {"storeLocalOnlyToggle", [this] { return temp.settings().boolValue(SettingKey::privacyStoreLocalOnly); }},
        {"shareUsageDataToggle", [this] { return temp.settings().boolValue(SettingKey::privacyShareUsageData); }},
        {"debugModeToggle", [this] { return monitor.debugMode(); }},
        {"launchAtLoginToggle", [this] { return loginManager.isEnabled(); }},
    };
    SettingsView& view = openView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        auto* toggle = control<QCheckBox>(view, c.toggle);
        const bool before = c.value();
        EXPECT_EQ(toggle->isChecked(), before);
        toggle->click();
        EXPECT_EQ(c.value(), !before);
        EXPECT_EQ(toggle->isChecked(), !before);
        toggle->click();
        EXPECT_EQ(c.value(), before);
        EXPECT_EQ(toggle->isChecked(), before);
    }
}

TEST_F(SystemTabTest, ThePrivacySwitchesStoreTheirSettingAndDoNothingElse)
{
    SettingsView& view = openView();
    turn();
    Platform::Workspace::Simulation::clearRequests();
    const qsizetype scriptsBefore = Platform::ScriptRunner::Simulation::scripts().size();
    const std::size_t noticesBefore = Platform::Notifications::Simulation::delivered(notificationCenter).size();
    WriteLog writes(temp.settings());

    control<QCheckBox>(view, "storeLocalOnlyToggle")->click();
    control<QCheckBox>(view, "shareUsageDataToggle")->click();

    EXPECT_EQ(writes.keys, (std::vector<SettingKey>{SettingKey::privacyStoreLocalOnly, SettingKey::privacyShareUsageData}));
    EXPECT_FALSE(temp.settings().boolValue(SettingKey::privacyStoreLocalOnly));
    EXPECT_TRUE(temp.settings().boolValue(SettingKey::privacyShareUsageData));
    turn();
    EXPECT_TRUE(Platform::Workspace::Simulation::requests().empty()) << "nothing is sent anywhere";
    EXPECT_EQ(Platform::ScriptRunner::Simulation::scripts().size(), scriptsBefore);
    EXPECT_EQ(Platform::Notifications::Simulation::delivered(notificationCenter).size(), noticesBefore);
}

TEST_F(SystemTabTest, APickerChoiceStoresItsRawValueAndEveryEntryReadsTheSameInSpanish)
{
    struct Case {
        const char* picker;
        QString entry;
        SettingKey key;
    };
    const Case cases[] = {
        {"themePicker", QStringLiteral("Dark"), SettingKey::generalTheme},
        {"themePicker", QStringLiteral("Light"), SettingKey::generalTheme},
        {"themePicker", QStringLiteral("System"), SettingKey::generalTheme},
        {"languagePicker", QStringLiteral("Espa\u00f1ol"), SettingKey::generalLanguage},
        {"languagePicker", QStringLiteral("English"), SettingKey::generalLanguage},
    };
    SettingsView& view = openView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        WriteLog writes(temp.settings());
        choose(control<QComboBox>(view, c.picker), c.entry);
        EXPECT_EQ(writes.keys, std::vector<SettingKey>{c.key});
        EXPECT_EQ(temp.settings().string(c.key), c.entry);
        EXPECT_EQ(control<QComboBox>(view, c.picker)->currentText(), c.entry);
    }

    view.state().setSelectedLanguage(SettingsView::AppLanguage::spanish);
    auto entries = [&](const char* name) {
        QStringList texts;
        auto* combo = control<QComboBox>(view, name);
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    EXPECT_EQ(entries("themePicker"), (QStringList{QStringLiteral("System"), QStringLiteral("Light"), QStringLiteral("Dark")}));
    EXPECT_EQ(entries("languagePicker"), (QStringList{QStringLiteral("English"), QStringLiteral("Espa\u00f1ol")}));
}

TEST_F(SystemTabTest, TheWheelOverAPickerScrollsThePageAndChangesNothing)
{
    SettingsView& view = openView();
    for (const char* name : {"themePicker", "languagePicker"}) {
        SCOPED_TRACE(name);
        auto* picker = control<QComboBox>(view, name);
        const int before = picker->currentIndex();
        WriteLog writes(temp.settings());
        QSignalSpy activated(picker, &QComboBox::activated);
        const QPointF at(picker->width() / 2.0, picker->height() / 2.0);
        QWheelEvent wheel(at, picker->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(picker, &wheel);
        EXPECT_FALSE(wheel.isAccepted()) << "left to the page to scroll";
        EXPECT_EQ(picker->currentIndex(), before);
        EXPECT_EQ(activated.count(), 0);
        EXPECT_TRUE(writes.keys.empty());
    }
}

// --- The page follows the model and never writes back ----------------------------------------

TEST_F(SystemTabTest, ChangesMadeElsewhereShowHereWithoutBeingWrittenBack)
{
    SettingsView& view = openView();
    turn();
    WriteLog writes(temp.settings());
    QSignalSpy debugModeWrites(&monitor, &EventMonitor::debugModeChanged);

    temp.settings().set(SettingKey::generalTheme, "Dark");
    temp.settings().set(SettingKey::generalLanguage, "Espa\u00f1ol");
    temp.settings().set(SettingKey::privacyStoreLocalOnly, false);
    temp.settings().set(SettingKey::privacyShareUsageData, true);
    monitor.setDebugMode(true);
    loginManager.toggle();
    turn();

    EXPECT_EQ(control<QComboBox>(view, "themePicker")->currentText(), QStringLiteral("Dark"));
    EXPECT_EQ(control<QComboBox>(view, "languagePicker")->currentText(), QStringLiteral("Espa\u00f1ol"));
    EXPECT_FALSE(control<QCheckBox>(view, "storeLocalOnlyToggle")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(view, "shareUsageDataToggle")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(view, "debugModeToggle")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(view, "launchAtLoginToggle")->isChecked());

    EXPECT_EQ(writes.keys, (std::vector<SettingKey>{SettingKey::generalTheme, SettingKey::generalLanguage,
                                                     SettingKey::privacyStoreLocalOnly, SettingKey::privacyShareUsageData}))
        << "only the outside writes, none from the page";
    EXPECT_EQ(debugModeWrites.count(), 1);
    EXPECT_TRUE(loginManager.isEnabled());
}

TEST_F(SystemTabTest, AStoredValueOutsideThePickersShowsTheirDefaultAndStaysUntilTheUserPicks)
{
    temp.settings().set(SettingKey::generalTheme, "Sepia");
    temp.settings().set(SettingKey::generalLanguage, "Deutsch");
    SettingsView& view = openView();
    turn();

    EXPECT_EQ(control<QComboBox>(view, "themePicker")->currentText(), QStringLiteral("System"));
    EXPECT_EQ(control<QComboBox>(view, "languagePicker")->currentText(), QStringLiteral("English"));
    EXPECT_EQ(textOf(view, "reportBugButton"), QStringLiteral("Report a Bug")) << "any language but Espa\u00f1ol is English";
    EXPECT_EQ(temp.settings().string(SettingKey::generalTheme), QStringLiteral("Sepia"));
    EXPECT_EQ(temp.settings().string(SettingKey::generalLanguage), QStringLiteral("Deutsch"));

    choose(control<QComboBox>(view, "themePicker"), QStringLiteral("System"));
    EXPECT_EQ(temp.settings().string(SettingKey::generalTheme), QStringLiteral("System"));
}

TEST_F(SystemTabTest, AChoiceInTheOtherWindowShowsHere)
{
    SettingsView& mine = openView();
    SettingsView& other = openView();

    choose(control<QComboBox>(other, "languagePicker"), QStringLiteral("Espa\u00f1ol"));
    choose(control<QComboBox>(other, "themePicker"), QStringLiteral("Light"));
    control<QCheckBox>(other, "shareUsageDataToggle")->click();
    control<QCheckBox>(other, "debugModeToggle")->click();
    control<QCheckBox>(other, "launchAtLoginToggle")->click();

    EXPECT_EQ(control<QComboBox>(mine, "languagePicker")->currentText(), QStringLiteral("Espa\u00f1ol"));
    EXPECT_EQ(textOf(mine, "reportBugButton"), QStringLiteral("Reportar bug"));
    EXPECT_EQ(control<QComboBox>(mine, "themePicker")->currentText(), QStringLiteral("Light"));
    EXPECT_TRUE(control<QCheckBox>(mine, "shareUsageDataToggle")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(mine, "debugModeToggle")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(mine, "launchAtLoginToggle")->isChecked());
    EXPECT_TRUE(sidebarRowNames(mine).contains(QStringLiteral("sidebarRow.debug")));
}

TEST_F(SystemTabTest, SwitchingDebugModeOnShowsTheDebugTabInTheSidebarAndOffRemovesIt)
{
    SettingsView& view = openView();
    auto* toggle = control<QCheckBox>(view, "debugModeToggle");
    QStringList withoutDebug = sidebarRowNames(view);
    ASSERT_FALSE(withoutDebug.contains(QStringLiteral("sidebarRow.debug")));

    toggle->click();
    QStringList withDebug = withoutDebug;
    withDebug.insert(withoutDebug.indexOf(QStringLiteral("sidebarRow.privacyLegal")), QStringLiteral("sidebarRow.debug"));
    EXPECT_EQ(sidebarRowNames(view), withDebug);

    toggle->click();
    EXPECT_EQ(sidebarRowNames(view), withoutDebug);
}

TEST_F(SystemTabTest, AChosenThemeRestylesThePageAlreadyBuilt)
{
    SettingsView& view = openView();
    QWidget* page = view.currentPage();
    for (const bool light : {false, true}) {
        SCOPED_TRACE(light);
        choose(control<QComboBox>(view, "themePicker"), light ? QStringLiteral("Light") : QStringLiteral("Dark"));
        ASSERT_EQ(view.currentPage(), page);
        for (const UI::GlassGroupBox* box : page->findChildren<UI::GlassGroupBox*>())
            EXPECT_EQ(box->isLight(), light) << box->objectName().toStdString();
        EXPECT_EQ(control(view, "statusDot")->property("colour").value<QColor>(),
                  UI::Colours::named(UI::NamedColour::red, light));
        EXPECT_EQ(control<UI::SymbolLabel>(view, "accessibilitySymbol")->colour(),
                  UI::Colours::named(UI::NamedColour::green, light));
        for (const char* caption : {"statusSubtitle", "accessibilityHint", "privacyNote", "technicalNoteBody"}) {
            EXPECT_EQ(control<QLabel>(view, caption)->palette().color(QPalette::WindowText),
                      UI::Colours::named(UI::NamedColour::secondaryLabel, light))
                << caption;
        }
    }
}

// --- Texts ------------------------------------------------------------------------------------

TEST_F(SystemTabTest, EveryTextFollowsTheLanguageInPlace)
{
    struct Case {
        const char* widget;
        QString english;
        QString spanish;
    };
    const Case cases[] = {
        {"systemBox.general", QStringLiteral("General"), QStringLiteral("General")},
        {"systemBox.status", QStringLiteral("Status"), QStringLiteral("Estado")},
        {"systemBox.startup", QStringLiteral("Startup"), QStringLiteral("Inicio")},
        {"systemBox.accessibility", QStringLiteral("Accessibility"), QStringLiteral("Accesibilidad")},
        {"systemBox.automation", QStringLiteral("Automation"), QStringLiteral("Automatizaci\u00f3n")},
        {"systemBox.privacy", QStringLiteral("Privacy & Data"), QStringLiteral("Privacy & Data")},
        {"systemBox.debug", QStringLiteral("Debug"), QStringLiteral("Debug")},
        {"systemBox.reportBug", QStringLiteral("Report a Bug"), QStringLiteral("Reportar bug")},
        {"systemBox.technicalNote", QStringLiteral("Technical note"), QStringLiteral("Nota t\u00e9cnica")},
        {"themeLabel", QStringLiteral("Theme"), QStringLiteral("Tema")},
        {"languageLabel", QStringLiteral("Language"), QStringLiteral("Idioma")},
        {"statusTitle", QStringLiteral("Monitor stopped"), QStringLiteral("Monitor detenido")},
        {"statusSubtitle", QStringLiteral("Enable it to use button mappings"), QStringLiteral("Act\u00edvalo para usar los botones")},
        {"statusButton", QStringLiteral("Start"), QStringLiteral("Activar")},
        {"launchAtLoginTitle", QStringLiteral("Launch at login"), QStringLiteral("Iniciar con la sesi\u00f3n")},
        {"launchAtLoginDetail", QStringLiteral("Start automatically when you log in"),
         QStringLiteral("Lanzar autom\u00e1ticamente al iniciar sesi\u00f3n")},
        {"accessibilityStatusText", QStringLiteral("Permission granted"), QStringLiteral("Permiso concedido")},
        {"accessibilityOpenSettings", QStringLiteral("Open settings"), QStringLiteral("Abrir ajustes")},
        {"accessibilityHint", QStringLiteral("Open settings or README \u2192 Input access \u2192 run the udev rule command"),
         QStringLiteral("Abrir ajustes o README \u2192 Acceso a la entrada \u2192 ejecuta la orden de la regla udev")},
        {"modifierKeysText", QStringLiteral("Modifier-key functions need the keyboard rule (README)"),
         QStringLiteral("Las funciones con teclas modificadoras necesitan la regla de teclados (README)")},
        {"automationLabel", QStringLiteral("Automation"), QStringLiteral("Automatizaci\u00f3n")},
        {"requestAutomation", QStringLiteral("Request permission"), QStringLiteral("Solicitar permiso")},
        {"automationOpenSettings", QStringLiteral("Open settings"), QStringLiteral("Abrir ajustes")},
        {"automationHint",
         QStringLiteral("'Request permission' checks for a script host, which this desktop lacks; moving between "
                        "workspaces uses their shortcuts instead."),
         QStringLiteral("'Solicitar permiso' busca un int\u00e9rprete de scripts, que este escritorio no tiene; cambiar "
                        "de espacio de trabajo usa sus atajos.")},
        {"storeLocalOnlyToggle", QStringLiteral("Store data locally only"), QStringLiteral("Guardar datos solo localmente")},
        {"shareUsageDataToggle", QStringLiteral("Share anonymous usage data"),
         QStringLiteral("Compartir datos de uso an\u00f3nimos")},
        {"privacyNote", QStringLiteral("Quillmarsh uses local user settings and Accessibility permissions to map buttons."),
         QStringLiteral("Quillmarsh usa configuraci\u00f3n local del usuario y permisos de Accesibilidad para mapear botones.")},
        {"debugModeToggle", QStringLiteral("Debug mode"), QStringLiteral("Modo Debug")},
        {"supportTitle", QStringLiteral("Support"), QStringLiteral("Soporte")},
        {"supportDetail", QStringLiteral("Send a bug report by email"), QStringLiteral("Env\u00eda un reporte de bug por email")},
        {"reportBugButton", QStringLiteral("Report a Bug"), QStringLiteral("Reportar bug")},
        {"technicalNoteTitle", QStringLiteral("evdev and uinput with generic HID devices"),
         QStringLiteral("evdev y uinput con dispositivos HID gen\u00e9ricos")},
        {"technicalNoteBody", SystemTab::technicalNoteBody(true), SystemTab::technicalNoteBody(false)},
    };
    SettingsView& view = openView();
    QWidget* page = view.currentPage();
    for (const Case& c : cases)
        EXPECT_EQ(textOf(view, c.widget), c.english) << c.widget;

    view.state().setSelectedLanguage(SettingsView::AppLanguage::spanish);
    ASSERT_EQ(view.currentPage(), page) << "the page switches in place";
    for (const Case& c : cases)
        EXPECT_EQ(textOf(view, c.widget), c.spanish) << c.widget;

    view.state().setSelectedLanguage(SettingsView::AppLanguage::english);
    for (const Case& c : cases)
        EXPECT_EQ(textOf(view, c.widget), c.english) << c.widget;
}

TEST_F(SystemTabTest, TheTechnicalNoteHasOneEmptyLineBeforeItsFourBullets)
{
    for (const bool english : {true, false}) {
        const QStringList lines = SystemTab::technicalNoteBody(english).split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 7);
        EXPECT_FALSE(lines[0].isEmpty());
        EXPECT_TRUE(lines[1].isEmpty());
        EXPECT_EQ(lines[2], english ? QStringLiteral("What it uses:") : QStringLiteral("Qu\u00e9 usa:"));
        for (int i = 3; i < 7; ++i)
            EXPECT_TRUE(lines[i].startsWith(QStringLiteral("\u2022 "))) << lines[i].toStdString();
    }
    EXPECT_EQ(SystemTab::technicalNoteBody(true).split(QLatin1Char('\n'))[6],
              QStringLiteral("\u2022 The X keyboard extension or, in a Wayland session, the keyboards themselves, for the "
                             "modifier keys"));
}

// --- The bug-report mail ----------------------------------------------------------------------

TEST_F(SystemTabTest, TheBugReportLinkIsExactAndTheSameInSpanish)
{
    EXPECT_EQ(SettingsVocabulary::supportEmail, u"support@quillmarsh.app");
    EXPECT_EQ(BugReportMail::link(SettingsVocabulary::supportEmail), kMailLink);

    SettingsView& view = openView();
    view.state().setSelectedLanguage(SettingsView::AppLanguage::spanish);
    control<QPushButton>(view, "reportBugButton")->click();
    const std::vector<Request> opened = openedURLs();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(QUrl(opened.front().target), QUrl(kMailLink, QUrl::StrictMode));
}

TEST(BugReportMail, EncodesAsAURLQueryAllowsAndRefusesAnAddressNoURLCanHold)
{
    struct Encoding {
        QString text;
        QString encoded;
    };
    const Encoding encodings[] = {
        {QStringLiteral("Quillmarsh Bug Report"), QStringLiteral("Quillmarsh%20Bug%20Report")},
        {QStringLiteral("a,b.c-d_e~f!$&'()*+;=:@/?"), QStringLiteral("a,b.c-d_e~f!$&'()*+;=:@/?")},
        {QStringLiteral("50% \"x\" <y> #z"), QStringLiteral("50%25%20%22x%22%20%3Cy%3E%20%23z")},
        {QStringLiteral("\u00f1"), QStringLiteral("%C3%B1")},
    };
    for (const Encoding& e : encodings)
        EXPECT_EQ(BugReportMail::queryEncoded(e.text), e.encoded) << e.text.toStdString();

    struct Address {
        QString address;
        bool forms;
    };
    const Address addresses[] = {
        {QStringLiteral("support@quillmarsh.app"), true},
        {QStringLiteral("help+bugs@example.org"), true},
        {QStringLiteral("support @quillmarsh.app"), false},
        {QStringLiteral("sup<port>@quillmarsh.app"), false},
    };
    for (const Address& a : addresses)
        EXPECT_EQ(BugReportMail::url(a.address).has_value(), a.forms) << a.address.toStdString();
}

// --- Status, Accessibility, Startup and the last event ----------------------------------------

TEST_F(SystemTabTest, TheStatusBoxShowsTheTapAsTheMonitorPublishesIt)
{
    struct Case {
        bool running;
        QString title;
        QString subtitle;
        QString button;
        QString tint;
    };
    const Case cases[] = {
        {true, QStringLiteral("Monitor active"), QStringLiteral("Intercepting trackball events"), QStringLiteral("Stop"),
         QStringLiteral("red")},
        {false, QStringLiteral("Monitor stopped"), QStringLiteral("Enable it to use button mappings"),
         QStringLiteral("Start"), QStringLiteral("green")},
        {true, QStringLiteral("Monitor active"), QStringLiteral("Intercepting trackball events"), QStringLiteral("Stop"),
         QStringLiteral("red")},
    };
    SettingsView& view = openView();
    auto* button = control<QPushButton>(view, "statusButton");
    startTap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        turn();
        ASSERT_EQ(monitor.isRunning(), c.running);
        EXPECT_EQ(textOf(view, "statusTitle"), c.title);
        EXPECT_EQ(textOf(view, "statusSubtitle"), c.subtitle);
        EXPECT_EQ(button->text(), c.button);
        EXPECT_EQ(button->property("tint").toString(), c.tint);
        const QColor dot = control(view, "statusDot")->property("colour").value<QColor>();
        EXPECT_EQ(dot, UI::Colours::named(c.running ? UI::NamedColour::green : UI::NamedColour::red, true));
        button->click();
        EXPECT_EQ(button->text(), c.button) << "the box changes when the monitor publishes, just after the click";
    }
}

TEST_F(SystemTabTest, StartWithoutAccessibilityLeavesTheTapStoppedAndBringsUpThePrompt)
{
    setTrusted(false);
    permissions.refresh();
    SettingsView& view = openView();
    QWidget* refused = control(view, "startRefusedRow");
    EXPECT_TRUE(refused->isHidden()) << "nothing tried yet";
    control<QPushButton>(view, "statusButton")->click();
    turn();
    EXPECT_FALSE(monitor.isRunning());
    EXPECT_TRUE(Platform::AccessibilityTrust::Simulation::promptShown());
    EXPECT_EQ(textOf(view, "statusTitle"), QStringLiteral("Monitor stopped"));
    EXPECT_EQ(textOf(view, "statusButton"), QStringLiteral("Start"));
    // The click is answered on screen: the box says why nothing started.
    EXPECT_FALSE(refused->isHidden());
    EXPECT_EQ(textOf(view, "startRefusedText"),
              QStringLiteral("No input access: install the udev rule (Open settings, under Accessibility)"));
    view.state().setSelectedLanguage(SettingsView::AppLanguage::spanish);
    EXPECT_EQ(textOf(view, "startRefusedText"),
              QStringLiteral("Sin acceso a la entrada: instala la regla udev (Abrir ajustes, en Accesibilidad)"));

    setTrusted(true);
    permissions.refresh();
    control<QPushButton>(view, "statusButton")->click();
    turn();
    EXPECT_TRUE(monitor.isRunning());
    EXPECT_TRUE(refused->isHidden()) << "gone once the tap runs";
}

TEST_F(SystemTabTest, TheAccessibilityRowFollowsEachRefresh)
{
    struct Case {
        bool trusted;
        QString symbol;
        UI::NamedColour colour;
        QString text;
    };
    const Case cases[] = {
        {false, QStringLiteral("xmark.shield.fill"), UI::NamedColour::red, QStringLiteral("Permission required")},
        {true, QStringLiteral("checkmark.shield.fill"), UI::NamedColour::green, QStringLiteral("Permission granted")},
    };
    SettingsView& view = openView();
    for (const Case& c : cases) {
        setTrusted(c.trusted);
        permissions.refresh();
        auto* symbol = control<UI::SymbolLabel>(view, "accessibilitySymbol");
        EXPECT_EQ(symbol->symbolName(), c.symbol);
        EXPECT_EQ(symbol->colour(), UI::Colours::named(c.colour, true));
        EXPECT_EQ(textOf(view, "accessibilityStatusText"), c.text);
    }
}

TEST_F(SystemTabTest, WhereTheModifierKeysCannotBeReadTheAccessibilityBoxSaysTheirFunctionsNeedTheKeyboardRule)
{
    SettingsView& view = openView();
    QWidget* row = control(view, "modifierKeysRow");
    EXPECT_TRUE(row->isHidden()) << "readable keys need no word";
    // A Wayland session without the rule, then with it: each refresh decides.
    for (const bool readable : {false, true}) {
        Platform::AccessibilityTrust::Simulation::setModifierKeysReadable(readable);
        permissions.refresh();
        EXPECT_EQ(row->isHidden(), readable) << readable;
    }
    Platform::AccessibilityTrust::Simulation::setModifierKeysReadable(false);
    permissions.refresh();
    EXPECT_EQ(control<UI::SymbolLabel>(view, "modifierKeysSymbol")->symbolName(), QStringLiteral("keyboard"));
    view.state().setSelectedLanguage(SettingsView::AppLanguage::spanish);
    EXPECT_EQ(textOf(view, "modifierKeysText"),
              QStringLiteral("Las funciones con teclas modificadoras necesitan la regla de teclados (README)"));
}

TEST_F(SystemTabTest, ALoginItemTheSystemRefusesLeavesTheSwitchWhereItWas)
{
    // No entry can be written where a file stands in for the autostart folder.
    QFile blocker(QDir(autostartRoot.path()).filePath(QStringLiteral("autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsView& view = openView();
    auto* toggle = control<QCheckBox>(view, "launchAtLoginToggle");
    toggle->click();
    EXPECT_FALSE(loginManager.isEnabled());
    EXPECT_FALSE(toggle->isChecked());
}

TEST_F(SystemTabTest, TheLastEventLineAppearsWithTheFirstEventWhateverTheDebugMode)
{
    SettingsView& view = openView();
    auto* line = control<ReadoutLine>(view, "lastEventLine");
    EXPECT_TRUE(line->isHidden()) << "before the first event the box shows only the switch";

    startTap();
    Platform::InputEvent scroll(Platform::EventType::scrollWheel, QPointF(400, 300));
    scroll.setIntegerValueField(Platform::EventField::scrollWheelEventDeltaAxis1, 1);
    Platform::SimulatedPlatform::session().injectHardwareEvent(scroll);
    turn();
    EXPECT_FALSE(line->isHidden());
    EXPECT_EQ(line->text(), QStringLiteral("Last event: scrollWheel | btn=-1"));

    view.state().setSelectedLanguage(SettingsView::AppLanguage::spanish);
    Platform::InputEvent press(Platform::EventType::otherMouseDown, QPointF(400, 300));
    press.setIntegerValueField(Platform::EventField::mouseEventButtonNumber, 2);
    Platform::SimulatedPlatform::session().injectHardwareEvent(press);
    turn();
    EXPECT_EQ(line->text(), QStringLiteral("\u00daltimo evento: otherMouseDown | btn=2"));
    EXPECT_FALSE(monitor.debugMode());
}

// --- The application's permission watch restarts a stopped tap -----------------------------

class SystemTabWithTheApplication : public ::testing::Test, protected FreshPlatform {
protected:
    static void turn()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    SystemTabWithTheApplication()
    {
        QuillmarshEnvironment environment;
        environment.defaultsFilePath = dir.filePath(QStringLiteral("quillmarsh/defaults.json"));
        environment.autostartConfigRoot = dir.path();
        environment.clockMode = Platform::Clock::Mode::manual;
        environment.showMenuBarItem = false;
        app = std::make_unique<QuillmarshApp>(environment);
        app->labelDidAppear();
        view.reset(app->makeSettingsView());
        turn();
    }
    ~SystemTabWithTheApplication() override
    {
        view.reset();
        app.reset();
        turn();
    }

    QString statusTitle() const
    {
        return view->currentPage()->findChild<QLabel*>(QStringLiteral("statusTitle"))->text();
    }

    QTemporaryDir dir;
    std::unique_ptr<QuillmarshApp> app;
    std::unique_ptr<SettingsView> view;
};

TEST_F(SystemTabWithTheApplication, StopHoldsOnlyUntilTheNextPermissionCheckWhileAccessibilityIsGranted)
{
    struct Case {
        bool trusted;
        QString afterTheCheck;
    };
    const Case cases[] = {
        {true, QStringLiteral("Monitor active")},
        {false, QStringLiteral("Monitor stopped")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trusted);
        setTrusted(true);
        app->permissions().refresh();
        app->clock().advance(2.0);
        turn();
        ASSERT_EQ(statusTitle(), QStringLiteral("Monitor active"));

        view->currentPage()->findChild<QPushButton*>(QStringLiteral("statusButton"))->click();
        turn();
        EXPECT_EQ(statusTitle(), QStringLiteral("Monitor stopped"));
        setTrusted(c.trusted);
        app->clock().advance(1.9);
        turn();
        EXPECT_EQ(statusTitle(), QStringLiteral("Monitor stopped"));
        app->clock().advance(0.1);
        turn();
        EXPECT_EQ(statusTitle(), c.afterTheCheck);
    }
}

} // namespace
