#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// Other programs' preference domains, read only. Values nest the way the system stores
// them: dictionaries (QVariantMap), arrays (QVariantList), booleans, integers and strings,
// each keeping its own type, so readers can refuse a value of the wrong kind. The desktop's
// half has one domain only, the symbolic hot keys, made from the desktop's own key bindings;
// tests fill the simulated half (SimulatedPlatform.h).
namespace Platform::PreferenceDomains {

// The whole domain as it is at this moment (nothing is cached), or none when the domain
// does not exist. Callable from any thread.
std::optional<QVariantMap> persistentDomain(const QString& name);

} // namespace Platform::PreferenceDomains
