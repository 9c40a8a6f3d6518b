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

namespace {

// Whether `text` goes over as its UTF-8 bytes unchanged: nothing JSON escapes, and every
// surrogate in a pair (one without its partner has no UTF-8 form).
bool isPlainText(const QString& text)
{
    const char16_t* const begin = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = begin + text.size();
    // One pass without an early exit, which the compiler turns into vector code; most texts
    // end here.
    unsigned worthALook = 0;
    for (const char16_t* p = begin; p != end; ++p) {
        const unsigned u = *p;
        worthALook |= (u < 0x20u) | (u == 0x22u) | (u == 0x5cu) | ((u & 0xf800u) == 0xd800u);
    }
    if (worthALook == 0)
        return true;
    for (const char16_t* p = begin; p != end; ++p) {
        if (*p < 0x20 || *p == u'"' || *p == u'\\')
            return false;
        if (QChar::isSurrogate(*p)) {
            if (!QChar::isHighSurrogate(*p) || end - p < 2 || !QChar::isLowSurrogate(p[1]))
                return false;
            ++p;
        }
    }
    return true;
}

void appendUtf8(QByteArray& bytes, char32_t point)
{
    if (point < 0x80) {
        bytes += char(point);
    } else if (point < 0x800) {
        bytes += char(0xc0 | (point >> 6));
        bytes += char(0x80 | (point & 0x3f));
    } else if (point < 0x10000) {
        bytes += char(0xe0 | (point >> 12));
        bytes += char(0x80 | ((point >> 6) & 0x3f));
        bytes += char(0x80 | (point & 0x3f));
    } else {
        bytes += char(0xf0 | (point >> 18));
        bytes += char(0x80 | ((point >> 12) & 0x3f));
        bytes += char(0x80 | ((point >> 6) & 0x3f));
        bytes += char(0x80 | (point & 0x3f));
    }
}

void appendUnicodeEscape(QByteArray& bytes, char16_t unit)
{
    static const char hex[] = "0123456789abcdef";
    bytes += "\\u";
    bytes += hex[(unit >> 12) & 0xf];
    bytes += hex[(unit >> 8) & 0xf];
    bytes += hex[(unit >> 4) & 0xf];
    bytes += hex[unit & 0xf];
}

} // namespace

void JsonWriter::value(const QString& text)
{
    beginValue();
    m_bytes += '"';
    if (isPlainText(text)) {
        m_bytes += text.toUtf8();
        m_bytes += '"';
        return;
    }
    // The escapes are those of Qt's own writer, so a text reads back unit for unit there.
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = text.at(i).unicode();
        switch (u) {
        case u'"': m_bytes += "\\\""; continue;
        case u'\\': m_bytes += "\\\\"; continue;
        case u'\b': m_bytes += "\\b"; continue;
        case u'\f': m_bytes += "\\f"; continue;
        case u'\n': m_bytes += "\\n"; continue;
        case u'\r': m_bytes += "\\r"; continue;
        case u'\t': m_bytes += "\\t"; continue;
        default: break;
        }
        if (u < 0x20) {
            appendUnicodeEscape(m_bytes, u);
        } else if (QChar::isHighSurrogate(u) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            appendUtf8(m_bytes, QChar::surrogateToUcs4(u, text.at(i + 1).unicode()));
            ++i;
        } else if (QChar::isSurrogate(u)) {
            // A lone surrogate has no UTF-8 form; the escape keeps it instead of a "?".
            appendUnicodeEscape(m_bytes, u);
        } else {
            appendUtf8(m_bytes, u);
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
