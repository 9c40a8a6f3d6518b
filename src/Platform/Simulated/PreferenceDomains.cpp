#include "Platform/PreferenceDomains.h"

#include "Platform/Simulated/SimulatedPlatform.h"

namespace Platform::PreferenceDomains {

std::optional<QVariantMap> persistentDomain(const QString& name)
{
    return Simulation::persistentDomain(name);
}

} // namespace Platform::PreferenceDomains
