#include "SingleInstance.h"

#include "Utilities/Logger.h"

#include <QByteArrayView>
#include <QCryptographicHash>
#include <QStandardPaths>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <algorithm>
#include <limits>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr QLatin1String kLockFileName("quillmarsh.lock");
constexpr QByteArrayView kShowRequest("show\n");
constexpr QByteArrayView kShownAnswer("shown\n");
// A request is one short line: more than this without a line break is nobody we know.
constexpr qint64 kLongestRequest = 64;
// Between two attempts to reach a copy that is still starting.
constexpr std::chrono::milliseconds kRetryPause{50};

// Milliseconds left until `deadline`, for Qt's waits (where -1 would mean forever).
int millisecondsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<qint64>(left, 0, std::numeric_limits<int>::max()));
}

QString canonicalFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

} // namespace

SingleInstance::SingleInstance(const QString& settingsFolder, std::chrono::milliseconds answerWait, QObject* parent)
    : QObject(parent)
    , m_folder(settingsFolder)
    , m_answerWait(answerWait)
    , m_lock(lockFilePath(settingsFolder))
{
    // Only an owner that is gone makes the lock stale, never the lock's age.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock: once the lock is free a new copy may listen under the
    // same name, and closing this server afterwards would remove that copy's socket.
    delete m_server;
}

QString SingleInstance::lockFilePath(const QString& settingsFolder)
{
    return settingsFolder + QLatin1Char('/') + kLockFileName;
}

QString SingleInstance::serverName(const QString& settingsFolder)
{
    // Socket paths are short: a digest of the folder, not the folder itself, in the user's own
    // runtime folder, which every start of this user's session shares whatever its TMPDIR.
    const QByteArray digest = QCryptographicHash::hash(canonicalFolder(settingsFolder).toUtf8(), QCryptographicHash::Sha256);
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/quillmarsh-")
        + QString::fromLatin1(digest.toHex().left(16));
}

SingleInstance::Claim SingleInstance::claim()
{
    if (!QDir().mkpath(m_folder)) {
        AppLogger.warning(QStringLiteral("No se pudo crear la carpeta de ajustes %1: Quillmarsh arranca sin comprobar "
                                         "si hay otra copia en marcha").arg(m_folder));
        return Claim::running;
    }
    qint64 previousOwner = 0;
    QString hostName;
    QString applicationName;
    const bool lockWasThere = m_lock.getLockInfo(&previousOwner, &hostName, &applicationName);
    if (tryToLock()) {
        if (lockWasThere)
            AppLogger.info(QStringLiteral("Se retira el bloqueo que dejó una copia de Quillmarsh que ya no está en "
                                          "marcha (pid %1)").arg(previousOwner));
        listen();
        return Claim::running;
    }
    if (m_lock.error() != QLockFile::LockFailedError) {
        AppLogger.warning(QStringLiteral("No se pudo bloquear %1: Quillmarsh arranca sin comprobar si hay otra copia "
                                         "en marcha").arg(m_lock.fileName()));
        return Claim::running;
    }
    return handOver();
}

bool SingleInstance::tryToLock() { return m_lock.tryLock(0); }

void SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = serverName(m_folder);
    // With the lock held, a socket of that name can only be left over from a copy that died.
    QLocalServer::removeServer(name);
    if (!m_server->listen(name)) {
        AppLogger.warning(QStringLiteral("No se pudo abrir el punto de encuentro %1 (%2): otra copia que arranque no "
                                         "podrá pedir la ventana").arg(name, m_server->errorString()));
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answerPendingCopies);
}

SingleInstance::Claim SingleInstance::handOver()
{
    qint64 owner = 0;
    QString hostName;
    QString applicationName;
    m_lock.getLockInfo(&owner, &hostName, &applicationName);
    AppLogger.info(QStringLiteral("Quillmarsh ya está en marcha con la carpeta de ajustes %1 (pid %2): se le pide que "
                                  "muestre su ventana").arg(m_folder).arg(owner));

    const Clock::time_point deadline = Clock::now() + m_answerWait;
    QString failure;
    do {
        QLocalSocket socket;
        socket.connectToServer(serverName(m_folder));
        if (socket.waitForConnected(millisecondsUntil(deadline))) {
            if (askToShow(socket, deadline)) {
                AppLogger.info(QStringLiteral("La copia en marcha muestra su ventana; esta termina sin cargar ni "
                                              "escribir nada"));
                return Claim::handedOver;
            }
            failure = QStringLiteral("no respondió");
        } else {
            failure = socket.errorString();
        }
        // The other copy may still be starting (locked, not listening yet) or just ending.
        if (tryToLock()) {
            AppLogger.info(QStringLiteral("La otra copia ha terminado: esta sigue en marcha"));
            listen();
            return Claim::running;
        }
        std::this_thread::sleep_for(kRetryPause);
    } while (Clock::now() < deadline);

    AppLogger.error(QStringLiteral("No se pudo avisar a la copia de Quillmarsh en marcha (pid %1): %2. Esta copia "
                                   "termina sin cargar ni escribir nada").arg(owner).arg(failure));
    return Claim::unreachable;
}

bool SingleInstance::askToShow(QLocalSocket& socket, Clock::time_point deadline)
{
    socket.write(kShowRequest.data(), kShowRequest.size());
    if (!socket.waitForBytesWritten(millisecondsUntil(deadline)))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(millisecondsUntil(deadline)))
            return false;
    }
    return socket.readLine() == kShownAnswer;
}

void SingleInstance::answerPendingCopies()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
        answer(socket);
    }
}

void SingleInstance::answer(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kLongestRequest)
            socket->abort();
        return;
    }
    if (socket->readLine() == kShowRequest) {
        AppLogger.info(QStringLiteral("Otra copia de Quillmarsh ha arrancado con esta carpeta de ajustes: se muestra "
                                      "la ventana"));
        Q_EMIT showRequested();
        socket->write(kShownAnswer.data(), kShownAnswer.size());
    }
    // Whatever is still to be written goes first.
    socket->disconnectFromServer();
}
