#pragma once

#include <QString>

// Why a file could not be read or written: the system's error for the path, or one of the
// refusals of the safe readers and writers, each with the text the user is shown.
class FileError {
public:
    enum class Kind {
        system,         // the file system refused; `code` is its errno
        notRegularFile, // a FIFO, a device, a folder
        tooLarge,       // over the reader's or the store's size limit
        keptUnread,     // a file that could be neither read nor moved aside is not written over
    };

    // The system's error `code` (an errno value) for `path`, in the system's words.
    static FileError fromErrno(const QString& path, int code);
    static FileError notRegularFile(const QString& path);
    static FileError tooLarge(const QString& path, qint64 limitBytes);
    static FileError keptUnread(const QString& path);

    Kind kind() const { return m_kind; }
    int code() const { return m_code; }
    const QString& path() const { return m_path; }
    const QString& description() const { return m_description; }
    // No file there (nor a folder on the way): nothing to read, nothing lost.
    bool isMissing() const;

    bool operator==(const FileError& other) const = default;

private:
    FileError(Kind kind, int code, QString path, QString description);

    Kind m_kind;
    int m_code;
    QString m_path;
    QString m_description;
};
