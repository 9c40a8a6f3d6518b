#pragma once

#include <QObject>

class QSocketNotifier;

namespace Platform {

// The signals the process answers. SIGINT and SIGTERM reach the event loop of the thread
// that made this object (the main thread) as quitRequested, so the program can end the way
// its Quit button ends it. SIGPIPE is ignored from then on, so a write to a pipe or socket
// whose reader has gone fails with EPIPE instead of ending the process.
class ProcessSignals : public QObject {
    Q_OBJECT
public:
    // Ignores SIGPIPE for good. The program calls it first thing, before Qt or the log can
    // write to an output whose reader has gone; the constructor calls it as well.
    static void ignoreBrokenPipes();

    // One instance at a time.
    explicit ProcessSignals(QObject* parent = nullptr);
    // SIGINT and SIGTERM get their default actions back; SIGPIPE stays ignored.
    ~ProcessSignals() override;

    ProcessSignals(const ProcessSignals&) = delete;
    ProcessSignals& operator=(const ProcessSignals&) = delete;

Q_SIGNALS:
    // Once per signal received, after its log line.
    void quitRequested(int signalNumber);

private:
    void readPendingSignals();

    int m_readFd = -1;
    int m_writeFd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace Platform
