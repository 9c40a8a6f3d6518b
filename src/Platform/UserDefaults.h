#pragma once

#include "Utilities/FileError.h"
#include "Utilities/Result.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

// One stored value. Absent, number, boolean, string and data stay apart, because callers
// decide on "is the stored value a number" and read booleans out of any value.
class DefaultsValue {
public:
    DefaultsValue() = default;
    DefaultsValue(double number) : m_value(number) {}
    DefaultsValue(int number) : m_value(static_cast<double>(number)) {}
    DefaultsValue(bool flag) : m_value(flag) {}
    DefaultsValue(const QString& text) : m_value(text) {}
    DefaultsValue(const char* text) : m_value(QString::fromUtf8(text)) {}
    DefaultsValue(const QByteArray& data) : m_value(data) {}

    bool isAbsent() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isNumber() const { return std::holds_alternative<double>(m_value); }
    bool isBool() const { return std::holds_alternative<bool>(m_value); }
    bool isString() const { return std::holds_alternative<QString>(m_value); }
    bool isData() const { return std::holds_alternative<QByteArray>(m_value); }

    std::optional<double> number() const;
    std::optional<bool> boolean() const;
    std::optional<QString> string() const;
    std::optional<QByteArray> data() const;

    bool operator==(const DefaultsValue& other) const = default;

private:
    std::variant<std::monostate, double, bool, QString, QByteArray> m_value;
};

// The user's defaults: flat keys, persisted as one JSON file, rewritten atomically at each
// change so a crash or a full disk never leaves a half-written file behind. Each value keeps
// its own encoded line, so a change encodes only the value that changed (some values are
// large and rewritten often) and the file is put together from the lines. Values of kinds
// the store does not read (arrays, null, other objects) read as absent but are written back
// exactly as they stood. A file that cannot be used (unreadable, not a regular file, too
// large, not JSON) is moved aside before anything replaces it; if even that fails, the store
// runs from memory and never writes over it. Such a file, and writes that fail, are absorbed:
// the store publishes them (unusableFile(), lastWriteError(), writesFailing) and goes on.
class UserDefaults : public QObject {
    Q_OBJECT
public:
    // `filePath` is the JSON file; its folder is created on the first write.
    explicit UserDefaults(const QString& filePath, QObject* parent = nullptr);

    // $XDG_CONFIG_HOME/quillmarsh/defaults.json, else ~/.config/quillmarsh/defaults.json.
    static QString standardFilePath();

    QString filePath() const { return m_filePath; }

    // The largest file the store reads or writes.
    static constexpr qint64 maximumFileSize = 64 * 1024 * 1024;

    DefaultsValue object(const QString& key) const;
    bool contains(const QString& key) const { return !object(key).isAbsent(); }

    // Readings in the manner of the platform's defaults: a boolean from any value (numbers
    // non-zero, strings "YES"/"true"/"1" and the like), a double from a number, a boolean or a
    // numeric string; absent or unreadable values give false and 0.
    bool boolValue(const QString& key) const;
    double doubleValue(const QString& key) const;
    std::optional<QString> string(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;

    void set(const QString& key, const DefaultsValue& value);
    void remove(const QString& key);
    // Stores every pair with one write of the file, or none of them: when the write fails the
    // previous values stay, in memory and on disk, and the error comes back. An absent value
    // removes its key. Each key is signalled once, after the write.
    Result<Done, FileError> setValues(const std::vector<std::pair<QString, DefaultsValue>>& values);

    // False when the last write to disk failed (the values stay in memory).
    bool lastWriteSucceeded() const { return !m_lastWriteError; }
    // Why the last write to disk failed; none once a write succeeds again.
    const std::optional<FileError>& lastWriteError() const { return m_lastWriteError; }

    // The file found at the start that the store could not use: why, and the path it was set
    // aside to, which is none when it could not even be moved (it is then never written over).
    struct UnusableFile {
        QString path;
        QString reason;
        std::optional<QString> asidePath;
    };
    const std::optional<UnusableFile>& unusableFile() const { return m_unusableFile; }

    // While one lives, set() and remove() change the values and signal at once but write the
    // file once, when the outermost batch ends: a run of related changes (an import, a save)
    // costs one durable write instead of one each. setValues() still writes at once.
    class Batch {
    public:
        explicit Batch(UserDefaults& defaults) : m_defaults(defaults) { ++m_defaults.m_batchDepth; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        UserDefaults& m_defaults;
    };

Q_SIGNALS:
    void valueChanged(const QString& key);
    // Writes to disk began to fail: the first failure since the start or since the last
    // success. lastWriteError() says why.
    void writesFailing();

private:
    struct Entry {
        // Absent for a value of a kind the store carries without reading.
        DefaultsValue value;
        // `"key": value` as it stands in the file.
        QByteArray line;
    };

    void load();
    void moveAside(const QString& reason);
    void store(const QString& key, const DefaultsValue& value);
    // Checks the value a caller hands in; logs and refuses what JSON cannot hold.
    static bool isStorable(const QString& key, const DefaultsValue& value);
    Result<Done, FileError> persist();
    void persistOrDefer();

    QString m_filePath;
    std::map<QString, Entry> m_values;
    std::optional<FileError> m_lastWriteError;
    std::optional<UnusableFile> m_unusableFile;
    // The file set aside, whose permissions the store's next file takes.
    std::optional<QString> m_permissionsFrom;
    // False once the file could be neither used nor moved aside: it is never written over.
    bool m_writable = true;
    int m_batchDepth = 0;
    // A change made inside a batch that is not on disk yet.
    bool m_batchPending = false;
};
