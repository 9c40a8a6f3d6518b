#include "Platform/ProcessSignals.h"

#include "Utilities/Logger.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Platform {
namespace {

// A signal handler can reach nothing but this: the write end of the pipe that carries each
// signal's number to the event loop.
volatile std::sig_atomic_t signalPipe = -1;

constexpr int quitSignals[] = {SIGINT, SIGTERM};

void forwardSignal(int signalNumber)
{
    const int savedErrno = errno;
    const int fd = signalPipe;
    if (fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds a signal that will end the program; this one can go.
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    }
    errno = savedErrno;
}

void setAction(int signalNumber, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls elsewhere in the program carry on instead of failing.
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

const char* signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    }
    return "?";
}

} // namespace

void ProcessSignals::ignoreBrokenPipes() { setAction(SIGPIPE, SIG_IGN); }

ProcessSignals::ProcessSignals(QObject* parent) : QObject(parent)
{
    ignoreBrokenPipes();

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        AppLogger.error(QStringLiteral("No se pudo crear la tubería de señales: SIGINT y SIGTERM terminarán el "
                                       "programa sin cerrarlo"));
        return;
    }
    m_readFd = fds[0];
    m_writeFd = fds[1];
    signalPipe = m_writeFd;
    m_notifier = new QSocketNotifier(m_readFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ProcessSignals::readPendingSignals);
    for (int signalNumber : quitSignals)
        setAction(signalNumber, &forwardSignal);
}

ProcessSignals::~ProcessSignals()
{
    if (m_writeFd < 0)
        return;
    for (int signalNumber : quitSignals)
        setAction(signalNumber, SIG_DFL);
    signalPipe = -1;
    delete m_notifier;
    ::close(m_readFd);
    ::close(m_writeFd);
}

void ProcessSignals::readPendingSignals()
{
    unsigned char numbers[16];
    ssize_t count;
    while ((count = ::read(m_readFd, numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            AppLogger.info(QStringLiteral("Recibida %1: Quillmarsh se cierra").arg(QLatin1String(signalName(numbers[i]))));
            Q_EMIT quitRequested(numbers[i]);
        }
    }
}

} // namespace Platform
