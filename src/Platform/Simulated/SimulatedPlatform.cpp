#include "Platform/Simulated/SimulatedPlatform.h"

#include <QMap>
#include <QSet>

#include <atomic>
#include <map>
#include <mutex>

namespace Platform {
namespace {

struct TrustState {
    std::atomic<bool> trusted{true};
    std::atomic<bool> promptShown{false};
};

// The workspace is used on the main thread; scripts, domains and pauses from workers too,
// while tests read and configure from the main thread.
struct WorkspaceState {
    std::mutex mutex;
    std::vector<Workspace::Simulation::Request> requests;
    QSet<QString> installedPaths;
    QMap<QString, QString> pathsByBundleIdentifier;
};

struct ScriptState {
    std::mutex mutex;
    QStringList recorded;
    ScriptRunner::Result nextResult;
};

struct DomainState {
    std::mutex mutex;
    QMap<QString, QVariantMap> domains;
};

struct SleeperState {
    std::atomic<bool> recording{false};
    std::mutex mutex;
    std::vector<double> pauses;
};

struct NotificationState {
    std::map<const NotificationCenter*, Notifications::Simulation::Record> records;
    bool applicationFrontmost = false;
};

TrustState trust;
WorkspaceState workspace;
ScriptState scripts;
DomainState domains;
SleeperState sleeper;
NotificationState notifications;

} // namespace

namespace SimulatedPlatform {

void resetAll()
{
    session().reset();
    trust.trusted = true;
    trust.promptShown = false;
    {
        std::lock_guard lock(workspace.mutex);
        workspace.requests.clear();
        workspace.installedPaths.clear();
        workspace.pathsByBundleIdentifier.clear();
    }
    {
        std::lock_guard lock(scripts.mutex);
        scripts.recorded.clear();
        scripts.nextResult = {};
    }
    {
        std::lock_guard lock(domains.mutex);
        domains.domains.clear();
    }
    sleeper.recording = false;
    {
        std::lock_guard lock(sleeper.mutex);
        sleeper.pauses.clear();
    }
    notifications.records.clear();
    notifications.applicationFrontmost = false;
}

SimulatedSession& session()
{
    return SimulatedSession::shared();
}

} // namespace SimulatedPlatform

namespace AccessibilityTrust::Simulation {

void setTrusted(bool trusted) { trust.trusted = trusted; }
bool promptShown() { return trust.promptShown; }
bool isTrusted() { return trust.trusted; }
void notePromptShown() { trust.promptShown = true; }

} // namespace AccessibilityTrust::Simulation

namespace Workspace::Simulation {

std::vector<Request> requests()
{
    std::lock_guard lock(workspace.mutex);
    return workspace.requests;
}

void clearRequests()
{
    std::lock_guard lock(workspace.mutex);
    workspace.requests.clear();
}

void installApplication(const QString& path, const QString& bundleIdentifier)
{
    std::lock_guard lock(workspace.mutex);
    workspace.installedPaths.insert(path);
    if (!bundleIdentifier.isEmpty())
        workspace.pathsByBundleIdentifier.insert(bundleIdentifier, path);
}

void record(Request::Kind kind, const QString& target)
{
    std::lock_guard lock(workspace.mutex);
    workspace.requests.push_back({kind, target});
}

bool isInstalled(const QString& path)
{
    std::lock_guard lock(workspace.mutex);
    return workspace.installedPaths.contains(path);
}

std::optional<QString> installedPath(const QString& bundleIdentifier)
{
    std::lock_guard lock(workspace.mutex);
    const auto found = workspace.pathsByBundleIdentifier.constFind(bundleIdentifier);
    if (found == workspace.pathsByBundleIdentifier.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace Workspace::Simulation

namespace ScriptRunner::Simulation {

QStringList scripts()
{
    std::lock_guard lock(Platform::scripts.mutex);
    return Platform::scripts.recorded;
}

void failWith(const QString& errorDescription)
{
    std::lock_guard lock(Platform::scripts.mutex);
    Platform::scripts.nextResult = {Result::Outcome::failed, errorDescription};
}

void failToCompile()
{
    std::lock_guard lock(Platform::scripts.mutex);
    Platform::scripts.nextResult = {Result::Outcome::notCompiled, QString()};
}

void succeed()
{
    std::lock_guard lock(Platform::scripts.mutex);
    Platform::scripts.nextResult = {};
}

Result run(const QString& source)
{
    std::lock_guard lock(Platform::scripts.mutex);
    Platform::scripts.recorded.append(source);
    return Platform::scripts.nextResult;
}

} // namespace ScriptRunner::Simulation

namespace PreferenceDomains::Simulation {

void setPersistentDomain(const QString& name, const QVariantMap& contents)
{
    std::lock_guard lock(domains.mutex);
    domains.domains.insert(name, contents);
}

void removePersistentDomain(const QString& name)
{
    std::lock_guard lock(domains.mutex);
    domains.domains.remove(name);
}

std::optional<QVariantMap> persistentDomain(const QString& name)
{
    std::lock_guard lock(domains.mutex);
    const auto found = domains.domains.constFind(name);
    if (found == domains.domains.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace PreferenceDomains::Simulation

namespace Sleeper::Simulation {

void setRecording(bool recording) { sleeper.recording = recording; }

std::vector<double> recordedPauses()
{
    std::lock_guard lock(sleeper.mutex);
    return sleeper.pauses;
}

void clearRecordedPauses()
{
    std::lock_guard lock(sleeper.mutex);
    sleeper.pauses.clear();
}

bool recordPause(double seconds)
{
    if (!sleeper.recording)
        return false;
    std::lock_guard lock(sleeper.mutex);
    sleeper.pauses.push_back(seconds);
    return true;
}

} // namespace Sleeper::Simulation

namespace Notifications::Simulation {

const std::vector<Delivered>& delivered(const NotificationCenter& center)
{
    static const std::vector<Delivered> none;
    const auto found = notifications.records.find(&center);
    return found == notifications.records.end() ? none : found->second.delivered;
}

void clearDelivered(const NotificationCenter& center) { record(center).delivered.clear(); }

int authorizationRequestCount(const NotificationCenter& center)
{
    const auto found = notifications.records.find(&center);
    return found == notifications.records.end() ? 0 : found->second.authorizationRequests;
}

AuthorizationOptions lastRequestedOptions(const NotificationCenter& center)
{
    const auto found = notifications.records.find(&center);
    return found == notifications.records.end() ? 0 : found->second.lastRequestedOptions;
}

void setAuthorizationStatus(const NotificationCenter& center, AuthorizationStatus status)
{
    record(center).statusSet = status;
}

void setApplicationFrontmost(bool frontmost) { notifications.applicationFrontmost = frontmost; }

Record& record(const NotificationCenter& center) { return notifications.records[&center]; }

void forget(const NotificationCenter& center) { notifications.records.erase(&center); }

bool isApplicationFrontmost() { return notifications.applicationFrontmost; }

} // namespace Notifications::Simulation
} // namespace Platform
