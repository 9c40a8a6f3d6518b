#include "Platform/SessionLock.h"

#include "Utilities/Logger.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace Platform::SessionLock {
namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
// The caller's own session, or, for a program the desktop's service manager started outside
// the session's processes (as GNOME starts applications), the user's session on screen.
const QString kOwnSession = QStringLiteral("auto");
// An answer later than this counts as a refusal: the fallback keystroke, any later, would
// land in whatever the user has gone on to do.
constexpr int kCallTimeoutMs = 1000;

void fail(const QString& reason, const std::function<void()>& fallback)
{
    AppLogger.warning(QStringLiteral("No se pudo bloquear la sesión con logind (") + reason
                      + QStringLiteral("): se envía el atajo de bloqueo del escritorio"));
    if (fallback)
        fallback();
}

QString describe(const QDBusError& error) { return error.name() + QStringLiteral(": ") + error.message(); }

// Calls `method` asynchronously and hands its reply to `then` on the main thread.
void callAsync(QDBusConnection bus, const QDBusMessage& method, std::function<void(const QDBusPendingCall&)> then)
{
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(method, kCallTimeoutMs), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [then](QDBusPendingCallWatcher* finished) {
        then(*finished);
        finished->deleteLater();
    });
}

} // namespace

void lock(std::function<void()> fallback)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        fail(QStringLiteral("sin bus del sistema"), fallback);
        return;
    }
    QDBusMessage getSession = QDBusMessage::createMethodCall(kService, kManagerPath, kManagerInterface, QStringLiteral("GetSession"));
    getSession << kOwnSession;
    callAsync(bus, getSession, [bus, fallback](const QDBusPendingCall& call) {
        const QDBusPendingReply<QDBusObjectPath> session = call;
        if (session.isError()) {
            fail(describe(session.error()), fallback);
            return;
        }
        const QDBusMessage lockSession = QDBusMessage::createMethodCall(kService, session.value().path(), kSessionInterface,
                                                                        QStringLiteral("Lock"));
        callAsync(bus, lockSession, [fallback](const QDBusPendingCall& locked) {
            if (locked.isError())
                fail(describe(locked.error()), fallback);
        });
    });
}

} // namespace Platform::SessionLock
