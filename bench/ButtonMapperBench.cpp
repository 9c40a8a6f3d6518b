// The button mapper on the path of every tapped press: slot resolution alone, a silent
// lookup, a press that queues a keystroke and a press that posts a media key. Allocations
// count operator new and malloc alike, so Qt's strings and containers show too.

#include "support/AllocationCounter.h"

#include "Platform/InputEvent.h"
#include "Core/Mapping/ButtonMapper.h"
#include "Core/Mapping/SlotResolution.h"
#include "Platform/Dispatch.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <thread>
#include <vector>

using namespace Platform;
using Action = ButtonAction;
using Trigger = ButtonModifierTrigger;

namespace {

using namespace Platform::EventFlags;

// Mappings of every shape resolution meets: ungated, gated ladders, a native click, scroll.
TrackballProfile benchProfile()
{
    TrackballProfile profile;
    profile.mappings = {
        ButtonMapping{.buttonNumber = 0, .action = Action::leftClick, .functionSlots = 2,
                      .secondaryTrigger1 = Trigger::command, .secondaryAction = Action::copy},
        ButtonMapping{.buttonNumber = 1, .action = Action::rightClick},
        ButtonMapping{.buttonNumber = 2, .primaryTrigger1 = Trigger::shift, .action = Action::back, .functionSlots = 2,
                      .secondaryAction = Action::forward},
        ButtonMapping{.buttonNumber = 3, .action = Action::copy},
        ButtonMapping{.buttonNumber = 4, .action = Action::volumeUp},
        ButtonMapping{.buttonNumber = 5, .action = Action::back, .functionSlots = 4, .secondaryTrigger1 = Trigger::shift,
                      .secondaryAction = Action::paste, .tertiaryTrigger1 = Trigger::control,
                      .tertiaryTrigger2 = Trigger::option, .tertiaryAction = Action::cut,
                      .quaternaryTrigger1 = Trigger::command, .quaternaryAction = Action::undo},
        ButtonMapping{.buttonNumber = -100, .buttonLabel = QStringLiteral("Scroll arriba")},
        ButtonMapping{.buttonNumber = -102, .buttonLabel = QStringLiteral("Scroll arriba 2"), .action = Action::volumeUp},
    };
    return profile;
}

struct Harness {
    Harness()
    {
        SimulatedPlatform::resetAll();
        Sleeper::Simulation::setRecording(true);
        mapper = ButtonMapper::create([this]() -> const TrackballProfile& { return profile; }, nullptr);
    }
    ~Harness()
    {
        Dispatch::waitForGlobalQueue();
        SimulatedPlatform::resetAll();
        Sleeper::Simulation::clearRecordedPauses();
    }

    TrackballProfile profile = benchProfile();
    std::shared_ptr<ButtonMapper> mapper;
};

void BM_SlotResolution(benchmark::State& state)
{
    const TrackballProfile profile = benchProfile();
    const quint64 held[] = {0, shift, command, control | option, shift | command, control | option | command};
    const auto before = AllocationCounter::count();
    for (auto _ : state) {
        for (const ButtonMapping& mapping : profile.mappings) {
            for (quint64 flags : held)
                benchmark::DoNotOptimize(SlotResolution::resolvedAction(mapping, flags));
        }
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, before);
    state.SetItemsProcessed(state.iterations() * profile.mappings.size() * std::size(held));
}
BENCHMARK(BM_SlotResolution);

// A native left click with nothing held: looked up, resolved, passed on without a log line.
// The provider hands the profile out by reference, so nothing is copied or allocated.
void BM_PressLookupPassedOn(benchmark::State& state)
{
    Harness harness;
    const auto before = AllocationCounter::count();
    for (auto _ : state)
        benchmark::DoNotOptimize(harness.mapper->execute(0, 0));
    QUILLMARSH_REPORT_ALLOCATIONS(state, before);
}
BENCHMARK(BM_PressLookupPassedOn);

// Runs one press per iteration; the timing and the "press allocs/op" counter cover the press
// on the main thread only (what the tap callback waits for), although workers still running
// earlier keystrokes may add to the counter. Every `batch` presses, outside the timing, it waits
// until the batch's events are all posted, delivers the HID posts and clears the session's
// records. "allocs/op" counts everything, the queued work and the session's own recording
// included.
void runPresses(benchmark::State& state, qint64 buttonNumber, std::size_t postsPerPress)
{
    Harness harness;
    SimulatedSession& session = SimulatedSession::shared();
    constexpr int batch = 64;
    std::uint64_t pressAllocations = 0;
    int inBatch = 0;
    const auto settle = [&] {
        while (session.postedEvents().size() < postsPerPress * inBatch)
            std::this_thread::yield();
        QCoreApplication::processEvents();
        session.clearPostedEvents();
        session.clearDeliveries();
        Sleeper::Simulation::clearRecordedPauses();
        inBatch = 0;
    };
    const auto before = AllocationCounter::count();
    for (auto _ : state) {
        const auto pressBefore = AllocationCounter::count();
        benchmark::DoNotOptimize(harness.mapper->execute(buttonNumber, 0));
        pressAllocations += AllocationCounter::count() - pressBefore;
        if (++inBatch == batch) {
            state.PauseTiming();
            settle();
            state.ResumeTiming();
        }
    }
    settle();
    QUILLMARSH_REPORT_ALLOCATIONS(state, before);
    state.counters["press allocs/op"]
        = benchmark::Counter(static_cast<double>(pressAllocations), benchmark::Counter::kAvgIterations);
}

// Copy: the press logs its line and queues the paced keystroke (six events), which runs on the pool.
void BM_PressQueuesKeystroke(benchmark::State& state) { runPresses(state, 3, 6); }
BENCHMARK(BM_PressQueuesKeystroke);

// Volume up: the press logs its line and posts the two system-defined events itself.
void BM_PressPostsMediaKey(benchmark::State& state) { runPresses(state, 4, 2); }
BENCHMARK(BM_PressPostsMediaKey);

} // namespace
