#include "Platform/PowerSupplies.h"

#include <QDir>
#include <QFile>

namespace Platform {
namespace {

// Attributes are a line of text; a few bytes are plenty and a stuck device file cannot make
// the read long.
QString attributeText(const QDir& supply, const char* attribute)
{
    QFile file(supply.filePath(QString::fromLatin1(attribute)));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.read(64)).trimmed();
}

std::optional<qint64> attributeNumber(const QDir& supply, const char* attribute)
{
    bool ok = false;
    const qint64 value = attributeText(supply, attribute).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

std::optional<std::vector<PowerSupply>> PowerSupplies::list() const
{
    const QDir root(m_root);
    if (!root.exists() || !root.isReadable())
        return std::nullopt;
    // The entries are links to the devices' folders.
    const QStringList names = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    std::vector<PowerSupply> supplies;
    supplies.reserve(names.size());
    for (const QString& name : names) {
        const QDir supply(root.filePath(name));
        supplies.push_back({name, attributeText(supply, "type"), attributeText(supply, "scope"),
                            attributeText(supply, "status"), attributeNumber(supply, "online"),
                            attributeNumber(supply, "capacity"), attributeNumber(supply, "energy_now"),
                            attributeNumber(supply, "energy_full")});
    }
    return supplies;
}

} // namespace Platform
