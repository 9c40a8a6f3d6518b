#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

// Application folders and settings of the test's own, made the only ones GIO reads: a user's
// data and configuration folders and two system data folders, with the system's file types
// beside them (GIO tells a page or a folder by them). Made before anything of the process asks
// GIO about applications or handlers, and with every entry written first: GIO reads the
// folders once per process. With an opener, a desktop entry that notes each address it is
// handed is the default handler of web addresses, folders and pages.
class PrivateDesktopFolders {
public:
    enum class Opener { none, noting };

    explicit PrivateDesktopFolders(Opener opener)
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder(QStringLiteral("user"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(folder(QStringLiteral("system1")) + QLatin1Char(':') +
                                                   folder(QStringLiteral("system2"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder(QStringLiteral("config"))));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(folder(QStringLiteral("config-system"))));
        QDir().mkpath(folder(QStringLiteral("config")));
        QDir().mkpath(folder(QStringLiteral("system1")));
        QDir().mkpath(folder(QStringLiteral("system2")));
        QFile::link(QStringLiteral("/usr/share/mime"), folder(QStringLiteral("system1/mime")));
        if (opener == Opener::noting)
            installOpener();
    }

    PrivateDesktopFolders(const PrivateDesktopFolders&) = delete;
    PrivateDesktopFolders& operator=(const PrivateDesktopFolders&) = delete;

    QString folder(const QString& relative) const { return m_root.filePath(relative); }
    // The applications folder of "user", "system1" or "system2".
    QString applications(const QString& data) const { return folder(data + QStringLiteral("/applications")); }

    // Writes an entry into a data folder's applications; `text` follows the group's header.
    void entry(const QString& data, const QString& name, const QByteArray& text) const
    {
        QDir().mkpath(QFileInfo(applications(data) + QLatin1Char('/') + name).path());
        QFile file(applications(data) + QLatin1Char('/') + name);
        if (file.open(QIODevice::WriteOnly))
            file.write("[Desktop Entry]\n" + text);
    }

    // The addresses the opener has been handed, as addresses (GIO hands a local file by its
    // path), once there are `count`, or whatever there is after a deadline well past any
    // sensible start-up: the opener runs on its own.
    QList<QUrl> opened(qsizetype count) const
    {
        QDeadlineTimer deadline(20000);
        QList<QUrl> addresses = noted();
        while (addresses.size() < count && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
            addresses = noted();
        }
        return addresses;
    }

    void forgetOpened() const { QFile::remove(notes()); }

private:
    QString notes() const { return folder(QStringLiteral("opened")); }

    QList<QUrl> noted() const
    {
        QFile file(notes());
        QList<QUrl> addresses;
        if (!file.open(QIODevice::ReadOnly))
            return addresses;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            addresses.append(line.startsWith('/') ? QUrl::fromLocalFile(QFile::decodeName(line))
                                                  : QUrl::fromEncoded(line, QUrl::StrictMode));
        }
        return addresses;
    }

    void installOpener() const
    {
        const QString program = folder(QStringLiteral("opener"));
        QFile script(program);
        if (!script.open(QIODevice::WriteOnly))
            return;
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + QFile::encodeName(notes()) + "'\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        const QByteArray types[] = {"x-scheme-handler/http", "x-scheme-handler/https", "inode/directory", "text/html"};
        QByteArray mimeTypes;
        QByteArray defaults = "[Default Applications]\n";
        for (const QByteArray& type : types) {
            mimeTypes += type + ';';
            defaults += type + "=opener.desktop\n";
        }
        entry(QStringLiteral("user"), QStringLiteral("opener.desktop"),
              "Type=Application\nName=Opener\nNoDisplay=true\nExec=" + QFile::encodeName(program) + " %u\nMimeType=" +
                  mimeTypes + "\n");
        QFile list(folder(QStringLiteral("config/mimeapps.list")));
        if (list.open(QIODevice::WriteOnly))
            list.write(defaults);
    }

    QTemporaryDir m_root;
};
