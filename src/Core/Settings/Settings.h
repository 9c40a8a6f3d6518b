#pragma once

#include "Core/Settings/SettingKey.h"
#include "Core/Settings/SettingsTable.h"
#include "Platform/UserDefaults.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <array>

// The program's settings, read and written by key through the rules of their table rows over
// the user's defaults. Built once by the application and lent by reference. Main thread only.
//
// Readings never write: a missing value, or one of another kind, gives the row's default, and
// a number row's load rule applies. Only loadNumber() writes, for the start-up reset. Asking a
// row for a kind it does not hold is a programming error: it is logged and gives the kind's
// zero value, or stores nothing.
class Settings : public QObject {
    Q_OBJECT
public:
    explicit Settings(UserDefaults& defaults, QObject* parent = nullptr);

    bool boolValue(SettingKey key) const;
    double number(SettingKey key) const;
    QString string(SettingKey key) const;
    // The value as stored, absent when nothing is; for rules that tell a missing value from
    // one of another kind (the language rules) and for raw rows.
    DefaultsValue stored(SettingKey key) const;

    // The start-up load of a number: number(), and, when the row's start-up reset replaced a
    // stored number, the default is stored too.
    double loadNumber(SettingKey key);

    void set(SettingKey key, bool value);
    // Clamped first when the row's store rule says so.
    void set(SettingKey key, double value);
    void set(SettingKey key, const QString& value);
    // Without it a string literal would pick the boolean overload.
    void set(SettingKey key, const char* value) { set(key, QString::fromUtf8(value)); }
    void set(SettingKey key, int value) = delete;

    // Writes the file once for every change made while it lives (see UserDefaults::Batch).
    class Batch {
    public:
        explicit Batch(Settings& settings) : m_batch(settings.m_defaults) {}

    private:
        UserDefaults::Batch m_batch;
    };

Q_SIGNALS:
    // A stored value was written, by this object or by any other writer of the same defaults,
    // also when it did not change. One signal for every key: its listeners compare the key.
    void changed(SettingKey key);

private:
    struct NumberReading {
        double value;
        bool wasReset;
    };
    NumberReading readNumber(SettingKey key) const;
    bool holds(SettingKey key, SettingKind kind, const char* use) const;
    const QString& name(SettingKey key) const { return m_names[static_cast<std::size_t>(key)]; }
    void defaultsChanged(const QString& storedName);

    UserDefaults& m_defaults;
    std::array<QString, settingKeyCount> m_names;
    QHash<QString, SettingKey> m_keysByName;
};
