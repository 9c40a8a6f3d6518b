#include "Platform/UserDefaults.h"

#include "Utilities/Logger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>

namespace {

// Data values are kept as {"data": "<base64>"} so they never read back as strings.
const QString kDataKey = QStringLiteral("data");

std::optional<bool> boolFromText(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("yes") || t == QLatin1String("true") || t == QLatin1String("y") || t == QLatin1String("t"))
        return true;
    if (t == QLatin1String("no") || t == QLatin1String("false") || t == QLatin1String("n") || t == QLatin1String("f"))
        return false;
    bool ok = false;
    const double number = t.toDouble(&ok);
    if (ok)
        return number != 0.0;
    return std::nullopt;
}

// One scalar in JSON, escaped and formatted exactly as Qt's own writer does it.
QByteArray jsonScalar(const QJsonValue& value)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

QByteArray encodedLine(const QString& key, const DefaultsValue& value)
{
    QByteArray line = QByteArrayLiteral("    ") + jsonScalar(key) + QByteArrayLiteral(": ");
    if (auto b = value.boolean())
        line += *b ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    else if (auto n = value.number())
        line += jsonScalar(*n);
    else if (auto s = value.string())
        line += jsonScalar(*s);
    else if (auto d = value.data())
        // Base64 needs no escaping, so the (large) data never goes through a JSON document.
        line += QByteArrayLiteral("{\"") + kDataKey.toLatin1() + QByteArrayLiteral("\": \"") + d->toBase64() + QByteArrayLiteral("\"}");
    return line;
}

} // namespace

std::optional<double> DefaultsValue::number() const
{
    if (auto p = std::get_if<double>(&m_value))
        return *p;
    return std::nullopt;
}

std::optional<bool> DefaultsValue::boolean() const
{
    if (auto p = std::get_if<bool>(&m_value))
        return *p;
    return std::nullopt;
}

std::optional<QString> DefaultsValue::string() const
{
    if (auto p = std::get_if<QString>(&m_value))
        return *p;
    return std::nullopt;
}

std::optional<QByteArray> DefaultsValue::data() const
{
    if (auto p = std::get_if<QByteArray>(&m_value))
        return *p;
    return std::nullopt;
}

UserDefaults::UserDefaults(const QString& filePath, QObject* parent)
    : QObject(parent)
    , m_filePath(filePath)
{
    load();
}

QString UserDefaults::standardFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/quillmarsh/defaults.json");
}

DefaultsValue UserDefaults::object(const QString& key) const
{
    auto it = m_values.find(key);
    return it == m_values.end() ? DefaultsValue() : it->second.value;
}

bool UserDefaults::boolValue(const QString& key) const
{
    const DefaultsValue value = object(key);
    if (auto b = value.boolean())
        return *b;
    if (auto n = value.number())
        return *n != 0.0;
    if (auto s = value.string())
        return boolFromText(*s).value_or(false);
    return false;
}

double UserDefaults::doubleValue(const QString& key) const
{
    const DefaultsValue value = object(key);
    if (auto n = value.number())
        return *n;
    if (auto b = value.boolean())
        return *b ? 1.0 : 0.0;
    if (auto s = value.string()) {
        bool ok = false;
        const double number = s->trimmed().toDouble(&ok);
        return ok && std::isfinite(number) ? number : 0.0;
    }
    return 0.0;
}

std::optional<QString> UserDefaults::string(const QString& key) const
{
    return object(key).string();
}

std::optional<QByteArray> UserDefaults::data(const QString& key) const
{
    return object(key).data();
}

void UserDefaults::set(const QString& key, const DefaultsValue& value)
{
    if (value.isAbsent()) {
        remove(key);
        return;
    }
    if (auto n = value.number(); n && !std::isfinite(*n)) {
        AppLogger.warning(QStringLiteral("Valor no finito rechazado para la clave %1").arg(key));
        return;
    }
    store(key, value);
    persist();
    Q_EMIT valueChanged(key);
}

void UserDefaults::remove(const QString& key)
{
    if (m_values.erase(key) == 0)
        return;
    persist();
    Q_EMIT valueChanged(key);
}

void UserDefaults::load()
{
    QFile file(m_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        AppLogger.warning(QStringLiteral("No se pudieron leer las preferencias en %1: %2").arg(m_filePath, file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        // Keep the unreadable file for the user instead of overwriting it at the next change.
        const QString aside = m_filePath + QStringLiteral(".corrupt-")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
        if (QFile::rename(m_filePath, aside))
            AppLogger.warning(QStringLiteral("Preferencias ilegibles apartadas en %1").arg(aside));
        else
            AppLogger.warning(QStringLiteral("Preferencias ilegibles en %1 y no se pudieron apartar").arg(m_filePath));
        return;
    }

    const QJsonObject root = document.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QJsonValue v = it.value();
        if (v.isBool())
            store(it.key(), DefaultsValue(v.toBool()));
        else if (v.isDouble())
            store(it.key(), DefaultsValue(v.toDouble()));
        else if (v.isString())
            store(it.key(), DefaultsValue(v.toString()));
        else if (v.isObject() && v.toObject().value(kDataKey).isString())
            store(it.key(), DefaultsValue(QByteArray::fromBase64(v.toObject().value(kDataKey).toString().toLatin1())));
    }
}

void UserDefaults::store(const QString& key, const DefaultsValue& value)
{
    m_values[key] = Entry{value, encodedLine(key, value)};
}

void UserDefaults::persist()
{
    qsizetype size = 4;
    for (const auto& entry : m_values)
        size += entry.second.line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    bytes += "{\n";
    for (auto it = m_values.begin(); it != m_values.end(); ++it) {
        if (it != m_values.begin())
            bytes += ",\n";
        bytes += it->second.line;
    }
    bytes += m_values.empty() ? "}\n" : "\n}\n";

    const QFileInfo info(m_filePath);
    QDir().mkpath(info.absolutePath());
    QSaveFile file(m_filePath);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        ok = file.write(bytes) == bytes.size();
        ok = ok && file.commit();
        if (!ok)
            file.cancelWriting();
    }
    if (!ok && m_lastWriteSucceeded)
        AppLogger.warning(QStringLiteral("No se pudieron guardar las preferencias en %1: %2").arg(m_filePath, file.errorString()));
    m_lastWriteSucceeded = ok;
}
