#pragma once

#include "Platform/AlertPresenter.h"
#include "Platform/Appearance.h"
#include "Platform/AudioInput.h"
#include "Platform/FilePresenter.h"
#include "Platform/KeyEventMonitors.h"
#include "Platform/Notifications.h"
#include "Platform/ScriptRunner.h"
#include "Platform/Simulated/SimulatedSession.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

// The simulated platform's one inspection interface: what tests set, what they read back,
// and one reset of it all. The simulated halves of the roles keep their state here rather
// than in their own files, so a test binary that links a role's Linux half instead still has
// every function below (it then simply reads nothing back for that role). Each section ends
// with what that role's simulated half calls.
namespace Platform::SimulatedPlatform {

// Back to the start state of every simulated role: the input session's own reset, trusted
// with no prompt shown, no workspace requests and no installed applications, scripts succeed
// and none recorded, no session manager and no lock asked for, no preference domains, a
// Sleeper that really waits and has recorded no pause, the application not frontmost and no
// notification records, a light system scheme, global key monitors granted, no alerts or
// file pickers waiting, and no microphone.
void resetAll();

// The input session: events, taps, posts, screens, the frontmost application.
SimulatedSession& session();

} // namespace Platform::SimulatedPlatform

namespace Platform::AccessibilityTrust::Simulation {
void setTrusted(bool trusted);
// What the untrusted session gives as its reason (empty after a reset). Main thread.
void setUntrustedReason(const QString& reason);
// Whether the trust prompt has been shown since the last reset.
bool promptShown();
// As a Wayland session without the keyboard rule (readable after a reset).
void setModifierKeysReadable(bool readable);
bool modifierKeysReadable();

bool isTrusted();
QString untrustedReason();
void notePromptShown();
} // namespace Platform::AccessibilityTrust::Simulation

namespace Platform::Workspace::Simulation {

struct Request {
    enum class Kind { openURL, openApplication, applicationLookup, revealInFileViewer, desktopEntryLookup, openApplications };
    Kind kind;
    // The URL as text, the application path, the bundle identifier, the folder path or the
    // desktop entry's file name; empty for the applications.
    QString target;

    bool operator==(const Request&) const = default;
};

std::vector<Request> requests();
void clearRequests();
// An application installed at `path` (it then exists as a file), found by `bundleIdentifier`
// when that is not empty.
void installApplication(const QString& path, const QString& bundleIdentifier = QString());

void record(Request::Kind kind, const QString& target);
bool isInstalled(const QString& path);
std::optional<QString> installedPath(const QString& bundleIdentifier);
// The installed application whose file name is `entryFileName`, the first in path order.
std::optional<QString> installedEntry(const QString& entryFileName);

} // namespace Platform::Workspace::Simulation

// Every script is recorded, and it succeeds until told otherwise. Any thread.
namespace Platform::ScriptRunner::Simulation {
QStringList scripts();
// Every later script fails at execution with this description.
void failWith(const QString& errorDescription);
// Every later script fails to compile.
void failToCompile();
void succeed();

// Records the script and answers as set above.
Result run(const QString& source);
} // namespace Platform::ScriptRunner::Simulation

// The session manager is absent until a test says it locks: every lock then runs its fallback
// at once. Main thread.
namespace Platform::SessionLock::Simulation {
void setLocks(bool locks);
// Locks asked for since the last reset.
int requestCount();

// Counts the request; true when the session is locked.
bool request();
} // namespace Platform::SessionLock::Simulation

// Other programs' domains, malformed ones included. Any thread.
namespace Platform::PreferenceDomains::Simulation {
void setPersistentDomain(const QString& name, const QVariantMap& contents);
void removePersistentDomain(const QString& name);

std::optional<QVariantMap> persistentDomain(const QString& name);
} // namespace Platform::PreferenceDomains::Simulation

// Recording returns at once and keeps the requested pauses. Any thread.
namespace Platform::Sleeper::Simulation {
void setRecording(bool recording);
// Pauses requested while recording, in the order they were asked for (all threads).
std::vector<double> recordedPauses();
void clearRecordedPauses();

// Keeps the pause when recording; false tells the Sleeper to wait for real.
bool recordPause(double seconds);
} // namespace Platform::Sleeper::Simulation

// What each centre was asked, in order. Main thread.
namespace Platform::Notifications::Simulation {

struct Delivered {
    NotificationRequest request;
    QDateTime time;
    // What the delegate answered when the application was frontmost; none when it was not
    // asked (or has not answered yet).
    std::optional<PresentationOptions> presentedWith;
};

// Empty for a centre that recorded nothing (or is not simulated).
const std::vector<Delivered>& delivered(const NotificationCenter& center);
void clearDelivered(const NotificationCenter& center);
int authorizationRequestCount(const NotificationCenter& center);
AuthorizationOptions lastRequestedOptions(const NotificationCenter& center);
// The user changes the centre's permission in the system's settings; the centre learns it
// at its next question.
void setAuthorizationStatus(const NotificationCenter& center, AuthorizationStatus status);
// Whether this application is the frontmost one; at first it is not.
void setApplicationFrontmost(bool frontmost);

struct Record {
    std::vector<Delivered> delivered;
    int authorizationRequests = 0;
    AuthorizationOptions lastRequestedOptions = 0;
    std::optional<AuthorizationStatus> statusSet;
};
Record& record(const NotificationCenter& center);
void forget(const NotificationCenter& center);
bool isApplicationFrontmost();

} // namespace Platform::Notifications::Simulation

// The system's colour scheme, light until a test sets it. Main thread.
namespace Platform::SimulatedAppearance {
// Every live Appearance hears of the change at once.
void setSystemScheme(ColorScheme scheme);
ColorScheme systemScheme();

using Listener = std::function<void(ColorScheme)>;
quint64 addListener(Listener listener);
void removeListener(quint64 token);
} // namespace Platform::SimulatedAppearance

// Key events that go to other applications, which the global monitors of every live
// KeyEventMonitors see. Main thread.
namespace Platform::SimulatedKeyEvents {
// Granted until a test says otherwise; a refusal leaves installed monitors in place.
void setGlobalMonitorsAvailable(bool available);
void deliverOtherApplicationKeyDown(const KeyEvent& event);
void deliverOtherApplicationFlagsChanged(const FlagsChangedEvent& event);

bool globalMonitorsAvailable();
struct Receiver {
    std::function<void(const KeyEvent&)> keyDown;
    std::function<void(const FlagsChangedEvent&)> flagsChanged;
};
quint64 addReceiver(Receiver receiver);
void removeReceiver(quint64 token);
} // namespace Platform::SimulatedKeyEvents

// Alerts wait, in the order presented, until a test answers them. Main thread.
namespace Platform::SimulatedAlerts {
struct Presented {
    Alert alert;
    QPointer<QWidget> parent;
};
// The alerts not answered yet, oldest first.
std::vector<Presented> waiting();
// Chooses the button with that text on the oldest waiting alert (all alerts are window-modal,
// so the oldest is the one in front): it closes and its action runs. False when no alert
// waits, or it has no such button; an alert whose parent is gone closes without its action.
bool answer(const QString& buttonText);

void record(const Alert& alert, QWidget* parent);
} // namespace Platform::SimulatedAlerts

// File pickers wait, in the order presented, until a test answers them. Main thread.
namespace Platform::SimulatedFiles {
struct Presented {
    FileRequest request;
    QPointer<QWidget> parent;
};
std::vector<Presented> waiting();
// Answers the oldest waiting picker with the path chosen (none: cancelled). A save request's
// path gets its default suffix as the real picker would give it. False when none waits; a
// picker whose parent is gone closes without completing.
bool answer(const std::optional<QString>& path);
// The same with several paths, in the order given; a single-file picker gets the first.
bool answerFiles(const std::optional<QStringList>& paths);

void record(const FileRequest& request, QWidget* parent, FilePresenter::Completion completion);
void recordFiles(const FileRequest& request, QWidget* parent, FilePresenter::FilesCompletion completion);
} // namespace Platform::SimulatedFiles

// The default microphone, none (no input device) until a test sets one. Main thread.
namespace Platform::SimulatedAudioInput {
void setDefaultInput(std::optional<AudioInput::Reading> reading);

std::optional<AudioInput::Reading> defaultInput();
} // namespace Platform::SimulatedAudioInput
