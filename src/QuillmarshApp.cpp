#include "QuillmarshApp.h"

#include "Core/Background/BackgroundNotification.h"
#include "Core/Mapping/ButtonMapper.h"
#include "Core/Background/CapsLockNotifier.h"
#include "Core/EventTap/EventMonitor.h"
#include "Core/Background/KeepAwakeManager.h"
#include "Core/Background/LaunchAtLoginManager.h"
#include "Core/Background/MicMuteNotifier.h"
#include "Core/EventTap/PermissionsManager.h"
#include "Core/Profiles/ProfileManager.h"
#include "Core/SmartButton/SmartButtonController.h"
#include "Core/SyntheticInput/SyntheticInput.h"
#include "FailureNotices.h"
#include "UI/MenuBarItem.h"
#include "UI/ProgramIcon.h"
#include "UI/SettingsView/SettingsView.h"
#include "UI/SmartButton/SmartButtonPanels.h"
#include "UI/SmartButton/SmartButtonRadialView.h"
#include "Utilities/Logger.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace {

constexpr double kNotifierStartDelay = 0.7;
constexpr double kAccessibilityWatchInterval = 2.0;
constexpr std::chrono::milliseconds kQuitInputBound{1000};

// The program's bundle with the environment's version; a blank one counts as none.
BackgroundNotification::BundleInfo bundleInfo(const QString& bundleVersion)
{
    BackgroundNotification::BundleInfo bundle = BackgroundNotification::BundleInfo::main();
    bundle.shortVersion = bundleVersion.trimmed().isEmpty() ? std::nullopt : std::optional(bundleVersion);
    return bundle;
}

} // namespace

QuillmarshApp::QuillmarshApp(QuillmarshEnvironment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_defaults(m_environment.defaultsFilePath)
    , m_settings(m_defaults)
    , m_clock(m_environment.clockMode)
    , m_loginItem(m_environment.autostartConfigRoot)
    , m_statusReaders(m_audioInput)
{
    // Notifications may show while the program is frontmost.
    m_notificationCenter.setDelegate(&m_notificationDelegate);
    // Every window of the program, the settings window and the Smart Button panels alike.
    QGuiApplication::setWindowIcon(UI::ProgramIcon::icon());

    // The services, in the order the window lists them. The event monitor asks the
    // permissions object before it makes its tap, so that one comes first.
    m_profileManager = std::make_unique<ProfileManager>(m_defaults);
    m_permissions = std::make_unique<PermissionsManager>();
    m_eventMonitor = std::make_unique<EventMonitor>(m_settings, *m_permissions);
    m_loginManager = std::make_unique<LaunchAtLoginManager>(m_loginItem);
    m_keepAwakeManager = std::make_unique<KeepAwakeManager>(m_settings, m_clock);
    m_smartButtonPanels = std::make_unique<UI::SmartButtonPanels>();
    m_smartButtonController = std::make_unique<SmartButtonController>(*m_smartButtonPanels);
    m_smartButtonController->setRadialViewBuilder(
        [](const SmartButtonRadialContent& content) { return new SmartButtonRadialView(content); });
    // The notifications' titles carry the same version as the label.
    const BackgroundNotification::BundleInfo bundle = bundleInfo(m_environment.bundleVersion);
    m_capsLockNotifier = std::make_unique<CapsLockNotifier>(m_settings, m_notificationCenter, m_capsLock, m_keyEventMonitors,
                                                            m_clock, bundle);
    m_micMuteNotifier = std::make_unique<MicMuteNotifier>(m_settings, m_notificationCenter, m_audioInput, m_clock, bundle);
    // What the store and the tap absorb, the user hears of once per cause.
    m_failureNotices = std::make_unique<FailureNotices>(m_defaults, *m_eventMonitor, m_settings, m_notificationCenter, bundle);

    // Whichever comes first, this or the label's wiring, starts the notifiers; start() is idempotent.
    m_notifierStart = m_clock.schedule(kNotifierStartDelay, false, [this] { startNotifiers(); });

    m_lastAccessibilityGranted = m_permissions->accessibilityGranted();
    connect(m_permissions.get(), &PermissionsManager::accessibilityGrantedChanged, this,
            &QuillmarshApp::accessibilityMayHaveChanged);

    // Every way out ends the event loop, which announces it here: the one place input is
    // finished before the process goes.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &QuillmarshApp::finishInputBeforeQuit);

    if (m_environment.showMenuBarItem) {
        m_menuBarItem = std::make_unique<MenuBarItem>(makeSettingsView(), bundle.versionText());
        connect(m_eventMonitor.get(), &EventMonitor::isRunningChanged, m_menuBarItem.get(), &MenuBarItem::setTapRunning);
        connect(m_menuBarItem.get(), &MenuBarItem::appeared, this, &QuillmarshApp::labelDidAppear);
        // Without a status area the window is the program's only face: closing it quits.
        connect(m_menuBarItem.get(), &MenuBarItem::quitRequested, QCoreApplication::instance(), &QCoreApplication::quit,
                Qt::QueuedConnection);
        m_menuBarItem->show();
    }
}

QuillmarshApp::~QuillmarshApp()
{
    // The hook holds the mapper, which points at the controller: drop it before the services go.
    if (m_eventMonitor)
        m_eventMonitor->onButtonEvent = nullptr;
    m_notificationCenter.setDelegate(nullptr);
}

QString QuillmarshApp::versionText(const QString& bundleVersion) { return bundleInfo(bundleVersion).versionText(); }

void QuillmarshApp::labelDidAppear()
{
    setupMonitor();
    // The watch runs while the label exists; the first appearance starts it.
    if (!m_accessibilityWatch.isValid()) {
        m_accessibilityWatch = m_clock.schedule(kAccessibilityWatchInterval, true, [this] {
            m_permissions->refresh();
            startTapIfPermitted();
        });
    }
}

void QuillmarshApp::startNotifiers()
{
    m_capsLockNotifier->start();
    m_micMuteNotifier->start();
    if (!m_notifiersStarted) {
        m_notifiersStarted = true;
        AppLogger.info(QStringLiteral("Avisos de Bloq Mayús y micrófono en marcha"));
    }
}

void QuillmarshApp::setupMonitor()
{
    startNotifiers();

    m_smartButtonController->setEditorContentProvider([this] { return makeSettingsView(); });

    ProfileManager* profiles = m_profileManager.get();
    std::shared_ptr<ButtonMapper> mapper = ButtonMapper::create(
        [profiles]() -> const TrackballProfile& { return profiles->activeProfile(); }, m_smartButtonController.get());
    m_currentMapper = mapper;
    // The hook is the mapper's only owner: installing a new one releases the old mapper.
    m_eventMonitor->onButtonEvent = [mapper](qint64 buttonNumber, quint64 eventFlags) {
        return mapper->execute(buttonNumber, eventFlags);
    };

    m_permissions->refresh();
    if (m_permissions->accessibilityGranted())
        m_eventMonitor->start();
}

void QuillmarshApp::startTapIfPermitted()
{
    if (m_permissions->accessibilityGranted() && !m_eventMonitor->isRunning())
        m_eventMonitor->start();
}

void QuillmarshApp::accessibilityMayHaveChanged(bool granted)
{
    // Observers hear every refresh; only a change to granted starts the tap here.
    const bool changed = granted != m_lastAccessibilityGranted;
    m_lastAccessibilityGranted = granted;
    if (changed && granted)
        startTapIfPermitted();
}

void QuillmarshApp::finishInputBeforeQuit()
{
    // A keystroke cut off by the end of the process would leave its keys held at the system.
    SyntheticInput::finishBeforeQuit(kQuitInputBound);
}

SettingsViewServices QuillmarshApp::settingsViewServices()
{
    return SettingsViewServices{m_settings,    *m_eventMonitor,      *m_profileManager,
                                *m_permissions, *m_loginManager,     *m_keepAwakeManager,
                                m_clock,       m_notificationCenter,
                                m_environment.bundleVersion,
                                m_appearance,  m_keyEventMonitors,   m_alertPresenter,
                                m_filePresenter, m_statusReaders};
}

SettingsView* QuillmarshApp::makeSettingsView()
{
    return new SettingsView(settingsViewServices());
}
