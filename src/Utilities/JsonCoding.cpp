#include "Utilities/JsonCoding.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>
#include <limits>

JsonError JsonError::underKey(const QString& key) const
{
    if (m_path.isEmpty())
        return JsonError(m_reason, key);
    const QString separator = m_path.startsWith(QLatin1Char('[')) ? QString() : QStringLiteral(".");
    return JsonError(m_reason, key + separator + m_path);
}

JsonError JsonError::atIndex(qsizetype index) const
{
    const QString component = QStringLiteral("[%1]").arg(index);
    if (m_path.isEmpty())
        return JsonError(m_reason, component);
    const QString separator = m_path.startsWith(QLatin1Char('[')) ? QString() : QStringLiteral(".");
    return JsonError(m_reason, component + separator + m_path);
}

namespace JsonCoding {

QString uuidText(const QUuid& uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> parseUuid(const QString& text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace) {
            if (c != QLatin1Char('-'))
                return std::nullopt;
        } else if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                       || (c >= QLatin1Char('A') && c <= QLatin1Char('F')))) {
            return std::nullopt;
        }
    }
    return QUuid::fromString(text);
}

QJsonValue finiteNumber(double value, const QString& key)
{
    if (!std::isfinite(value))
        throw JsonError(QStringLiteral("número no finito"), key);
    return QJsonValue(value);
}

JsonResult<QJsonValue> parse(const QByteArray& bytes)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return JsonError(QStringLiteral("JSON no válido en la posición %1: %2").arg(parseError.offset).arg(parseError.errorString()));
    if (document.isArray())
        return QJsonValue(document.array());
    if (document.isObject())
        return QJsonValue(document.object());
    return JsonError(QStringLiteral("el documento no es un objeto ni una lista"));
}

namespace {

QJsonDocument documentOf(const QJsonValue& root)
{
    return root.isArray() ? QJsonDocument(root.toArray()) : QJsonDocument(root.toObject());
}

} // namespace

QByteArray compact(const QJsonValue& root)
{
    return documentOf(root).toJson(QJsonDocument::Compact);
}

QByteArray pretty(const QJsonValue& root)
{
    return documentOf(root).toJson(QJsonDocument::Indented);
}

} // namespace JsonCoding

void JsonWriter::beginValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_hasElement.empty()) {
        if (m_hasElement.back())
            m_bytes += ',';
        m_hasElement.back() = true;
    }
}

void JsonWriter::beginObject()
{
    beginValue();
    m_bytes += '{';
    m_hasElement.push_back(false);
}

void JsonWriter::endObject()
{
    m_hasElement.pop_back();
    m_bytes += '}';
}

void JsonWriter::beginArray()
{
    beginValue();
    m_bytes += '[';
    m_hasElement.push_back(false);
}

void JsonWriter::endArray()
{
    m_hasElement.pop_back();
    m_bytes += ']';
}

JsonWriter& JsonWriter::key(const char* name)
{
    beginValue();
    m_bytes += '"';
    m_bytes += name;
    m_bytes += "\":";
    m_afterKey = true;
    return *this;
}

void JsonWriter::value(const QString& text)
{
    beginValue();
    static const char hex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    m_bytes += '"';
    const bool plain = std::none_of(utf8.cbegin(), utf8.cend(), [](char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
    if (plain) {
        m_bytes += utf8;
        m_bytes += '"';
        return;
    }
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': m_bytes += "\\\""; break;
        case '\\': m_bytes += "\\\\"; break;
        case '\b': m_bytes += "\\b"; break;
        case '\f': m_bytes += "\\f"; break;
        case '\n': m_bytes += "\\n"; break;
        case '\r': m_bytes += "\\r"; break;
        case '\t': m_bytes += "\\t"; break;
        default:
            if (u < 0x20) {
                m_bytes += "\\u00";
                m_bytes += hex[u >> 4];
                m_bytes += hex[u & 0xF];
            } else {
                m_bytes += c;
            }
        }
    }
    m_bytes += '"';
}

void JsonWriter::value(bool flag)
{
    beginValue();
    m_bytes += flag ? "true" : "false";
}

void JsonWriter::value(qint64 number)
{
    beginValue();
    m_bytes += QByteArray::number(number);
}

void JsonWriter::value(quint64 number)
{
    beginValue();
    // Exact digits; a reader beyond 2^63 sees a real, which the strict reader accepts.
    m_bytes += QByteArray::number(number);
}

void JsonWriter::value(const QUuid& uuid)
{
    beginValue();
    m_bytes += '"';
    m_bytes += uuid.toByteArray(QUuid::WithoutBraces).toUpper();
    m_bytes += '"';
}

namespace {

QString typeName(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Bool: return QStringLiteral("un booleano");
    case QJsonValue::Double: return QStringLiteral("un número");
    case QJsonValue::String: return QStringLiteral("un texto");
    case QJsonValue::Array: return QStringLiteral("una lista");
    case QJsonValue::Object: return QStringLiteral("un objeto");
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("nada");
}

JsonError wrongType(const QString& key, const char* expected, const QJsonValue& found)
{
    return JsonError(QStringLiteral("se esperaba %1 y hay %2").arg(QLatin1String(expected), typeName(found)), key);
}

// A whole number that fits a signed 64-bit integer, or none.
std::optional<qint64> wholeInteger(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    // toInteger answers its default both for "not representable" and for the default itself,
    // so asking with two different defaults tells the cases apart.
    const qint64 first = value.toInteger(0);
    const qint64 second = value.toInteger(1);
    if (first != second)
        return std::nullopt;
    return first;
}

} // namespace

JsonObjectReader::JsonObjectReader(const QJsonValue& value)
{
    if (!value.isObject())
        throw wrongType(QString(), "un objeto", value);
    m_object = value.toObject();
}

JsonError JsonObjectReader::missing(const QString& key)
{
    return JsonError(QStringLiteral("falta la clave obligatoria"), key);
}

std::optional<QString> JsonObjectReader::optionalString(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isString())
        throw wrongType(key, "un texto", value);
    return value.toString();
}

QString JsonObjectReader::requiredString(const QString& key) const
{
    if (std::optional<QString> text = optionalString(key))
        return *text;
    throw missing(key);
}

std::optional<bool> JsonObjectReader::optionalBool(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isBool())
        throw wrongType(key, "un booleano", value);
    return value.toBool();
}

bool JsonObjectReader::requiredBool(const QString& key) const
{
    if (std::optional<bool> flag = optionalBool(key))
        return *flag;
    throw missing(key);
}

std::optional<qint64> JsonObjectReader::optionalInteger(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isDouble())
        throw wrongType(key, "un número entero", value);
    if (std::optional<qint64> number = wholeInteger(value))
        return number;
    throw JsonError(QStringLiteral("el número %1 no es un entero de 64 bits").arg(value.toDouble()), key);
}

qint64 JsonObjectReader::requiredInteger(const QString& key) const
{
    if (std::optional<qint64> number = optionalInteger(key))
        return *number;
    throw missing(key);
}

quint64 JsonObjectReader::requiredUnsigned(const QString& key, quint64 maximum) const
{
    const QJsonValue value = m_object.value(key);
    if (isAbsent(value))
        throw missing(key);
    if (!value.isDouble())
        throw wrongType(key, "un número entero", value);
    std::optional<quint64> number;
    if (std::optional<qint64> small = wholeInteger(value)) {
        if (*small >= 0)
            number = static_cast<quint64>(*small);
    } else {
        // Beyond 2^63 Qt hands the number over as a real. 2^64 - 1 itself rounds up to 2^64
        // there, so that value is taken as the largest unsigned integer.
        constexpr double twoTo63 = 9223372036854775808.0;
        constexpr double twoTo64 = 18446744073709551616.0;
        const double real = value.toDouble();
        if (std::isfinite(real) && real == std::floor(real) && real >= twoTo63 && real <= twoTo64)
            number = real == twoTo64 ? std::numeric_limits<quint64>::max() : static_cast<quint64>(real);
    }
    if (!number || *number > maximum)
        throw JsonError(QStringLiteral("el número %1 está fuera del intervalo 0 a %2").arg(value.toDouble()).arg(maximum), key);
    return *number;
}

double JsonObjectReader::requiredNumber(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    if (isAbsent(value))
        throw missing(key);
    if (!value.isDouble())
        throw wrongType(key, "un número", value);
    return value.toDouble();
}

std::optional<QUuid> JsonObjectReader::optionalUuid(const QString& key) const
{
    const std::optional<QString> text = optionalString(key);
    if (!text)
        return std::nullopt;
    if (std::optional<QUuid> uuid = JsonCoding::parseUuid(*text))
        return uuid;
    throw JsonError(QStringLiteral("\"%1\" no es un UUID").arg(*text), key);
}
