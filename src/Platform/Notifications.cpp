#include "Platform/Notifications.h"

#include "Utilities/Logger.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

namespace Platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// Freedesktop urgencies: 0 low, 1 normal, 2 critical. Critical notifications stay until
// dismissed, which no level short of critical asks for, so time-sensitive stays normal.
uchar urgencyFor(InterruptionLevel level)
{
    switch (level) {
    case InterruptionLevel::passive: return 0;
    case InterruptionLevel::active:
    case InterruptionLevel::timeSensitive: return 1;
    case InterruptionLevel::critical: return 2;
    }
    return 1;
}

void logInstead(const NotificationRequest& request)
{
    AppLogger.info(QStringLiteral("Notificación: %1 — %2").arg(request.content.title, request.content.body));
}

} // namespace

NotificationCenter::NotificationCenter(Backend backend, QObject* parent)
    : QObject(parent)
    , m_backend(backend)
{
}

void NotificationCenter::requestAuthorization(AuthorizationOptions options, std::function<void(bool)> completion)
{
    ++m_authorizationRequests;
    m_lastRequestedOptions = options;

    auto answer = [this, completion](bool granted) {
        if (m_status == AuthorizationStatus::notDetermined || m_backend == Backend::desktop)
            m_status = granted ? AuthorizationStatus::authorized : AuthorizationStatus::denied;
        if (completion)
            completion(m_status == AuthorizationStatus::authorized);
    };

    if (m_backend == Backend::recording) {
        QTimer::singleShot(0, this, [answer] { answer(true); });
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QTimer::singleShot(0, this, [answer] { answer(false); });
        return;
    }
    const QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [answer](QDBusPendingCallWatcher* w) {
        answer(!w->isError());
        w->deleteLater();
    });
}

void NotificationCenter::getAuthorizationStatus(std::function<void(AuthorizationStatus)> completion)
{
    QTimer::singleShot(0, this, [this, completion] {
        if (completion)
            completion(m_status);
    });
}

void NotificationCenter::add(const NotificationRequest& request)
{
    if (m_backend == Backend::recording)
        m_delivered.push_back({request, QDateTime::currentDateTime(), std::nullopt});

    if (!m_delegate || !isApplicationFrontmost()) {
        present(request, std::nullopt);
        return;
    }
    QPointer<NotificationCenter> self(this);
    m_delegate->willPresent(request, [self, request](PresentationOptions options) {
        if (self)
            self->present(request, options);
    });
}

bool NotificationCenter::isApplicationFrontmost() const
{
    if (m_backend == Backend::recording)
        return m_frontmost;
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void NotificationCenter::present(const NotificationRequest& request, std::optional<PresentationOptions> options)
{
    if (m_backend == Backend::recording) {
        if (options) {
            // The newest entry with this identifier; identifiers are unique in practice.
            for (auto it = m_delivered.rbegin(); it != m_delivered.rend(); ++it) {
                if (it->request.identifier == request.identifier) {
                    it->presentedWith = options;
                    break;
                }
            }
        }
        return;
    }

    using namespace PresentationOption;
    if (options && (*options & (banner | alert | list)) == 0)
        return;
    const bool withSound = request.content.defaultSound && (!options || (*options & sound) != 0);
    sendToDesktop(request, withSound);
}

void NotificationCenter::sendToDesktop(const NotificationRequest& request, bool withSound)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        logInstead(request);
        return;
    }

    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(urgencyFor(request.content.interruptionLevel)));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("quillmarsh"));
    if (withSound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    else
        hints.insert(QStringLiteral("suppress-sound"), true);

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << QStringLiteral("Quillmarsh") << 0u << QString() << request.content.title << request.content.body
         << QStringList() << hints << -1;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [request](QDBusPendingCallWatcher* w) {
        if (w->isError())
            logInstead(request);
        w->deleteLater();
    });
}

} // namespace Platform
