#include "Core/SyntheticInput/SystemHotKeys.h"

#include "Core/SyntheticInput/SyntheticInput.h"
#include "Platform/Dispatch.h"
#include "Platform/PreferenceDomains.h"

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <limits>

namespace SystemHotKeys {
namespace {

bool isInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// The integer a value holds, or none for anything that is not an integer (booleans,
// fractions and texts included). Unsigned values beyond the signed range read as none.
std::optional<qint64> integerValue(const QVariant& value)
{
    if (!isInteger(value))
        return std::nullopt;
    if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong) {
        const qulonglong unsignedValue = value.toULongLong();
        if (unsignedValue > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(unsignedValue);
    }
    return value.toLongLong();
}

} // namespace

std::optional<SystemHotKey> resolveSystemHotKey(int id)
{
    const std::optional<QVariantMap> domain = Platform::PreferenceDomains::persistentDomain(domainName);
    if (!domain)
        return std::nullopt;
    const QVariant hotKeys = domain->value(hotKeysKey);
    if (hotKeys.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant entryValue = hotKeys.toMap().value(QString::number(id));
    if (entryValue.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap entry = entryValue.toMap();

    const QVariant enabled = entry.value(QStringLiteral("enabled"));
    if (enabled.typeId() != QMetaType::Bool || !enabled.toBool())
        return std::nullopt;

    const QVariant value = entry.value(QStringLiteral("value"));
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant parametersValue = value.toMap().value(QStringLiteral("parameters"));
    if (parametersValue.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList parameters = parametersValue.toList();
    if (parameters.size() < 3)
        return std::nullopt;

    // Element 0, the character code, is not used.
    const std::optional<qint64> keyCode = integerValue(parameters.at(1));
    const std::optional<qint64> mask = integerValue(parameters.at(2));
    if (!keyCode || *keyCode < 0 || *keyCode > 65534)
        return std::nullopt;
    if (!mask || *mask < 0)
        return std::nullopt;
    return SystemHotKey{static_cast<quint16>(*keyCode), static_cast<quint64>(*mask)};
}

std::optional<SystemHotKey> firstUsable(std::initializer_list<int> ids)
{
    for (int id : ids) {
        if (auto hotKey = resolveSystemHotKey(id))
            return hotKey;
    }
    return std::nullopt;
}

bool triggerSystemHotKey(std::initializer_list<int> ids, bool allowAsync, const std::function<void()>& fallback)
{
    const std::optional<SystemHotKey> hotKey = firstUsable(ids);
    if (!hotKey) {
        if (fallback)
            fallback();
        return false;
    }
    if (allowAsync) {
        const SystemHotKey key = *hotKey;
        Platform::Dispatch::globalAsync([key] { SyntheticInput::simulateKey(key.keyCode, key.flags); });
    } else {
        SyntheticInput::simulateKey(hotKey->keyCode, hotKey->flags);
    }
    return true;
}

} // namespace SystemHotKeys
