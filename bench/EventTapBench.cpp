// The tap callback end to end through the simulated session: one hardware event in, the
// filter's decision out, plus the main-queue turn that delivers re-posts and published values.

#include "support/AllocationCounter.h"

#include "Core/Mapping/ButtonMapper.h"
#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "Core/Model/TrackballProfile.h"
#include "Core/Settings/Settings.h"
#include "Platform/Dispatch.h"
#include "Platform/InputEvent.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "Platform/UserDefaults.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Platform;

namespace {

// A started monitor over throwaway defaults. Log lines take the program's own road.
struct Harness {
    Harness()
    {
        SimulatedPlatform::resetAll();
        defaults = std::make_unique<UserDefaults>(dir.path() + QStringLiteral("/defaults.json"));
        settings = std::make_unique<Settings>(*defaults);
        permissions = std::make_unique<PermissionsManager>();
        monitor = std::make_unique<EventMonitor>(*settings, *permissions);
        monitor->start();
        QCoreApplication::processEvents();
    }
    ~Harness()
    {
        monitor.reset();
        QCoreApplication::processEvents();
        SimulatedPlatform::resetAll();
    }

    QTemporaryDir dir;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<PermissionsManager> permissions;
    std::unique_ptr<EventMonitor> monitor;
};

InputEvent motion(qint64 dx, qint64 dy)
{
    InputEvent event(EventType::mouseMoved, {700, 400});
    event.setIntegerValueField(EventField::mouseEventDeltaX, dx);
    event.setIntegerValueField(EventField::mouseEventDeltaY, dy);
    return event;
}

InputEvent scroll(qint64 vertical)
{
    InputEvent event(EventType::scrollWheel, {700, 400});
    event.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, vertical);
    return event;
}

InputEvent button(EventType type, qint64 number)
{
    InputEvent event(type, {700, 400});
    event.setIntegerValueField(EventField::mouseEventButtonNumber, number);
    return event;
}

// Runs `perTurn` injections, then one turn of the main queue, per batch; counters are per event.
template <typename Inject>
void run(benchmark::State& state, Inject inject, int eventsPerInject = 1)
{
    SimulatedSession& session = SimulatedSession::shared();
    const int perTurn = static_cast<int>(state.range(0));
    // Warm up once so reserved buffers have reached their size.
    for (int i = 0; i < perTurn; ++i)
        inject();
    QCoreApplication::processEvents();
    session.clearDeliveries();
    session.clearPostedEvents();

    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state) {
        for (int i = 0; i < perTurn; ++i)
            inject();
        QCoreApplication::processEvents();
        // Test bookkeeping of the session, cleared in place so it never grows.
        session.clearDeliveries();
        session.clearPostedEvents();
    }
    const double events = static_cast<double>(state.iterations()) * perTurn * eventsPerInject;
    state.counters["allocs/event"] = static_cast<double>(AllocationCounter::count() - before) / events;
    state.counters["events/s"] = benchmark::Counter(events, benchmark::Counter::kIsRate);
}

void BM_MotionPassedAtSpeedOne(benchmark::State& state)
{
    Harness harness;
    const InputEvent moved = motion(3, -2);
    run(state, [&] { benchmark::DoNotOptimize(SimulatedSession::shared().injectHardwareEvent(moved)); });
}

void BM_MotionRewrittenPlain(benchmark::State& state)
{
    Harness harness;
    harness.monitor->setMouseSpeed(2.0, false);
    harness.monitor->setAdvancedMouseSpeedEnabled(false, false);
    const InputEvent moved = motion(9, -5);
    run(state, [&] { benchmark::DoNotOptimize(SimulatedSession::shared().injectHardwareEvent(moved)); });
}

// The original is swallowed, its marked copy posted at HID and let through on the next turn.
void BM_MotionRewrittenAdvanced(benchmark::State& state)
{
    Harness harness;
    harness.monitor->setMouseSpeed(2.0, false);
    const InputEvent moved = motion(9, -5);
    run(state, [&] { benchmark::DoNotOptimize(SimulatedSession::shared().injectHardwareEvent(moved)); });
}

void BM_ScrollPassed(benchmark::State& state)
{
    Harness harness;
    const InputEvent wheel = scroll(2);
    run(state, [&] { benchmark::DoNotOptimize(SimulatedSession::shared().injectHardwareEvent(wheel)); });
}

void BM_ScrollRewritten(benchmark::State& state)
{
    Harness harness;
    harness.monitor->setScrollSpeedVertical(2.5, false);
    harness.monitor->setSwapScrollDirection(true, false);
    const InputEvent wheel = scroll(2);
    run(state, [&] { benchmark::DoNotOptimize(SimulatedSession::shared().injectHardwareEvent(wheel)); });
}

// An unmapped other button: the press asked of the hook and passed on, its release following it.
void BM_OtherButtonPassedByHook(benchmark::State& state)
{
    Harness harness;
    harness.monitor->onButtonEvent = [](qint64, quint64) { return false; };
    const InputEvent down = button(EventType::otherMouseDown, 3);
    const InputEvent up = button(EventType::otherMouseUp, 3);
    run(state, [&] {
        benchmark::DoNotOptimize(SimulatedSession::shared().injectHardwareEvent(down));
        benchmark::DoNotOptimize(SimulatedSession::shared().injectHardwareEvent(up));
    }, 2);
}

// A press the hook consumes and its release, swallowed without asking again: two events.
void BM_OtherButtonPressConsumedByHook(benchmark::State& state)
{
    Harness harness;
    harness.monitor->onButtonEvent = [](qint64 number, quint64 flags) { return number == 3 && (flags & 0x1) == 0; };
    const InputEvent down = button(EventType::otherMouseDown, 3);
    const InputEvent up = button(EventType::otherMouseUp, 3);
    run(state, [&] {
        benchmark::DoNotOptimize(SimulatedSession::shared().injectHardwareEvent(down));
        benchmark::DoNotOptimize(SimulatedSession::shared().injectHardwareEvent(up));
    }, 2);
}

// The real road: the mapper looks button 3 up in the profile, resolves its slot and posts
// a volume-up media key (two session-level events); the release is swallowed unasked. Both
// swallowed events log their debug line, and the press logs the action it ran.
void BM_OtherButtonPressResolvedByMapper(benchmark::State& state)
{
    Harness harness;
    TrackballProfile profile;
    profile.mappings = {ButtonMapping{.buttonNumber = 3, .action = ButtonAction::volumeUp}};
    const auto mapper = ButtonMapper::create([&profile]() -> const TrackballProfile& { return profile; }, nullptr);
    harness.monitor->onButtonEvent = [&mapper](qint64 number, quint64 flags) { return mapper->execute(number, flags); };
    const InputEvent down = button(EventType::otherMouseDown, 3);
    const InputEvent up = button(EventType::otherMouseUp, 3);
    run(state, [&] {
        benchmark::DoNotOptimize(SimulatedSession::shared().injectHardwareEvent(down));
        benchmark::DoNotOptimize(SimulatedSession::shared().injectHardwareEvent(up));
    }, 2);
    Dispatch::waitForGlobalQueue();
}

} // namespace

// Arguments: events per turn of the main queue (1 = each event on its own turn, 16 = a burst).
BENCHMARK(BM_MotionPassedAtSpeedOne)->Arg(1)->Arg(16);
BENCHMARK(BM_MotionRewrittenPlain)->Arg(1)->Arg(16);
BENCHMARK(BM_MotionRewrittenAdvanced)->Arg(1)->Arg(16);
BENCHMARK(BM_ScrollPassed)->Arg(1)->Arg(16);
BENCHMARK(BM_ScrollRewritten)->Arg(1)->Arg(16);
BENCHMARK(BM_OtherButtonPassedByHook)->Arg(1)->Arg(16);
BENCHMARK(BM_OtherButtonPressConsumedByHook)->Arg(1)->Arg(16);
BENCHMARK(BM_OtherButtonPressResolvedByMapper)->Arg(1)->Arg(16);
