#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Platform {

// The Fn lock some laptop drivers expose as a `fn_lock` attribute of their platform device
// (/sys/bus/platform/devices/<device>/fn_lock), read afresh at each call.
class FnLock {
public:
    explicit FnLock(const QString& devicesRoot = QStringLiteral("/sys/bus/platform/devices")) : m_root(devicesRoot) {}

    // The attribute's text of the first device, in the order of their names, that has a
    // readable one; none when no device has it.
    std::optional<QByteArray> attribute() const;

private:
    QString m_root;
};

} // namespace Platform
