// The System tab's nine boxes, each built once with its controls wired; what they show is
// filled in by the tab's sync functions.
#include "UI/FeatureTabs/SystemTab.h"

#include "Core/Background/LaunchAtLoginManager.h"
#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "UI/Controls/GlassGroupBox.h"
#include "UI/Controls/ReadoutLine.h"
#include "UI/Controls/SymbolLabel.h"
#include "UI/Controls/TextStyles.h"
#include "UI/FeatureTabs/BugReportMail.h"
#include "UI/FeatureTabs/GlowingDot.h"
#include "UI/SettingsView/ButtonLooks.h"
#include "UI/SettingsView/SettingsView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int kPickerWidth = 150;
constexpr int kMinimumBoxHeight = 120;
constexpr int kContentPadding = 4;

QVBoxLayout* column(int spacing)
{
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QHBoxLayout* row(int spacing = -1)
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

// A menu picker that changes only by a choice from its menu or the keyboard: the wheel
// scrolls the page under it, never the theme or the language.
class MenuPicker : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

// A button of the small control size.
QPushButton* smallButton(const char* name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    ButtonLooks::small(button);
    return button;
}

} // namespace

UI::GlassGroupBox* SystemTab::makeBox(const char* name, const QString& english, const QString& spanish,
                                      const char* symbol, QWidget*& content)
{
    auto* box = new UI::GlassGroupBox;
    box->setObjectName(QStringLiteral("systemBox.") + QLatin1String(name));
    box->setSymbolName(QLatin1String(symbol));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    box->follow(m_view.glassLook());
    bilingual(box, english, spanish);
    content = new QWidget(box);
    box->contentLayout()->addWidget(content);
    // A box taller than its content keeps the content at its top.
    box->contentLayout()->addStretch(1);
    return box;
}

QLabel* SystemTab::makeLabel(const char* name, bool caption)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    UI::TextStyles::apply(label, caption ? UI::TextStyle::caption : UI::TextStyle::subheadline);
    if (caption) {
        label->setWordWrap(true);
        m_secondary.append(label);
    }
    return label;
}

QWidget* SystemTab::buildGeneral()
{
    QWidget* content = nullptr;
    QWidget* box = makeBox("general", QStringLiteral("General"), QStringLiteral("General"), "paintpalette", content);
    auto* layout = row(18);
    layout->setContentsMargins(kContentPadding, kContentPadding, kContentPadding, kContentPadding);
    content->setLayout(layout);

    auto picker = [content](const char* name) {
        auto* combo = new MenuPicker(content);
        combo->setObjectName(QLatin1String(name));
        combo->setFixedWidth(kPickerWidth);
        return combo;
    };
    // The entries are the stored raw values, the same in both languages.
    m_themePicker = picker("themePicker");
    for (SettingsVocabulary::AppTheme theme : SettingsVocabulary::allThemes)
        m_themePicker->addItem(SettingsVocabulary::rawValue(theme));
    m_languagePicker = picker("languagePicker");
    for (SettingsVocabulary::AppLanguage language : SettingsVocabulary::allLanguages)
        m_languagePicker->addItem(SettingsVocabulary::rawValue(language));

    QLabel* themeLabel = makeLabel("themeLabel", false);
    bilingual(themeLabel, QStringLiteral("Theme"), QStringLiteral("Tema"));
    QLabel* languageLabel = makeLabel("languageLabel", false);
    bilingual(languageLabel, QStringLiteral("Language"), QStringLiteral("Idioma"));

    auto* theme = row(8);
    theme->addWidget(themeLabel);
    theme->addWidget(m_themePicker);
    auto* language = row(8);
    language->addWidget(languageLabel);
    language->addWidget(m_languagePicker);
    layout->addLayout(theme);
    // At least 8 points between the two, beside the row's own spacing.
    layout->addSpacerItem(new QSpacerItem(8, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    layout->addLayout(language);

    connect(m_themePicker, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < int(SettingsVocabulary::allThemes.size()))
            m_state.setSelectedTheme(SettingsVocabulary::allThemes[std::size_t(index)]);
    });
    connect(m_languagePicker, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < int(SettingsVocabulary::allLanguages.size()))
            m_state.setSelectedLanguage(SettingsVocabulary::allLanguages[std::size_t(index)]);
    });
    return box;
}

QWidget* SystemTab::buildStatus()
{
    QWidget* content = nullptr;
    UI::GlassGroupBox* box = makeBox("status", QStringLiteral("Status"), QStringLiteral("Estado"), "power", content);
    // The dot's glow takes room of its own: the gaps around the dot stay as wide as asked.
    auto* layout = row(12 - GlowingDot::glowRadius);
    const int padding = kContentPadding;
    layout->setContentsMargins(padding - GlowingDot::glowRadius, padding, padding, padding);
    content->setLayout(layout);

    m_statusDot = new GlowingDot(content);
    m_statusDot->setObjectName(QStringLiteral("statusDot"));
    m_statusTitle = makeLabel("statusTitle", false);
    UI::TextStyles::apply(m_statusTitle, UI::TextStyle::subheadline, QFont::Medium);
    m_statusSubtitle = makeLabel("statusSubtitle", true);
    m_statusSubtitle->setWordWrap(false);
    m_statusButton = new QPushButton(content);
    m_statusButton->setObjectName(QStringLiteral("statusButton"));

    auto* texts = column(2);
    texts->addWidget(m_statusTitle);
    texts->addWidget(m_statusSubtitle);
    layout->addWidget(m_statusDot, 0, Qt::AlignVCenter);
    layout->addLayout(texts);
    layout->addStretch(1);
    layout->addWidget(m_statusButton, 0, Qt::AlignVCenter);

    // Why a Start did nothing, until the tap runs.
    m_startRefusedRow = new QWidget(box);
    m_startRefusedRow->setObjectName(QStringLiteral("startRefusedRow"));
    auto* refused = row(4);
    refused->setContentsMargins(padding, 0, padding, padding);
    m_startRefusedRow->setLayout(refused);
    m_startRefusedSymbol = new UI::SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"),
                                               UI::TextStyles::metrics(UI::TextStyle::caption).pixelSize, Qt::black,
                                               m_startRefusedRow);
    m_startRefusedText = makeLabel("startRefusedText", true);
    m_secondary.removeOne(m_startRefusedText);
    bilingual(m_startRefusedText, QStringLiteral("No input access: install the udev rule (Open settings, under Accessibility)"),
              QStringLiteral("Sin acceso a la entrada: instala la regla udev (Abrir ajustes, en Accesibilidad)"));
    refused->addWidget(m_startRefusedSymbol, 0, Qt::AlignTop);
    refused->addWidget(m_startRefusedText, 1);
    box->contentLayout()->insertWidget(1, m_startRefusedRow);

    // The tap's state is read again at the click: the label may not have caught up yet.
    connect(m_statusButton, &QPushButton::clicked, this, [this] {
        EventMonitor& monitor = m_state.services().monitor;
        if (monitor.isRunning())
            monitor.stop();
        else
            monitor.start();
    });
    return box;
}

QWidget* SystemTab::buildStartup()
{
    QWidget* content = nullptr;
    QWidget* box = makeBox("startup", QStringLiteral("Startup"), QStringLiteral("Inicio"), "arrow.clockwise.circle",
                           content);
    auto* layout = row();
    layout->setContentsMargins(kContentPadding, kContentPadding, kContentPadding, kContentPadding);
    content->setLayout(layout);

    QLabel* title = makeLabel("launchAtLoginTitle", false);
    bilingual(title, QStringLiteral("Launch at login"), QStringLiteral("Iniciar con la sesi\u00f3n"));
    QLabel* detail = makeLabel("launchAtLoginDetail", true);
    bilingual(detail, QStringLiteral("Start automatically when you log in"),
              QStringLiteral("Lanzar autom\u00e1ticamente al iniciar sesi\u00f3n"));
    m_launchAtLogin = new QCheckBox(content);
    m_launchAtLogin->setObjectName(QStringLiteral("launchAtLoginToggle"));

    auto* texts = column(2);
    texts->addWidget(title);
    texts->addWidget(detail);
    layout->addLayout(texts, 1);
    layout->addWidget(m_launchAtLogin, 0, Qt::AlignVCenter);

    // The switch asks for the other state; what it then shows is what the system reports,
    // also when the system refused and nothing changed.
    connect(m_launchAtLogin, &QCheckBox::clicked, this, [this] {
        m_state.services().loginManager.toggle();
        syncLaunchAtLogin();
    });
    return box;
}

QWidget* SystemTab::buildAccessibility()
{
    QWidget* content = nullptr;
    QWidget* box = makeBox("accessibility", QStringLiteral("Accessibility"), QStringLiteral("Accesibilidad"),
                           "lock.shield", content);
    auto* layout = column(8);
    layout->setContentsMargins(kContentPadding, kContentPadding, kContentPadding, kContentPadding);
    content->setLayout(layout);

    m_accessibilitySymbol = new UI::SymbolLabel(QString(), UI::TextStyles::metrics(UI::TextStyle::subheadline).pixelSize + 2,
                                                Qt::black, content);
    m_accessibilitySymbol->setObjectName(QStringLiteral("accessibilitySymbol"));
    m_accessibilityStatus = makeLabel("accessibilityStatusText", false);
    QPushButton* open = smallButton("accessibilityOpenSettings", content);
    bilingual(open, QStringLiteral("Open settings"), QStringLiteral("Abrir ajustes"));
    QLabel* hint = makeLabel("accessibilityHint", true);
    bilingual(hint, QStringLiteral("Open settings or README \u2192 Input access \u2192 run the udev rule command"),
              QStringLiteral("Abrir ajustes o README \u2192 Acceso a la entrada \u2192 ejecuta la orden de la regla udev"));
    // Where the desktop tells a program the modifier keys only over its own windows.
    m_modifierKeysRow = new QWidget(content);
    m_modifierKeysRow->setObjectName(QStringLiteral("modifierKeysRow"));
    m_modifierKeysSymbol = new UI::SymbolLabel(QStringLiteral("keyboard"),
                                               UI::TextStyles::metrics(UI::TextStyle::subheadline).pixelSize + 2, Qt::black,
                                               m_modifierKeysRow);
    m_modifierKeysSymbol->setObjectName(QStringLiteral("modifierKeysSymbol"));
    QLabel* modifierKeys = makeLabel("modifierKeysText", false);
    modifierKeys->setWordWrap(true);
    bilingual(modifierKeys, QStringLiteral("Modifier-key functions need the keyboard rule (README)"),
              QStringLiteral("Las funciones con teclas modificadoras necesitan la regla de teclados (README)"));
    auto* modifierRow = row();
    modifierRow->addWidget(m_modifierKeysSymbol, 0, Qt::AlignVCenter);
    modifierRow->addWidget(modifierKeys, 1, Qt::AlignVCenter);
    m_modifierKeysRow->setLayout(modifierRow);

    auto* top = row();
    top->addWidget(m_accessibilitySymbol, 0, Qt::AlignVCenter);
    top->addWidget(m_accessibilityStatus, 0, Qt::AlignVCenter);
    top->addStretch(1);
    top->addWidget(open, 0, Qt::AlignVCenter);
    layout->addLayout(top);
    layout->addWidget(m_modifierKeysRow);
    layout->addWidget(hint);

    // The same action as the window's banner; the row follows the permission's next refresh.
    connect(open, &QPushButton::clicked, &m_state.services().permissions, &PermissionsManager::openAccessibilitySettings);
    return box;
}

QWidget* SystemTab::buildAutomation()
{
    QWidget* content = nullptr;
    QWidget* box = makeBox("automation", QStringLiteral("Automation"), QStringLiteral("Automatizaci\u00f3n"), "switch.2",
                           content);
    auto* layout = column(8);
    layout->setContentsMargins(kContentPadding, kContentPadding, kContentPadding, kContentPadding);
    content->setLayout(layout);

    QLabel* label = makeLabel("automationLabel", false);
    bilingual(label, QStringLiteral("Automation"), QStringLiteral("Automatizaci\u00f3n"));
    QPushButton* request = smallButton("requestAutomation", content);
    bilingual(request, QStringLiteral("Request permission"), QStringLiteral("Solicitar permiso"));
    QPushButton* open = smallButton("automationOpenSettings", content);
    bilingual(open, QStringLiteral("Open settings"), QStringLiteral("Abrir ajustes"));
    QLabel* hint = makeLabel("automationHint", true);
    bilingual(hint,
              QStringLiteral("'Request permission' checks for a script host, which this desktop lacks; moving between "
                             "workspaces uses their shortcuts instead."),
              QStringLiteral("'Solicitar permiso' busca un int\u00e9rprete de scripts, que este escritorio no tiene; "
                             "cambiar de espacio de trabajo usa sus atajos."));

    auto* top = row();
    top->addWidget(label, 0, Qt::AlignVCenter);
    top->addStretch(1);
    top->addWidget(request, 0, Qt::AlignVCenter);
    top->addWidget(open, 0, Qt::AlignVCenter);
    layout->addLayout(top);
    layout->addWidget(hint);

    PermissionsManager& permissions = m_state.services().permissions;
    connect(request, &QPushButton::clicked, &permissions, &PermissionsManager::requestAutomationPermissionIfNeeded);
    connect(open, &QPushButton::clicked, &permissions, &PermissionsManager::openAutomationSettings);
    return box;
}

QWidget* SystemTab::buildPrivacy()
{
    QWidget* content = nullptr;
    QWidget* box = makeBox("privacy", QStringLiteral("Privacy & Data"), QStringLiteral("Privacy & Data"),
                           "hand.raised.fill", content);
    box->setMinimumHeight(kMinimumBoxHeight);
    auto* layout = column(8);
    layout->setContentsMargins(kContentPadding, kContentPadding, kContentPadding, kContentPadding);
    content->setLayout(layout);

    m_storeLocalOnly = new QCheckBox(content);
    m_storeLocalOnly->setObjectName(QStringLiteral("storeLocalOnlyToggle"));
    bilingual(m_storeLocalOnly, QStringLiteral("Store data locally only"), QStringLiteral("Guardar datos solo localmente"));
    m_shareUsageData = new QCheckBox(content);
    m_shareUsageData->setObjectName(QStringLiteral("shareUsageDataToggle"));
    bilingual(m_shareUsageData, QStringLiteral("Share anonymous usage data"),
              QStringLiteral("Compartir datos de uso an\u00f3nimos"));
    QLabel* note = makeLabel("privacyNote", true);
    bilingual(note, QStringLiteral("Quillmarsh uses local user settings and Accessibility permissions to map buttons."),
              QStringLiteral("Quillmarsh usa configuraci\u00f3n local del usuario y permisos de Accesibilidad para mapear "
                             "botones."));
    layout->addWidget(m_storeLocalOnly);
    layout->addWidget(m_shareUsageData);
    layout->addWidget(note);

    // The two switches only store their setting: nothing reads them to send anything anywhere.
    connect(m_storeLocalOnly, &QCheckBox::clicked, this, [this](bool on) { m_state.setPrivacyStoreLocalOnly(on); });
    connect(m_shareUsageData, &QCheckBox::clicked, this, [this](bool on) { m_state.setPrivacyShareUsageData(on); });
    return box;
}

QWidget* SystemTab::buildDebug()
{
    QWidget* content = nullptr;
    QWidget* box = makeBox("debug", QStringLiteral("Debug"), QStringLiteral("Debug"), "ant.circle", content);
    box->setMinimumHeight(kMinimumBoxHeight);
    auto* layout = column(8);
    layout->setContentsMargins(kContentPadding, kContentPadding, kContentPadding, kContentPadding);
    content->setLayout(layout);

    m_debugMode = new QCheckBox(content);
    m_debugMode->setObjectName(QStringLiteral("debugModeToggle"));
    bilingual(m_debugMode, QStringLiteral("Debug mode"), QStringLiteral("Modo Debug"));
    m_lastEvent = new ReadoutLine;
    m_lastEvent->setObjectName(QStringLiteral("lastEventLine"));
    UI::TextStyles::apply(m_lastEvent, UI::TextStyle::caption);
    m_lastEvent->hide();
    layout->addWidget(m_debugMode);
    layout->addWidget(m_lastEvent);

    // The monitor announces the new mode, so the Debug tab's switch and both sidebars follow.
    connect(m_debugMode, &QCheckBox::clicked, this, [this](bool on) { m_state.services().monitor.setDebugMode(on); });
    return box;
}

QWidget* SystemTab::buildReportBug()
{
    QWidget* content = nullptr;
    QWidget* box = makeBox("reportBug", QStringLiteral("Report a Bug"), QStringLiteral("Reportar bug"), "ladybug", content);
    auto* layout = row(10);
    layout->setContentsMargins(kContentPadding, kContentPadding, kContentPadding, kContentPadding);
    content->setLayout(layout);

    QLabel* title = makeLabel("supportTitle", false);
    bilingual(title, QStringLiteral("Support"), QStringLiteral("Soporte"));
    QLabel* detail = makeLabel("supportDetail", true);
    bilingual(detail, QStringLiteral("Send a bug report by email"), QStringLiteral("Env\u00eda un reporte de bug por email"));
    m_reportBug = new QPushButton(content);
    m_reportBug->setObjectName(QStringLiteral("reportBugButton"));
    bilingual(m_reportBug, QStringLiteral("Report a Bug"), QStringLiteral("Reportar bug"));

    auto* texts = column(2);
    texts->addWidget(title);
    texts->addWidget(detail);
    layout->addLayout(texts, 1);
    layout->addWidget(m_reportBug, 0, Qt::AlignVCenter);

    connect(m_reportBug, &QPushButton::clicked, this, [] { BugReportMail::send(); });
    return box;
}

QWidget* SystemTab::buildTechnicalNote()
{
    QWidget* content = nullptr;
    QWidget* box = makeBox("technicalNote", QStringLiteral("Technical note"), QStringLiteral("Nota t\u00e9cnica"),
                           "info.circle", content);
    auto* layout = column(6);
    layout->setContentsMargins(kContentPadding, kContentPadding, kContentPadding, kContentPadding);
    content->setLayout(layout);

    QLabel* title = makeLabel("technicalNoteTitle", false);
    UI::TextStyles::apply(title, UI::TextStyle::caption, QFont::DemiBold);
    title->setWordWrap(true);
    bilingual(title, QStringLiteral("evdev and uinput with generic HID devices"),
              QStringLiteral("evdev y uinput con dispositivos HID gen\u00e9ricos"));
    m_technicalNoteBody = makeLabel("technicalNoteBody", true);
    layout->addWidget(title);
    layout->addWidget(m_technicalNoteBody);
    return box;
}
