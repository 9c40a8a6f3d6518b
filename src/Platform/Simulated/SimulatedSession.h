#pragma once

#include "Platform/EventPosting.h"
#include "Platform/FrontmostApplication.h"
#include "Platform/InputEvent.h"
#include "Platform/Screens.h"

#include <QPointF>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Platform {

class EventTap;
namespace Dispatch {
class MainQueueTurn;
}

// The one input session of the process, the single source of truth behind the simulated
// halves of the event, tap, posting, screen and frontmost-application roles. Tests drive it
// through the inspection API below (reached also as SimulatedPlatform::session()); the
// program's own code only ever uses the role headers.
class SimulatedSession {
public:
    static SimulatedSession& shared();

    SimulatedSession(const SimulatedSession&) = delete;
    SimulatedSession& operator=(const SimulatedSession&) = delete;

    // Back to the start state: one 1920 × 1080 main screen, no windows, pointer at its
    // centre, no frontmost application, no flags held, nothing failing, no recorded posts or
    // deliveries, queued HID posts dropped. Taps stay (their owners hold them). The rest of the
    // simulated platform goes back with it in SimulatedPlatform::resetAll().
    void reset();

    // --- Hardware input (main thread) ---
    // The event runs through the enabled HID taps at once; the answer is the event as it
    // reached the system, or none when a tap swallowed it.
    std::optional<InputEvent> injectHardwareEvent(const InputEvent& event);

    // Every event that reached the system, hardware or synthetic, in order.
    struct Delivery {
        InputEvent event;
        bool synthetic = false;
        EventTapLocation postedAt = EventTapLocation::hid; // for synthetic events
    };
    std::vector<Delivery> deliveries() const;
    void clearDeliveries();

    // --- Synthetic posts (any thread) ---
    struct PostedEvent {
        EventTapLocation location;
        InputEvent event;
        std::thread::id thread;
        bool onMainThread = false;
        std::chrono::steady_clock::time_point time;
        // Pauses the posting thread asked of the Sleeper since its previous post.
        double pauseBefore = 0.0;
    };
    std::vector<PostedEvent> postedEvents() const;
    void clearPostedEvents();

    // --- Failures ---
    void setTapCreationFails(bool fails) { m_tapCreationFails = fails; }
    // Posts reach nothing, as without access to the system's input.
    void setPostingFails(bool fails) { m_postingFails = fails; }
    void setEventCreationFails(bool fails);
    // Finer: creation fails for each would-be event the rule answers true for.
    void setEventCreationRule(std::function<bool(const InputEvent& wouldBe)> rule);

    // --- The taps ---
    // The system disables every enabled tap and sends it the notice (tapDisabledByTimeout or
    // tapDisabledByUserInput), on the main thread, at once.
    void disableTaps(EventType notice);
    int tapCount() const { return static_cast<int>(m_taps.size()); }
    int enabledTapCount() const;
    // The taps made, oldest first.
    const std::vector<EventTap*>& taps() const { return m_taps; }

    // --- Session state ---
    void setModifierFlags(quint64 flags); // both state tables
    void setModifierFlags(EventSourceState state, quint64 flags);
    // What secondsSinceLastEventType answers for `type` until a hardware event of that type
    // reaches the system (which makes it 0).
    void setSecondsSinceLastEvent(EventType type, double seconds);

    void setFrontmostApplication(std::optional<RunningApplication> application);
    // Setting the screens makes the first one main (none for an empty list).
    void setScreens(std::vector<Screen> screens);
    void setMainScreen(std::optional<std::size_t> index);
    void setAppWindows(std::vector<AppWindow> windows);
    void setPointerLocation(QPointF location); // windowing-system coordinates
    // As a Wayland desktop outside the program's windows: the location is the last one known.
    void setPointerLocationKnown(bool known) { m_pointerLocationKnown = known; }

    // --- Used by the role implementations ---
    bool tapCreationFails() const { return m_tapCreationFails; }
    bool eventCreationFails(const InputEvent& wouldBe) const;
    void addTap(EventTap* tap);
    void removeTap(EventTap* tap);
    // False, and nothing recorded, while posting fails.
    bool post(EventTapLocation location, const InputEvent& event);
    void notePause(double seconds);
    // A worker starts a new item: pauses of its earlier items no longer count.
    void startWorkItem();
    quint64 modifierFlags(EventSourceState state) const;
    double secondsSinceLastEvent(EventType type) const;
    const std::optional<RunningApplication>& frontmostApplication() const { return m_frontmost; }
    const std::vector<Screen>& screens() const { return m_screens; }
    std::optional<Screen> mainScreen() const;
    const std::vector<AppWindow>& appWindows() const { return m_windows; }
    QPointF pointerLocation() const { return m_pointer; }
    bool isPointerLocationKnown() const { return m_pointerLocationKnown; }

private:
    SimulatedSession();
    ~SimulatedSession();

    std::optional<InputEvent> runThroughTaps(const InputEvent& event);
    void reachSystem(const InputEvent& event, bool synthetic, EventTapLocation postedAt);
    void deliverPendingPosts();

    // Main-thread state.
    std::vector<EventTap*> m_taps; // in order of creation; the newest sits at the head
    int m_dispatchDepth = 0;
    bool m_tapsRemovedDuringDispatch = false;
    std::optional<RunningApplication> m_frontmost;
    std::vector<Screen> m_screens;
    std::optional<std::size_t> m_mainScreen;
    std::vector<AppWindow> m_windows;
    QPointF m_pointer;
    bool m_pointerLocationKnown = true;
    std::atomic<bool> m_tapCreationFails{false};
    std::atomic<bool> m_postingFails{false};

    // Shared with worker threads.
    mutable std::mutex m_mutex;
    std::vector<PostedEvent> m_posted;
    std::vector<Delivery> m_deliveries;
    std::map<std::thread::id, double> m_pauseSincePost;
    std::function<bool(const InputEvent&)> m_creationRule;
    quint64 m_flags[2] = {0, 0};
    std::map<quint32, double> m_secondsSince;
    // HID posts waiting for the main thread, delivered in one queued turn.
    std::vector<InputEvent> m_pendingHidPosts;
    std::vector<InputEvent> m_deliveringHidPosts;
    std::unique_ptr<Dispatch::MainQueueTurn> m_deliveryTurn;
};

} // namespace Platform
