#include "Platform/UserDefaults.h"

#include "Utilities/AtomicFile.h"
#include "Utilities/BoundedFile.h"
#include "Utilities/Logger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

// Data values are kept as {"data": "<base64>"} so they never read back as strings.
const QString kDataKey = QStringLiteral("data");

// A save takes well under a second; a temporary file this old that no save holds is left
// over from one that was interrupted.
constexpr std::chrono::hours staleTemporaryAge(1);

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

QByteArray linePrefix(const QString& key)
{
    return QByteArrayLiteral("    ") + jsonScalar(key) + QByteArrayLiteral(": ");
}

QByteArray encodedLine(const QString& key, const DefaultsValue& value)
{
    QByteArray line = linePrefix(key);
    if (auto b = value.boolean())
        line += *b ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    else if (auto n = value.number())
        line += jsonScalar(*n);
    else if (auto s = value.string())
        line += jsonScalar(*s);
    else if (auto d = value.data()) {
        // Base64 needs no escaping, so the (large) data never goes through a JSON document,
        // and it is copied once, into the line.
        const QByteArray base64 = d->toBase64();
        line.reserve(line.size() + base64.size() + kDataKey.size() + 8);
        line.append("{\"").append(kDataKey.toLatin1()).append("\": \"").append(base64).append("\"}");
    }
    return line;
}

// Moves past the string that starts at `i`.
void skipString(const QByteArray& json, qsizetype& i)
{
    for (++i; i < json.size() && json.at(i) != '"'; ++i) {
        if (json.at(i) == '\\')
            ++i;
    }
    ++i;
}

// Moves past the value that starts at `i`.
void skipValue(const QByteArray& json, qsizetype& i)
{
    const char first = json.at(i);
    if (first == '"') {
        skipString(json, i);
        return;
    }
    if (first != '{' && first != '[') {
        while (i < json.size() && !QByteArrayView(",}] \t\r\n").contains(json.at(i)))
            ++i;
        return;
    }
    int depth = 0;
    while (i < json.size()) {
        const char c = json.at(i);
        if (c == '"') {
            skipString(json, i);
            continue;
        }
        if (c == '{' || c == '[')
            ++depth;
        else if (c == '}' || c == ']')
            --depth;
        ++i;
        if (depth == 0)
            return;
    }
}

void skipBlanks(const QByteArray& json, qsizetype& i)
{
    while (i < json.size() && QByteArrayView(" \t\r\n").contains(json.at(i)))
        ++i;
}

// The members of an object already known to be valid JSON, as the raw text of each key and
// value, in file order.
std::vector<std::pair<QByteArrayView, QByteArrayView>> rawMembers(const QByteArray& json)
{
    std::vector<std::pair<QByteArrayView, QByteArrayView>> members;
    qsizetype i = 0;
    skipBlanks(json, i);
    ++i; // {
    for (;;) {
        skipBlanks(json, i);
        if (i >= json.size() || json.at(i) == '}')
            return members;
        const qsizetype keyStart = i;
        skipString(json, i);
        const QByteArrayView key(json.constData() + keyStart, i - keyStart);
        skipBlanks(json, i);
        ++i; // :
        skipBlanks(json, i);
        const qsizetype valueStart = i;
        skipValue(json, i);
        members.emplace_back(key, QByteArrayView(json.constData() + valueStart, i - valueStart));
        skipBlanks(json, i);
        if (i < json.size() && json.at(i) == ',')
            ++i;
    }
}

QString decodedKey(QByteArrayView rawKey)
{
    return QJsonDocument::fromJson(QByteArray("[").append(rawKey).append("]")).array().first().toString();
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

bool UserDefaults::isStorable(const QString& key, const DefaultsValue& value)
{
    if (auto n = value.number(); n && !std::isfinite(*n)) {
        AppLogger.warning(QStringLiteral("Valor no finito rechazado para la clave %1").arg(key));
        return false;
    }
    return true;
}

void UserDefaults::set(const QString& key, const DefaultsValue& value)
{
    if (value.isAbsent()) {
        remove(key);
        return;
    }
    if (!isStorable(key, value))
        return;
    store(key, value);
    persistOrDefer();
    Q_EMIT valueChanged(key);
}

void UserDefaults::remove(const QString& key)
{
    if (m_values.erase(key) == 0)
        return;
    persistOrDefer();
    Q_EMIT valueChanged(key);
}

Result<Done, FileError> UserDefaults::setValues(const std::vector<std::pair<QString, DefaultsValue>>& values)
{
    const std::map<QString, Entry> previous = m_values;
    std::vector<QString> changed;
    for (const auto& [key, value] : values) {
        if (value.isAbsent() ? m_values.erase(key) == 0 : !isStorable(key, value))
            continue;
        if (!value.isAbsent())
            store(key, value);
        if (std::find(changed.begin(), changed.end(), key) == changed.end())
            changed.push_back(key);
    }
    if (changed.empty())
        return Done{};
    const Result<Done, FileError> written = persist();
    if (!written) {
        m_values = previous;
        return written.error();
    }
    // Whatever a batch held back went with it.
    m_batchPending = false;
    for (const QString& key : changed)
        Q_EMIT valueChanged(key);
    return Done{};
}

void UserDefaults::persistOrDefer()
{
    if (m_batchDepth > 0) {
        m_batchPending = true;
        return;
    }
    persist();
}

UserDefaults::Batch::~Batch()
{
    if (--m_defaults.m_batchDepth > 0 || !m_defaults.m_batchPending)
        return;
    m_defaults.m_batchPending = false;
    m_defaults.persist();
}

void UserDefaults::load()
{
    AtomicFile::removeStaleTemporaries(m_filePath, staleTemporaryAge);
    const Result<QByteArray, FileError> read = BoundedFile::read(m_filePath, maximumFileSize);
    if (!read) {
        if (!read.error().isMissing())
            moveAside(read.error().description());
        return;
    }
    const QByteArray& bytes = read.value();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        moveAside(parseError.error != QJsonParseError::NoError ? parseError.errorString() : QStringLiteral("no es un objeto JSON"));
        return;
    }

    const QJsonObject root = document.object();
    bool carriesOthers = false;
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
        else
            carriesOthers = true;
    }
    if (!carriesOthers)
        return;
    // Whatever the store does not read goes back into the file exactly as it came; for a key
    // given twice, the last value, as for the values read.
    for (const auto& [rawKey, rawValue] : rawMembers(bytes)) {
        if (rawValue.isEmpty() || (rawValue.front() != '[' && rawValue.front() != '{' && rawValue.front() != 'n'))
            continue;
        const QString key = decodedKey(rawKey);
        if (m_values.count(key) != 0 && !m_values[key].value.isAbsent())
            continue;
        m_values[key] = Entry{DefaultsValue(), linePrefix(key).append(rawValue)};
    }
}

void UserDefaults::moveAside(const QString& reason)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString aside = m_filePath + QStringLiteral(".corrupt-") + stamp;
    for (int n = 2; QFileInfo(aside).exists() || QFileInfo(aside).isSymLink(); ++n)
        aside = m_filePath + QStringLiteral(".corrupt-%1-%2").arg(stamp).arg(n);
    // rename(2) itself: Qt's rename falls back to copying, which would block on a FIFO.
    if (std::rename(QFile::encodeName(m_filePath).constData(), QFile::encodeName(aside).constData()) == 0) {
        m_unusableFile = UnusableFile{m_filePath, reason, aside};
        m_permissionsFrom = aside;
        AppLogger.warning(QStringLiteral("Preferencias ilegibles en %1 (%2) apartadas en %3").arg(m_filePath, reason, aside));
        return;
    }
    const QString why = qt_error_string(errno);
    m_writable = false;
    m_unusableFile = UnusableFile{m_filePath, reason, std::nullopt};
    AppLogger.warning(QStringLiteral("Preferencias ilegibles en %1 (%2) que no se pudieron apartar (%3): no se escriben y los cambios se guardan solo en memoria")
                          .arg(m_filePath, reason, why));
}

void UserDefaults::store(const QString& key, const DefaultsValue& value)
{
    m_values[key] = Entry{value, encodedLine(key, value)};
}

Result<Done, FileError> UserDefaults::persist()
{
    Result<Done, FileError> written = FileError::keptUnread(m_filePath);
    if (m_writable) {
        qsizetype size = 4;
        for (const auto& entry : m_values)
            size += entry.second.line.size() + 2;
        if (size > maximumFileSize) {
            written = FileError::tooLarge(m_filePath, maximumFileSize);
        } else {
            QByteArray bytes;
            bytes.reserve(size);
            bytes += "{\n";
            for (auto it = m_values.begin(); it != m_values.end(); ++it) {
                if (it != m_values.begin())
                    bytes += ",\n";
                bytes += it->second.line;
            }
            bytes += m_values.empty() ? "}\n" : "\n}\n";
            // The file made in place of one set aside is as private as that one was.
            written = m_permissionsFrom ? AtomicFile::writeCopy(m_filePath, bytes, *m_permissionsFrom)
                                        : AtomicFile::write(m_filePath, bytes);
            if (written)
                m_permissionsFrom.reset();
        }
    }
    const bool wasWriting = !m_lastWriteError;
    m_lastWriteError = written ? std::nullopt : std::optional<FileError>(written.error());
    if (!written && wasWriting) {
        AppLogger.warning(QStringLiteral("No se pudieron guardar las preferencias en %1: %2").arg(m_filePath, written.error().description()));
        Q_EMIT writesFailing();
    }
    return written;
}
