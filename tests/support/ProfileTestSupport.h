#pragma once

#include "Core/Profiles/ProfileManager.h"
#include "Utilities/JsonCoding.h"
#include "Platform/UserDefaults.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QMetaObject>
#include <QString>

#include <ostream>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

// Readable failure messages for Qt texts and ids.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QUuid& uuid, std::ostream* out) { *out << uuid.toString().toStdString(); }

// Counts the writes the store makes to the user defaults, per key.
class DefaultsWriteCounter {
public:
    explicit DefaultsWriteCounter(UserDefaults& defaults)
    {
        m_connection = QObject::connect(&defaults, &UserDefaults::valueChanged, [this](const QString& key) {
            if (key == ProfileManager::storageKey)
                ++profileWrites;
            else if (key == ProfileManager::activeKey)
                ++activeWrites;
        });
    }
    ~DefaultsWriteCounter() { QObject::disconnect(m_connection); }
    DefaultsWriteCounter(const DefaultsWriteCounter&) = delete;
    DefaultsWriteCounter& operator=(const DefaultsWriteCounter&) = delete;

    void reset() { profileWrites = activeWrites = 0; }

    int profileWrites = 0;
    int activeWrites = 0;

private:
    QMetaObject::Connection m_connection;
};

// The JSON value written in a test as text.
inline QJsonValue json(const char* text)
{
    const JsonResult<QJsonValue> parsed = JsonCoding::parse(QByteArray(text));
    if (!parsed)
        qFatal("test JSON does not parse: %s", text);
    return parsed.value();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes a folder read-only for the lifetime of the object. Root ignores permission bits, so
// there the file-system identity of this thread is switched to an ordinary user meanwhile.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder, const QString& enclosingFolder)
        : m_folder(QFile::encodeName(folder))
        , m_enclosing(QFile::encodeName(enclosingFolder))
    {
        ::chmod(m_enclosing.constData(), 0755);
        ::chmod(m_folder.constData(), 0555);
        if (::geteuid() == 0) {
            ::setfsuid(65534);
            m_switchedIdentity = true;
        }
    }
    ~ReadOnlyFolder()
    {
        if (m_switchedIdentity)
            ::setfsuid(0);
        ::chmod(m_folder.constData(), 0755);
        ::chmod(m_enclosing.constData(), 0700);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    QByteArray m_folder;
    QByteArray m_enclosing;
    bool m_switchedIdentity = false;
};
