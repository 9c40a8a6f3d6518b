#include "Platform/PowerSupplies.h"

#include "Platform/Linux/SysfsFolder.h"

namespace Platform {
namespace {

QString attributeText(const SysfsFolder& root, const std::string& supply, const char* attribute)
{
    const std::optional<QByteArray> text = root.read(supply + '/' + attribute);
    return text ? QString::fromUtf8(text->trimmed()) : QString();
}

std::optional<qint64> attributeNumber(const SysfsFolder& root, const std::string& supply, const char* attribute)
{
    const std::optional<QByteArray> text = root.read(supply + '/' + attribute);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

std::optional<std::vector<PowerSupply>> PowerSupplies::list() const
{
    const SysfsFolder root(m_root);
    if (!root.isOpen())
        return std::nullopt;
    // The entries are links to the devices' folders.
    const std::vector<std::string> names = root.entries();
    std::vector<PowerSupply> supplies;
    supplies.reserve(names.size());
    for (const std::string& name : names) {
        supplies.push_back({QString::fromStdString(name), attributeText(root, name, "type"),
                            attributeText(root, name, "scope"), attributeText(root, name, "status"),
                            attributeNumber(root, name, "online"), attributeNumber(root, name, "capacity"),
                            attributeNumber(root, name, "energy_now"), attributeNumber(root, name, "energy_full")});
    }
    return supplies;
}

} // namespace Platform
