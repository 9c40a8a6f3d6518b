#include "Core/Settings/Settings.h"

#include "Utilities/Logger.h"

Settings::Settings(UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
{
    for (const SettingRow& row : SettingsTable::rows) {
        m_names[static_cast<std::size_t>(row.key)] = QString::fromLatin1(row.storedName);
        m_keysByName.insert(m_names[static_cast<std::size_t>(row.key)], row.key);
    }
    connect(&m_defaults, &UserDefaults::valueChanged, this, &Settings::defaultsChanged);
}

bool Settings::holds(SettingKey key, SettingKind kind, const char* use) const
{
    if (SettingsTable::row(key).kind == kind)
        return true;
    AppLogger.error(QStringLiteral("El ajuste %1 no se puede usar como %2").arg(name(key), QLatin1String(use)));
    return false;
}

bool Settings::boolValue(SettingKey key) const
{
    if (!holds(key, SettingKind::boolean, "booleano"))
        return false;
    const SettingRow& row = SettingsTable::row(key);
    const DefaultsValue value = m_defaults.object(name(key));
    if (value.isAbsent())
        return row.defaultBool;
    if (row.booleanReading == BooleanReading::anyValue)
        return m_defaults.boolValue(name(key));
    return value.boolean().value_or(row.defaultBool);
}

Settings::NumberReading Settings::readNumber(SettingKey key) const
{
    const SettingRow& row = SettingsTable::row(key);
    const std::optional<double> stored = m_defaults.object(name(key)).number();
    if (!row.range || row.load == LoadRule::asStored)
        return {stored.value_or(row.defaultNumber), false};
    if (row.load == LoadRule::clamped)
        return {stored ? SettingsTable::clamp(*stored, *row.range) : row.defaultNumber, false};

    // The start-up reset: first the range, then the ceiling, whether or not a value was stored.
    NumberReading reading{row.defaultNumber, false};
    if (stored) {
        if (*stored > row.range->max || *stored < row.range->min)
            reading.wasReset = true;
        else
            reading.value = SettingsTable::clamp(*stored, *row.range);
    }
    if (reading.value > row.resetAbove)
        reading = {row.defaultNumber, true};
    return reading;
}

double Settings::number(SettingKey key) const
{
    if (!holds(key, SettingKind::number, "número"))
        return 0.0;
    return readNumber(key).value;
}

double Settings::loadNumber(SettingKey key)
{
    if (!holds(key, SettingKind::number, "número"))
        return 0.0;
    const NumberReading reading = readNumber(key);
    if (reading.wasReset)
        set(key, reading.value);
    return reading.value;
}

QString Settings::string(SettingKey key) const
{
    if (!holds(key, SettingKind::text, "texto"))
        return QString();
    return m_defaults.string(name(key)).value_or(QString::fromUtf8(SettingsTable::row(key).defaultText));
}

DefaultsValue Settings::stored(SettingKey key) const { return m_defaults.object(name(key)); }

void Settings::set(SettingKey key, bool value)
{
    if (holds(key, SettingKind::boolean, "booleano"))
        m_defaults.set(name(key), value);
}

void Settings::set(SettingKey key, double value)
{
    if (!holds(key, SettingKind::number, "número"))
        return;
    if (SettingsTable::row(key).store == StoreRule::clamped)
        value = SettingsTable::clamp(key, value);
    m_defaults.set(name(key), value);
}

void Settings::set(SettingKey key, const QString& value)
{
    if (holds(key, SettingKind::text, "texto"))
        m_defaults.set(name(key), value);
}

void Settings::defaultsChanged(const QString& storedName)
{
    const auto it = m_keysByName.constFind(storedName);
    if (it != m_keysByName.constEnd())
        Q_EMIT changed(*it);
}
