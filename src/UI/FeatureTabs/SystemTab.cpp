#include "UI/FeatureTabs/SystemTab.h"

#include "Core/Background/LaunchAtLoginManager.h"
#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "UI/Controls/Colours.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/Controls/GlassLook.h"
#include "UI/Controls/ReadoutLine.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/FeatureTabs/GlowingDot.h"
#include "UI/SettingsView/ButtonLooks.h"
#include "UI/SettingsView/SettingsView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

template <typename Enum, std::size_t N>
int indexOf(Enum value, const std::array<Enum, N>& cases)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (cases[i] == value)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

SystemTab::SystemTab(SettingsView& view, QWidget* parent)
    : TabPage(SettingsVocabulary::Tab::settings, parent)
    , m_view(view)
    , m_state(view.state())
{
    addSection(buildGeneral());
    addSection(buildStatus());
    addSection(buildStartup());
    addSection(buildAccessibility());
    addSection(buildAutomation());
    addSection(buildPrivacy());
    addSection(buildDebug());
    addSection(buildReportBug());
    addSection(buildTechnicalNote());

    const SettingsViewServices& services = m_state.services();
    connect(&m_state, &SettingsViewState::languageChanged, this, &SystemTab::retranslate);
    connect(&m_view.glassLook(), &UI::GlassLook::lightChanged, this, &SystemTab::restyle);
    connect(&m_state, &SettingsViewState::storedSettingChanged, this, [this](SettingKey key) {
        switch (key) {
        case SettingKey::generalTheme:
            syncTheme();
            break;
        case SettingKey::generalLanguage:
            syncLanguage();
            break;
        case SettingKey::privacyStoreLocalOnly:
        case SettingKey::privacyShareUsageData:
            syncPrivacy();
            break;
        default:
            break;
        }
    });
    connect(&services.monitor, &EventMonitor::isRunningChanged, this, &SystemTab::syncStatus);
    connect(&services.monitor, &EventMonitor::startRefusedChanged, this, &SystemTab::syncStatus);
    connect(&services.monitor, &EventMonitor::debugModeChanged, this, &SystemTab::syncDebugMode);
    connect(&services.monitor, &EventMonitor::lastEventChanged, this, &SystemTab::syncLastEvent);
    connect(&services.loginManager, &LaunchAtLoginManager::isEnabledChanged, this, &SystemTab::syncLaunchAtLogin);
    connect(&services.permissions, &PermissionsManager::accessibilityGrantedChanged, this, &SystemTab::syncAccessibility);

    syncTheme();
    syncLanguage();
    syncLaunchAtLogin();
    syncPrivacy();
    syncDebugMode();
    restyle();
    retranslate();
}

QString SystemTab::technicalNoteBody(bool isEnglish)
{
    if (isEnglish) {
        return QStringLiteral("Quillmarsh reads pointing devices in the kernel's input layer and sees buttons before the "
                              "desktop handles them. For generic trackballs this is usually enough.\n"
                              "\n"
                              "What it uses:\n"
                              "\u2022 evdev, to read each mouse and trackball and grab it\n"
                              "\u2022 A uinput clone of each device, to write what it passes on\n"
                              "\u2022 udev, to learn of devices as they come and go\n"
                              "\u2022 The X keyboard extension or, in a Wayland session, the keyboards themselves, for the "
                              "modifier keys");
    }
    return QStringLiteral("Quillmarsh lee los dispositivos de puntero en la capa de entrada del kernel y ve los botones "
                          "antes de que el escritorio los procese. Para trackballs gen\u00e9ricos esto suele ser suficiente.\n"
                          "\n"
                          "Qu\u00e9 usa:\n"
                          "\u2022 evdev, para leer cada mouse y trackball en exclusiva\n"
                          "\u2022 Un clon uinput de cada dispositivo, para escribir lo que deja pasar\n"
                          "\u2022 udev, para saber de los dispositivos que llegan y se van\n"
                          "\u2022 La extensi\u00f3n de teclado de X o, en una sesi\u00f3n Wayland, los propios teclados, para "
                          "las teclas modificadoras");
}

void SystemTab::bilingual(QWidget* widget, const QString& english, const QString& spanish)
{
    m_texts.append({widget, english, spanish});
}

void SystemTab::retranslate()
{
    for (const BilingualText& entry : std::as_const(m_texts)) {
        const QString text = m_state.text(entry.english, entry.spanish);
        if (auto* box = qobject_cast<UI::GlassGroupBox*>(entry.widget))
            box->setTitle(text);
        else if (auto* label = qobject_cast<QLabel*>(entry.widget))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(entry.widget))
            button->setText(text);
    }
    m_technicalNoteBody->setText(technicalNoteBody(m_state.isEnglish()));
    syncStatus();
    syncAccessibility();
    syncLastEvent();
}

void SystemTab::restyle()
{
    const bool light = m_view.glassLook().isLight();
    const QColor secondary = UI::Colours::named(UI::NamedColour::secondaryLabel, light);
    for (QLabel* label : std::as_const(m_secondary)) {
        UI::Colours::setTextColour(label, secondary);
    }
    UI::Colours::setTextColour(m_lastEvent, secondary);
    ButtonLooks::prominent(m_reportBug, light);
    syncStatus();
    syncAccessibility();
}

void SystemTab::syncTheme()
{
    const QSignalBlocker blocker(m_themePicker);
    m_themePicker->setCurrentIndex(indexOf(m_state.selectedTheme(), SettingsVocabulary::allThemes));
}

void SystemTab::syncLanguage()
{
    const QSignalBlocker blocker(m_languagePicker);
    m_languagePicker->setCurrentIndex(indexOf(m_state.selectedLanguage(), SettingsVocabulary::allLanguages));
}

void SystemTab::syncStatus()
{
    const bool running = m_state.services().monitor.isRunning();
    const bool light = m_view.glassLook().isLight();
    const UI::NamedColour colour = running ? UI::NamedColour::green : UI::NamedColour::red;
    m_statusDot->setColour(UI::Colours::named(colour, light));
    m_statusTitle->setText(running ? m_state.text(QStringLiteral("Monitor active"), QStringLiteral("Monitor activo"))
                                   : m_state.text(QStringLiteral("Monitor stopped"), QStringLiteral("Monitor detenido")));
    m_statusSubtitle->setText(running ? m_state.text(QStringLiteral("Intercepting trackball events"),
                                                     QStringLiteral("Interceptando eventos del trackball"))
                                      : m_state.text(QStringLiteral("Enable it to use button mappings"),
                                                     QStringLiteral("Act\u00edvalo para usar los botones")));
    m_statusButton->setText(running ? m_state.text(QStringLiteral("Stop"), QStringLiteral("Detener"))
                                    : m_state.text(QStringLiteral("Start"), QStringLiteral("Activar")));
    m_startRefusedRow->setVisible(!running && m_state.services().monitor.startRefused());
    const QColor warning = UI::Colours::named(UI::NamedColour::orange, light);
    m_startRefusedSymbol->setColour(warning);
    UI::Colours::setTextColour(m_startRefusedText, warning);
    // The button's colour says what it does: red stops, green starts. A style sheet costs a
    // restyle of the button, so it is set only when the look really changes.
    const ButtonLook look{running, light};
    if (m_statusButtonLook != look) {
        m_statusButtonLook = look;
        ButtonLooks::prominent(m_statusButton, light, running ? UI::NamedColour::red : UI::NamedColour::green);
        m_statusButton->setProperty("tint", running ? QStringLiteral("red") : QStringLiteral("green"));
    }
}

void SystemTab::syncLaunchAtLogin()
{
    const QSignalBlocker blocker(m_launchAtLogin);
    m_launchAtLogin->setChecked(m_state.services().loginManager.isEnabled());
}

void SystemTab::syncAccessibility()
{
    const bool granted = m_state.services().permissions.accessibilityGranted();
    const bool light = m_view.glassLook().isLight();
    m_accessibilitySymbol->setSymbolName(granted ? QStringLiteral("checkmark.shield.fill")
                                                 : QStringLiteral("xmark.shield.fill"));
    m_accessibilitySymbol->setColour(UI::Colours::named(granted ? UI::NamedColour::green : UI::NamedColour::red, light));
    m_accessibilityStatus->setText(granted
                                       ? m_state.text(QStringLiteral("Permission granted"), QStringLiteral("Permiso concedido"))
                                       : m_state.text(QStringLiteral("Permission required"), QStringLiteral("Permiso requerido")));
    m_modifierKeysRow->setVisible(!m_state.services().permissions.modifierKeysReadable());
    m_modifierKeysSymbol->setColour(UI::Colours::named(UI::NamedColour::orange, light));
}

void SystemTab::syncPrivacy()
{
    {
        const QSignalBlocker blocker(m_storeLocalOnly);
        m_storeLocalOnly->setChecked(m_state.privacyStoreLocalOnly());
    }
    const QSignalBlocker blocker(m_shareUsageData);
    m_shareUsageData->setChecked(m_state.privacyShareUsageData());
}

void SystemTab::syncDebugMode()
{
    const QSignalBlocker blocker(m_debugMode);
    m_debugMode->setChecked(m_state.services().monitor.debugMode());
}

void SystemTab::syncLastEvent()
{
    // Shown whether debug mode is on or not, once anything has been seen.
    const std::optional<MouseEventInfo>& event = m_state.services().monitor.lastEvent();
    m_lastEvent->setVisible(event.has_value());
    if (!event)
        return;
    m_lastEvent->setText(m_state.text(QStringLiteral("Last event"), QStringLiteral("\u00daltimo evento"))
                         + QStringLiteral(": ") + event->type + QStringLiteral(" | btn=")
                         + QString::asprintf("%lld", static_cast<long long>(event->buttonNumber)));
}
