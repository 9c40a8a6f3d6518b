#include "Platform/Simulated/SimulatedPlatform.h"

#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

namespace Platform {
namespace {

struct TrustState {
    std::atomic<bool> trusted{true};
    std::atomic<bool> promptShown{false};
    std::atomic<bool> modifierKeysReadable{true};
    QString untrustedReason;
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

struct AppearanceState {
    ColorScheme scheme = ColorScheme::light;
    quint64 nextToken = 1;
    std::map<quint64, SimulatedAppearance::Listener> listeners;
};

struct KeyEventState {
    bool globalMonitorsAvailable = true;
    quint64 nextToken = 1;
    std::map<quint64, SimulatedKeyEvents::Receiver> receivers;
};

// A request made without a parent has none to lose.
struct WaitingAlert {
    SimulatedAlerts::Presented presented;
    bool parented = false;
    bool parentGone() const { return parented && !presented.parent; }
};

struct WaitingFile {
    SimulatedFiles::Presented presented;
    bool parented = false;
    FilePresenter::FilesCompletion completion;
    bool parentGone() const { return parented && !presented.parent; }
};

struct PresenterState {
    std::vector<WaitingAlert> alerts;
    std::vector<WaitingFile> files;
};

TrustState trust;
WorkspaceState workspace;
ScriptState scripts;
DomainState domains;
SleeperState sleeper;
NotificationState notifications;
AppearanceState appearance;
KeyEventState keyEvents;
PresenterState presenters;
std::optional<AudioInput::Reading> audioInput;
// The session lock: whether it is done, and how many were asked for. Main thread.
struct SessionLockState {
    bool locks = false;
    int requests = 0;
} sessionLock;

// Calls each of a snapshot of the callbacks still registered when its turn comes.
template <typename Map, typename Call>
void callEach(const Map& callbacks, Call call)
{
    std::vector<quint64> tokens;
    for (const auto& entry : callbacks)
        tokens.push_back(entry.first);
    for (const quint64 token : tokens) {
        const auto found = callbacks.find(token);
        if (found != callbacks.end()) {
            const auto callback = found->second;
            call(callback);
        }
    }
}

} // namespace

namespace SimulatedPlatform {

void resetAll()
{
    session().reset();
    trust.trusted = true;
    trust.promptShown = false;
    trust.modifierKeysReadable = true;
    trust.untrustedReason.clear();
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
    // Live Appearance and KeyEventMonitors objects stay registered (their owners hold them);
    // the scheme goes back to light for them too.
    SimulatedAppearance::setSystemScheme(ColorScheme::light);
    keyEvents.globalMonitorsAvailable = true;
    presenters.alerts.clear();
    presenters.files.clear();
    audioInput.reset();
    sessionLock = {};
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
void setUntrustedReason(const QString& reason) { trust.untrustedReason = reason; }
QString untrustedReason() { return trust.untrustedReason; }
void notePromptShown() { trust.promptShown = true; }
void setModifierKeysReadable(bool readable) { trust.modifierKeysReadable = readable; }
bool modifierKeysReadable() { return trust.modifierKeysReadable; }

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

std::optional<QString> installedEntry(const QString& entryFileName)
{
    std::lock_guard lock(workspace.mutex);
    QStringList paths(workspace.installedPaths.cbegin(), workspace.installedPaths.cend());
    paths.sort();
    for (const QString& path : paths) {
        if (QFileInfo(path).fileName() == entryFileName)
            return path;
    }
    return std::nullopt;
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

namespace SessionLock::Simulation {

void setLocks(bool locks) { sessionLock.locks = locks; }
int requestCount() { return sessionLock.requests; }

bool request()
{
    ++sessionLock.requests;
    return sessionLock.locks;
}

} // namespace SessionLock::Simulation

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

namespace SimulatedAppearance {

void setSystemScheme(ColorScheme scheme)
{
    if (scheme == appearance.scheme)
        return;
    appearance.scheme = scheme;
    callEach(appearance.listeners, [scheme](const Listener& listener) { listener(scheme); });
}

ColorScheme systemScheme() { return appearance.scheme; }

quint64 addListener(Listener listener)
{
    const quint64 token = appearance.nextToken++;
    appearance.listeners.emplace(token, std::move(listener));
    return token;
}

void removeListener(quint64 token) { appearance.listeners.erase(token); }

} // namespace SimulatedAppearance

namespace SimulatedKeyEvents {

void setGlobalMonitorsAvailable(bool available) { keyEvents.globalMonitorsAvailable = available; }

void deliverOtherApplicationKeyDown(const KeyEvent& event)
{
    callEach(keyEvents.receivers, [&](const Receiver& receiver) {
        if (receiver.keyDown)
            receiver.keyDown(event);
    });
}

void deliverOtherApplicationFlagsChanged(const FlagsChangedEvent& event)
{
    callEach(keyEvents.receivers, [&](const Receiver& receiver) {
        if (receiver.flagsChanged)
            receiver.flagsChanged(event);
    });
}

bool globalMonitorsAvailable() { return keyEvents.globalMonitorsAvailable; }

quint64 addReceiver(Receiver receiver)
{
    const quint64 token = keyEvents.nextToken++;
    keyEvents.receivers.emplace(token, std::move(receiver));
    return token;
}

void removeReceiver(quint64 token) { keyEvents.receivers.erase(token); }

} // namespace SimulatedKeyEvents

namespace SimulatedAlerts {

std::vector<Presented> waiting()
{
    std::vector<Presented> out;
    for (const WaitingAlert& alert : presenters.alerts)
        out.push_back(alert.presented);
    return out;
}

bool answer(const QString& buttonText)
{
    if (presenters.alerts.empty())
        return false;
    const WaitingAlert& front = presenters.alerts.front();
    const auto& buttons = front.presented.alert.buttons;
    const auto button = std::find_if(buttons.begin(), buttons.end(), [&](const AlertButton& b) { return b.text == buttonText; });
    if (button == buttons.end())
        return false;
    const std::function<void()> action = front.parentGone() ? std::function<void()>() : button->action;
    presenters.alerts.erase(presenters.alerts.begin());
    if (action)
        action();
    return true;
}

void record(const Alert& alert, QWidget* parent)
{
    presenters.alerts.push_back({{alert, parent}, parent != nullptr});
}

} // namespace SimulatedAlerts

namespace SimulatedFiles {

std::vector<Presented> waiting()
{
    std::vector<Presented> out;
    for (const WaitingFile& file : presenters.files)
        out.push_back(file.presented);
    return out;
}

bool answer(const std::optional<QString>& path)
{
    return answerFiles(path ? std::optional<QStringList>(QStringList{*path}) : std::nullopt);
}

bool answerFiles(const std::optional<QStringList>& paths)
{
    if (presenters.files.empty())
        return false;
    WaitingFile front = std::move(presenters.files.front());
    presenters.files.erase(presenters.files.begin());
    if (front.parentGone() || !front.completion)
        return true;
    if (!paths || paths->isEmpty()) {
        front.completion(std::nullopt);
        return true;
    }
    QStringList completed;
    for (const QString& path : *paths)
        completed << FilePresenter::completedPath(front.presented.request, path);
    front.completion(completed);
    return true;
}

void record(const FileRequest& request, QWidget* parent, FilePresenter::Completion completion)
{
    recordFiles(request, parent, [completion = std::move(completion)](std::optional<QStringList> paths) {
        if (completion)
            completion(paths ? std::optional<QString>(paths->constFirst()) : std::nullopt);
    });
}

void recordFiles(const FileRequest& request, QWidget* parent, FilePresenter::FilesCompletion completion)
{
    presenters.files.push_back({{request, parent}, parent != nullptr, std::move(completion)});
}

} // namespace SimulatedFiles
namespace SimulatedAudioInput {

void setDefaultInput(std::optional<AudioInput::Reading> reading) { audioInput = std::move(reading); }
std::optional<AudioInput::Reading> defaultInput() { return audioInput; }

} // namespace SimulatedAudioInput

} // namespace Platform
