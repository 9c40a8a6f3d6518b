#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// Other programs' preference domains, read only. Values nest the way the system stores
// them: dictionaries (QVariantMap), arrays (QVariantList), booleans, integers and strings,
// each keeping its own type, so readers can refuse a value of the wrong kind.
namespace Platform::PreferenceDomains {

// The whole domain as it is at this moment (nothing is cached), or none when the domain
// does not exist. Callable from any thread.
std::optional<QVariantMap> persistentDomain(const QString& name);

// Inspection API of the simulated session: tests fill the domains, malformed ones included.
namespace Simulation {
void setPersistentDomain(const QString& name, const QVariantMap& contents);
void removePersistentDomain(const QString& name);
// No domains at all.
void reset();
} // namespace Simulation

} // namespace Platform::PreferenceDomains
