#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// A PulseAudio server of our own, for as long as the object lives: no configuration but a
// native-protocol socket in a temporary folder and two null sources, the first the default. Its
// home, state, runtime folder and session bus all point into that folder, so it never meets
// the user's own sound server or session. Clients reach it through useInThisProcess() or
// pactl().
class PrivateSoundServer {
public:
    static constexpr const char* kSource = "quillmarsh_test_mic";
    // A second microphone, for a change of the default one.
    static constexpr const char* kOtherSource = "quillmarsh_test_other_mic";

    PrivateSoundServer() { start(); }
    ~PrivateSoundServer() { stop(); }

    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Starts the server, again after stop() at the same address, with both sources as new and
    // kSource the default; true once it answers.
    bool start()
    {
        m_running = false;
        m_log.clear();
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty() || !m_dir.isValid())
            return false;
        QFile clientConfiguration(m_dir.filePath(QStringLiteral("client.conf")));
        if (!clientConfiguration.open(QIODevice::WriteOnly))
            return false;
        clientConfiguration.close();
        QProcessEnvironment environment = privateEnvironment();
        environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_dir.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("PULSE_STATE_PATH"), m_dir.filePath(QStringLiteral("state")));
        m_server.setProcessEnvironment(environment);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                 QStringLiteral("--use-pid-file=no"), QStringLiteral("--exit-idle-time=-1"),
                                 QStringLiteral("--disable-shm=yes"), QStringLiteral("--realtime=no"),
                                 QStringLiteral("--high-priority=no"), QStringLiteral("--log-target=stderr"),
                                 QStringLiteral("--log-level=info"),
                                 QStringLiteral("-L"),
                                 QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socketPath(),
                                 QStringLiteral("-L"),
                                 QStringLiteral("module-null-source source_name=") + QString::fromLatin1(kSource),
                                 QStringLiteral("-L"),
                                 QStringLiteral("module-null-source source_name=") + QString::fromLatin1(kOtherSource)});
        if (!m_server.waitForStarted())
            return false;
        // Ready once it says so; it says why it is not, and ends, otherwise.
        while (!m_log.contains("Daemon startup complete")) {
            if (!m_server.waitForReadyRead(10000))
                return false;
            m_log += m_server.readAll();
        }
        m_running = pactl({QStringLiteral("set-default-source"), QString::fromLatin1(kSource)});
        return m_running;
    }

    // Ends the server, as a session loses its sound server; its clients are cut off.
    void stop()
    {
        m_running = false;
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }

    bool isRunning() const { return m_running && m_server.state() == QProcess::Running; }
    // What the server printed up to its start, for a failure message.
    QByteArray log() const { return m_log; }
    QString address() const { return QStringLiteral("unix:") + socketPath(); }

    // Points this process's sound clients at the server, with a client configuration and
    // cookie of their own.
    void useInThisProcess() const
    {
        const QProcessEnvironment environment = clientEnvironment();
        for (const char* name : {"PULSE_SERVER", "PULSE_COOKIE", "PULSE_CLIENTCONFIG"})
            qputenv(name, environment.value(QString::fromLatin1(name)).toLocal8Bit());
    }

    // Runs pactl against the server; true when it succeeded.
    bool pactl(const QStringList& arguments) const { return pactlOutput(arguments).has_value(); }

    // What pactl printed, when it succeeded.
    std::optional<QByteArray> pactlOutput(const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(clientEnvironment());
        process.start(QStringLiteral("pactl"), arguments);
        if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return std::nullopt;
        return process.readAllStandardOutput();
    }

private:
    QString socketPath() const { return m_dir.filePath(QStringLiteral("native")); }

    QProcessEnvironment privateEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "PULSE_SERVER", "PULSE_COOKIE", "PULSE_CLIENTCONFIG"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), m_dir.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        // A bus that is not there: the server would otherwise announce itself on the user's.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + m_dir.filePath(QStringLiteral("no-bus")));
        return environment;
    }

    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment environment = privateEnvironment();
        environment.insert(QStringLiteral("PULSE_SERVER"), address());
        environment.insert(QStringLiteral("PULSE_COOKIE"), m_dir.filePath(QStringLiteral("cookie")));
        environment.insert(QStringLiteral("PULSE_CLIENTCONFIG"), m_dir.filePath(QStringLiteral("client.conf")));
        return environment;
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    QByteArray m_log;
    bool m_running = false;
};
