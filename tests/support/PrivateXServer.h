#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

// An X server of our own (Xvfb) for as long as the object lives, on a display number it picks
// itself among the free ones. It has no window manager and no status area, as the plainest
// X11 desktop.
class PrivateXServer {
public:
    PrivateXServer()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty()) {
            m_failure = QStringLiteral("Xvfb is missing: apt-get install xvfb (scripts/deps.sh lists it)");
            return;
        }
        // It writes the display number it took to the given descriptor once it accepts clients.
        m_server.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                 QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                 QStringLiteral("1920x1080x24")});
        QByteArray number;
        while (!number.endsWith('\n') && m_server.waitForReadyRead(20000))
            number += m_server.readAllStandardOutput();
        if (!number.endsWith('\n')) {
            m_failure = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
            return;
        }
        m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    }

    ~PrivateXServer()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }

    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    bool isRunning() const { return !m_display.isEmpty() && m_server.state() == QProcess::Running; }
    // ":N", for DISPLAY.
    QString display() const { return m_display; }
    // Why it is not running.
    QString failure() const { return m_failure; }

private:
    QProcess m_server;
    QString m_display;
    QString m_failure;
};
