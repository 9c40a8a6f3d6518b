#include "Platform/Simulated/SimulatedSession.h"

#include "Platform/Dispatch.h"
#include "Platform/EventTap.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace Platform {
namespace {

bool movesPointer(EventType type)
{
    switch (type) {
    case EventType::leftMouseDown:
    case EventType::leftMouseUp:
    case EventType::rightMouseDown:
    case EventType::rightMouseUp:
    case EventType::mouseMoved:
    case EventType::leftMouseDragged:
    case EventType::rightMouseDragged:
    case EventType::otherMouseDown:
    case EventType::otherMouseUp:
    case EventType::otherMouseDragged:
        return true;
    default:
        return false;
    }
}

} // namespace

SimulatedSession& SimulatedSession::shared()
{
    static SimulatedSession session;
    return session;
}

SimulatedSession::SimulatedSession()
    : m_deliveryTurn(std::make_unique<Dispatch::MainQueueTurn>([this] { deliverPendingPosts(); }))
{
    // HID posts come back on the main thread, whichever thread first asked for the session.
    if (const QCoreApplication* app = QCoreApplication::instance())
        m_deliveryTurn->moveToThread(app->thread());
    // Room for bursts, so recording and queueing stay off the heap at pointer rate.
    m_posted.reserve(256);
    m_deliveries.reserve(256);
    m_pendingHidPosts.reserve(256);
    m_deliveringHidPosts.reserve(256);
    reset();
}

SimulatedSession::~SimulatedSession() = default;

void SimulatedSession::reset()
{
    m_frontmost.reset();
    m_screens = {Screen{QRectF(0, 0, 1920, 1080)}};
    m_mainScreen = 0;
    m_windows.clear();
    m_pointer = QPointF(960, 540);
    m_pointerLocationKnown = true;
    m_tapCreationFails = false;
    m_postingFails = false;

    std::lock_guard lock(m_mutex);
    m_posted.clear();
    m_deliveries.clear();
    m_pauseSincePost.clear();
    m_creationRule = nullptr;
    m_flags[0] = m_flags[1] = 0;
    m_secondsSince.clear();
    m_pendingHidPosts.clear();
}

// --- Hardware input ---

std::optional<InputEvent> SimulatedSession::injectHardwareEvent(const InputEvent& event)
{
    std::optional<InputEvent> result = runThroughTaps(event);
    if (result)
        reachSystem(*result, false, EventTapLocation::hid);
    return result;
}

std::optional<InputEvent> SimulatedSession::runThroughTaps(const InputEvent& event)
{
    InputEvent current = event;
    bool passed = true;
    ++m_dispatchDepth;
    // Newest tap first; taps added meanwhile wait for the next event.
    for (std::size_t i = m_taps.size(); i-- > 0;) {
        EventTap* tap = m_taps[i];
        if (!tap || !tap->isEnabled() || (tap->eventMask() & eventMaskBit(current.type())) == 0)
            continue;
        std::optional<InputEvent> answer = tap->deliver(current.type(), current);
        if (!answer) {
            passed = false;
            break;
        }
        current = *answer;
    }
    if (--m_dispatchDepth == 0 && m_tapsRemovedDuringDispatch) {
        m_taps.erase(std::remove(m_taps.begin(), m_taps.end(), nullptr), m_taps.end());
        m_tapsRemovedDuringDispatch = false;
    }
    if (!passed)
        return std::nullopt;
    return current;
}

void SimulatedSession::reachSystem(const InputEvent& event, bool synthetic, EventTapLocation postedAt)
{
    {
        std::lock_guard lock(m_mutex);
        m_deliveries.push_back({event, synthetic, postedAt});
        if (!synthetic)
            m_secondsSince[static_cast<quint32>(event.type())] = 0.0;
    }
    if (!movesPointer(event.type()))
        return;
    const QPointF pointer = Screens::toEventCoordinates(event.location());
    if (Dispatch::isMainThread())
        m_pointer = pointer;
    else
        Dispatch::mainAsync([this, pointer] { m_pointer = pointer; });
}

std::vector<SimulatedSession::Delivery> SimulatedSession::deliveries() const
{
    std::lock_guard lock(m_mutex);
    return m_deliveries;
}

void SimulatedSession::clearDeliveries()
{
    std::lock_guard lock(m_mutex);
    m_deliveries.clear();
}

// --- Synthetic posts ---

bool SimulatedSession::post(EventTapLocation location, const InputEvent& event)
{
    if (m_postingFails)
        return false;
    const std::thread::id thread = std::this_thread::get_id();
    {
        std::lock_guard lock(m_mutex);
        double pause = 0.0;
        if (auto it = m_pauseSincePost.find(thread); it != m_pauseSincePost.end()) {
            pause = it->second;
            it->second = 0.0;
        }
        m_posted.push_back({location, event, thread, Dispatch::isMainThread(), std::chrono::steady_clock::now(), pause});
        if (location == EventTapLocation::hid)
            m_pendingHidPosts.push_back(event);
    }
    if (location != EventTapLocation::hid)
        reachSystem(event, true, location);
    else
        m_deliveryTurn->request();
    return true;
}

void SimulatedSession::deliverPendingPosts()
{
    {
        std::lock_guard lock(m_mutex);
        m_deliveringHidPosts.swap(m_pendingHidPosts);
    }
    // Posts made by the taps below queue a new turn rather than re-entering them.
    for (const InputEvent& event : m_deliveringHidPosts) {
        if (std::optional<InputEvent> result = runThroughTaps(event))
            reachSystem(*result, true, EventTapLocation::hid);
    }
    m_deliveringHidPosts.clear();
}

std::vector<SimulatedSession::PostedEvent> SimulatedSession::postedEvents() const
{
    std::lock_guard lock(m_mutex);
    return m_posted;
}

void SimulatedSession::clearPostedEvents()
{
    std::lock_guard lock(m_mutex);
    m_posted.clear();
}

void SimulatedSession::notePause(double seconds)
{
    std::lock_guard lock(m_mutex);
    m_pauseSincePost[std::this_thread::get_id()] += seconds;
}

void SimulatedSession::startWorkItem()
{
    std::lock_guard lock(m_mutex);
    m_pauseSincePost.erase(std::this_thread::get_id());
}

// --- Failures ---

void SimulatedSession::setEventCreationFails(bool fails)
{
    std::lock_guard lock(m_mutex);
    if (fails)
        m_creationRule = [](const InputEvent&) { return true; };
    else
        m_creationRule = nullptr;
}

void SimulatedSession::setEventCreationRule(std::function<bool(const InputEvent&)> rule)
{
    std::lock_guard lock(m_mutex);
    m_creationRule = std::move(rule);
}

bool SimulatedSession::eventCreationFails(const InputEvent& wouldBe) const
{
    std::function<bool(const InputEvent&)> rule;
    {
        std::lock_guard lock(m_mutex);
        if (!m_creationRule)
            return false;
        rule = m_creationRule; // called unlocked, so a rule may look at the session
    }
    return rule(wouldBe);
}

// --- Taps ---

void SimulatedSession::addTap(EventTap* tap)
{
    m_taps.push_back(tap);
}

void SimulatedSession::removeTap(EventTap* tap)
{
    auto it = std::find(m_taps.begin(), m_taps.end(), tap);
    if (it == m_taps.end())
        return;
    if (m_dispatchDepth > 0) {
        *it = nullptr;
        m_tapsRemovedDuringDispatch = true;
    } else {
        m_taps.erase(it);
    }
}

void SimulatedSession::disableTaps(EventType notice)
{
    const InputEvent noticeEvent(notice);
    ++m_dispatchDepth;
    for (std::size_t i = m_taps.size(); i-- > 0;) {
        EventTap* tap = m_taps[i];
        if (!tap || !tap->isEnabled())
            continue;
        tap->setEnabled(false);
        tap->deliver(notice, noticeEvent);
    }
    if (--m_dispatchDepth == 0 && m_tapsRemovedDuringDispatch) {
        m_taps.erase(std::remove(m_taps.begin(), m_taps.end(), nullptr), m_taps.end());
        m_tapsRemovedDuringDispatch = false;
    }
}

int SimulatedSession::enabledTapCount() const
{
    return static_cast<int>(std::count_if(m_taps.begin(), m_taps.end(), [](EventTap* tap) { return tap && tap->isEnabled(); }));
}

// --- Session state ---

void SimulatedSession::setModifierFlags(quint64 flags)
{
    std::lock_guard lock(m_mutex);
    m_flags[0] = m_flags[1] = flags;
}

void SimulatedSession::setModifierFlags(EventSourceState state, quint64 flags)
{
    std::lock_guard lock(m_mutex);
    m_flags[state == EventSourceState::hidSystem ? 1 : 0] = flags;
}

quint64 SimulatedSession::modifierFlags(EventSourceState state) const
{
    std::lock_guard lock(m_mutex);
    return m_flags[state == EventSourceState::hidSystem ? 1 : 0];
}

void SimulatedSession::setSecondsSinceLastEvent(EventType type, double seconds)
{
    std::lock_guard lock(m_mutex);
    m_secondsSince[static_cast<quint32>(type)] = seconds;
}

double SimulatedSession::secondsSinceLastEvent(EventType type) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_secondsSince.find(static_cast<quint32>(type));
    return it == m_secondsSince.end() ? 0.0 : it->second;
}

void SimulatedSession::setFrontmostApplication(std::optional<RunningApplication> application)
{
    m_frontmost = std::move(application);
}

void SimulatedSession::setScreens(std::vector<Screen> screens)
{
    m_screens = std::move(screens);
    m_mainScreen = m_screens.empty() ? std::nullopt : std::optional<std::size_t>(0);
}

void SimulatedSession::setMainScreen(std::optional<std::size_t> index)
{
    m_mainScreen = index && *index < m_screens.size() ? index : std::nullopt;
}

std::optional<Screen> SimulatedSession::mainScreen() const
{
    if (!m_mainScreen || *m_mainScreen >= m_screens.size())
        return std::nullopt;
    return m_screens[*m_mainScreen];
}

void SimulatedSession::setAppWindows(std::vector<AppWindow> windows)
{
    m_windows = std::move(windows);
}

void SimulatedSession::setPointerLocation(QPointF location)
{
    m_pointer = location;
}

} // namespace Platform
