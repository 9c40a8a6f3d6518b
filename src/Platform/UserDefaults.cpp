#include "Platform/UserDefaults.h"

#include "Utilities/Logger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    return it == m_values.end() ? DefaultsValue() : it->second;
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
    m_values[key] = value;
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
            m_values[it.key()] = DefaultsValue(v.toBool());
        else if (v.isDouble())
            m_values[it.key()] = DefaultsValue(v.toDouble());
        else if (v.isString())
            m_values[it.key()] = DefaultsValue(v.toString());
        else if (v.isObject() && v.toObject().value(kDataKey).isString())
            m_values[it.key()] = DefaultsValue(QByteArray::fromBase64(v.toObject().value(kDataKey).toString().toLatin1()));
    }
}

void UserDefaults::persist()
{
    QJsonObject root;
    for (const auto& [key, value] : m_values) {
        if (auto b = value.boolean())
            root.insert(key, *b);
        else if (auto n = value.number())
            root.insert(key, *n);
        else if (auto s = value.string())
            root.insert(key, *s);
        else if (auto d = value.data())
            root.insert(key, QJsonObject{{kDataKey, QString::fromLatin1(d->toBase64())}});
    }

    const QFileInfo info(m_filePath);
    QDir().mkpath(info.absolutePath());
    QSaveFile file(m_filePath);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
        ok = file.write(bytes) == bytes.size();
        ok = ok && file.commit();
        if (!ok)
            file.cancelWriting();
    }
    if (!ok && m_lastWriteSucceeded)
        AppLogger.warning(QStringLiteral("No se pudieron guardar las preferencias en %1: %2").arg(m_filePath, file.errorString()));
    m_lastWriteSucceeded = ok;
}
