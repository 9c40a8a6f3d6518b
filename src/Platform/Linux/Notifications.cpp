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

void sendToDesktop(QObject* context, const NotificationRequest& request, bool withSound)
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
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [request](QDBusPendingCallWatcher* w) {
        if (w->isError())
            logInstead(request);
        w->deleteLater();
    });
}

} // namespace

NotificationCenter::NotificationCenter(QObject* parent) : QObject(parent) {}

NotificationCenter::~NotificationCenter() = default;

void NotificationCenter::requestAuthorization(AuthorizationOptions, std::function<void(bool)> completion)
{
    // The service's answer is the status, whatever it was before.
    auto answer = [this, completion](bool granted) {
        m_status = granted ? AuthorizationStatus::authorized : AuthorizationStatus::denied;
        if (completion)
            completion(granted);
    };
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

void NotificationCenter::noteAdded(const NotificationRequest&) {}

bool NotificationCenter::isApplicationFrontmost() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void NotificationCenter::present(const NotificationRequest& request, std::optional<PresentationOptions> options)
{
    using namespace PresentationOption;
    if (options && (*options & (banner | alert | list)) == 0)
        return;
    const bool withSound = request.content.defaultSound && (!options || (*options & sound) != 0);
    sendToDesktop(this, request, withSound);
}

} // namespace Platform
