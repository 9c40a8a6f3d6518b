#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <map>
#include <optional>
#include <variant>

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
// large and rewritten often) and the file is put together from the lines.
class UserDefaults : public QObject {
    Q_OBJECT
public:
    // `filePath` is the JSON file; its folder is created on the first write.
    explicit UserDefaults(const QString& filePath, QObject* parent = nullptr);

    // $XDG_CONFIG_HOME/quillmarsh/defaults.json, else ~/.config/quillmarsh/defaults.json.
    static QString standardFilePath();

    QString filePath() const { return m_filePath; }

    DefaultsValue object(const QString& key) const;
    bool contains(const QString& key) const { return m_values.count(key) != 0; }

    // Readings in the manner of the platform's defaults: a boolean from any value (numbers
    // non-zero, strings "YES"/"true"/"1" and the like), a double from a number, a boolean or a
    // numeric string; absent or unreadable values give false and 0.
    bool boolValue(const QString& key) const;
    double doubleValue(const QString& key) const;
    std::optional<QString> string(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;

    void set(const QString& key, const DefaultsValue& value);
    void remove(const QString& key);

    // False when the last write to disk failed (the values stay in memory).
    bool lastWriteSucceeded() const { return m_lastWriteSucceeded; }

Q_SIGNALS:
    void valueChanged(const QString& key);

private:
    struct Entry {
        DefaultsValue value;
        // `"key": value` as it stands in the file.
        QByteArray line;
    };

    void load();
    void store(const QString& key, const DefaultsValue& value);
    void persist();

    QString m_filePath;
    std::map<QString, Entry> m_values;
    bool m_lastWriteSucceeded = true;
};
