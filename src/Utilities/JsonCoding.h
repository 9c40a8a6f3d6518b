#pragma once

#include "Utilities/Result.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>
#include <utility>
#include <vector>

// Strict JSON reading and writing on top of Qt's documents. Reading is lenient about keys
// (absent and null are the same, unknown keys are ignored) and strict about values: a present
// value of the wrong type, an integer that is not a whole number, an enumeration text that is
// not one of its raw texts or a malformed UUID fails the value and everything around it.

// Why a value could not be read or written, with the path to it ("mappings[1].action").
class JsonError {
public:
    explicit JsonError(QString reason, QString path = {})
        : m_reason(std::move(reason))
        , m_path(std::move(path))
    {
    }

    QString description() const { return m_path.isEmpty() ? m_reason : m_path + QStringLiteral(": ") + m_reason; }
    const QString& reason() const { return m_reason; }
    const QString& path() const { return m_path; }

    // The same error seen from the value that holds it under `key`.
    JsonError underKey(const QString& key) const;
    // The same error seen from the array that holds it at `index`.
    JsonError atIndex(qsizetype index) const;

private:
    QString m_reason;
    QString m_path;
};

// A value or the error that kept it from being read or written.
template <class T>
using JsonResult = Result<T, JsonError>;

namespace JsonCoding {

// Runs a reader or writer that throws JsonError and turns the outcome into a result.
template <class F>
auto catching(F&& body) -> JsonResult<decltype(body())>
{
    try {
        return body();
    } catch (const JsonError& error) {
        return error;
    }
}

// Canonical 36-character form in upper case.
QString uuidText(const QUuid& uuid);
// 8-4-4-4-12 hexadecimal digits in either case; braces, URNs and other forms give none.
std::optional<QUuid> parseUuid(const QString& text);

// A real as a JSON number; throws for a non-finite value, which JSON cannot hold.
QJsonValue finiteNumber(double value, const QString& key);

// Parses a whole document; the top level must be an object or an array.
JsonResult<QJsonValue> parse(const QByteArray& bytes);
QByteArray compact(const QJsonValue& root);
// Indented; object keys always come out in ascending order.
QByteArray pretty(const QJsonValue& root);

// Reads array elements with `decode` (a T::fromJson-like function); the first bad one fails
// the whole array. Throws JsonError.
template <class T, class Decode>
QList<T> decodeArray(const QJsonValue& value, Decode decode)
{
    if (!value.isArray())
        throw JsonError(QStringLiteral("se esperaba una lista"));
    const QJsonArray array = value.toArray();
    QList<T> items;
    items.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        JsonResult<T> item = decode(array.at(i));
        if (!item)
            throw item.error().atIndex(i);
        items.append(std::move(item).value());
    }
    return items;
}

} // namespace JsonCoding

// Writes compact JSON straight into bytes, members in the order they are written. Building a
// document first costs several times as much, which matters for large values written often.
// Keys are our own ASCII names and are written as given.
class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The next value belongs to this member of the open object.
    JsonWriter& key(const char* name);

    // Escaped as Qt's writer escapes it, so Qt's parser reads back every unit, a surrogate
    // without its partner included (written as \uXXXX).
    void value(const QString& text);
    void value(bool flag);
    void value(qint64 number);
    void value(quint64 number);
    // Canonical upper-case text.
    void value(const QUuid& uuid);
    // A literal would otherwise be taken for a bool.
    void value(const char*) = delete;

    QByteArray take() { return std::move(m_bytes); }

private:
    void beginValue();

    QByteArray m_bytes;
    // Per open container: whether it holds an element yet.
    std::vector<bool> m_hasElement;
    bool m_afterKey = false;
};

namespace JsonCoding {
// What a record's writeJson produces, as a value, for callers that want a document.
template <class T>
QJsonObject writtenObject(const T& record)
{
    JsonWriter writer;
    record.writeJson(writer);
    return QJsonDocument::fromJson(writer.take()).object();
}
} // namespace JsonCoding

// Reads the keys of one object by the strict rules. Every reader throws JsonError naming the
// key; the optional readers give none for an absent or null key.
class JsonObjectReader {
public:
    // Throws unless `value` is an object.
    explicit JsonObjectReader(const QJsonValue& value);


    std::optional<QString> optionalString(const QString& key) const;
    QString requiredString(const QString& key) const;
    std::optional<bool> optionalBool(const QString& key) const;
    bool requiredBool(const QString& key) const;
    // Whole numbers only (2.0 is read as 2, 2.5 and "2" and true are errors).
    std::optional<qint64> optionalInteger(const QString& key) const;
    qint64 requiredInteger(const QString& key) const;
    // Whole numbers from 0 to `maximum`.
    quint64 requiredUnsigned(const QString& key, quint64 maximum) const;
    double requiredNumber(const QString& key) const;
    std::optional<QUuid> optionalUuid(const QString& key) const;

    // An enumeration by its exact raw text, through its fromRawValue.
    template <class E, class FromRaw>
    std::optional<E> optionalEnum(const QString& key, FromRaw fromRawValue) const
    {
        const std::optional<QString> text = optionalString(key);
        if (!text)
            return std::nullopt;
        if (std::optional<E> value = fromRawValue(*text))
            return value;
        throw JsonError(QStringLiteral("valor desconocido \"%1\"").arg(*text), key);
    }

    // A nested record through its T::fromJson.
    template <class T>
    std::optional<T> optionalRecord(const QString& key) const
    {
        const QJsonValue value = m_object.value(key);
        if (isAbsent(value))
            return std::nullopt;
        JsonResult<T> record = T::fromJson(value);
        if (!record)
            throw record.error().underKey(key);
        return std::move(record).value();
    }

    // An array of records through T::fromJson.
    template <class T>
    std::optional<QList<T>> optionalArray(const QString& key) const
    {
        const QJsonValue value = m_object.value(key);
        if (isAbsent(value))
            return std::nullopt;
        try {
            return JsonCoding::decodeArray<T>(value, [](const QJsonValue& v) { return T::fromJson(v); });
        } catch (const JsonError& error) {
            throw error.underKey(key);
        }
    }
    template <class T>
    QList<T> requiredArray(const QString& key) const
    {
        if (std::optional<QList<T>> items = optionalArray<T>(key))
            return std::move(*items);
        throw missing(key);
    }

    static JsonError missing(const QString& key);

private:
    // A missing key and null read the same.
    static bool isAbsent(const QJsonValue& value) { return value.isUndefined() || value.isNull(); }

    QJsonObject m_object;
};
