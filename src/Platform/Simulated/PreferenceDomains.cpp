#include "Platform/PreferenceDomains.h"

#include <mutex>

namespace Platform::PreferenceDomains {
namespace {

// Read from the desktop-move worker while tests write on the main thread.
std::mutex mutex;
QMap<QString, QVariantMap> domains;

} // namespace

std::optional<QVariantMap> persistentDomain(const QString& name)
{
    std::lock_guard lock(mutex);
    const auto found = domains.constFind(name);
    if (found == domains.constEnd())
        return std::nullopt;
    return *found;
}

namespace Simulation {

void setPersistentDomain(const QString& name, const QVariantMap& contents)
{
    std::lock_guard lock(mutex);
    domains.insert(name, contents);
}

void removePersistentDomain(const QString& name)
{
    std::lock_guard lock(mutex);
    domains.remove(name);
}

void reset()
{
    std::lock_guard lock(mutex);
    domains.clear();
}

} // namespace Simulation
} // namespace Platform::PreferenceDomains
