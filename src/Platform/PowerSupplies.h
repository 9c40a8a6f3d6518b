#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace Platform {

// One supply as the kernel describes it under /sys/class/power_supply/<name>/. Each field is
// the attribute's text or number as read; none (or empty) where the attribute is missing or
// unreadable.
struct PowerSupply {
    QString name;
    QString type;   // "Battery", "Mains", "USB", ...
    QString scope;  // "System", "Device" (a peripheral's own battery) or empty
    QString status; // "Charging", "Discharging", "Full", ...
    std::optional<qint64> online;
    std::optional<qint64> capacity; // percent
    std::optional<qint64> energyNow;
    std::optional<qint64> energyFull;
};

// The machine's power supplies, read afresh at each call from the supplies' root.
class PowerSupplies {
public:
    explicit PowerSupplies(const QString& root = QStringLiteral("/sys/class/power_supply")) : m_root(root) {}

    // Every supply under the root, in the order of their names; none when the root cannot be
    // listed (no sysfs), which is not the same as a machine without supplies.
    std::optional<std::vector<PowerSupply>> list() const;

private:
    QString m_root;
};

} // namespace Platform
