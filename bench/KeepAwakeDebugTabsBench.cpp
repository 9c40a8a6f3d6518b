// The Keep Awake and Debug pages: built on every switch to their tab, and kept current while
// shown. Keep Awake follows the manager's one-second tick; Debug follows the tap, which
// publishes events at pointer rate and in bursts, so a burst must cost one update.
#include "Core/Background/KeepAwakeManager.h"
#include "Core/Background/LaunchAtLoginManager.h"
#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "Core/Profiles/ProfileManager.h"
#include "Core/Settings/Settings.h"
#include "Platform/AlertPresenter.h"
#include "Platform/Appearance.h"
#include "Platform/Clock.h"
#include "Platform/FilePresenter.h"
#include "Platform/InputEvent.h"
#include "Platform/KeyEventMonitors.h"
#include "Platform/LoginItem.h"
#include "Platform/Notifications.h"
#include "Platform/UserDefaults.h"
#include "UI/FeatureTabs/SystemStatusReaders.h"
#include "UI/SettingsView/SettingsView.h"

#include "support/AllocationCounter.h"
#include "support/ViewServices.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using Platform::EventField;
using Platform::EventType;
using Tab = SettingsView::Tab;

struct Services : ViewServices {
    // Far from the window, as the tap sees the pointer elsewhere on the screen.
    void record(int i)
    {
        if (i % 4 == 0) {
            Platform::InputEvent event(EventType::scrollWheel, {3000, 2000});
            event.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, i % 8 == 0 ? 1 : -1);
            monitor.handle(EventType::scrollWheel, event);
        } else {
            Platform::InputEvent event(EventType::otherMouseDown, {3000, 2000});
            event.setIntegerValueField(EventField::mouseEventButtonNumber, 2 + i % 3);
            monitor.handle(EventType::otherMouseDown, event);
        }
    }
};

// The whole window painted once.
void paintNow(QWidget& window)
{
    QCoreApplication::processEvents();
    window.repaint();
}

// What a change made stale, laid out and painted again, as the event loop does it.
void paintChanges() { QCoreApplication::processEvents(); }

// From the System tab to `tab`: its page built, laid out and painted.
void switchToPage(benchmark::State& state, Services& services, Tab tab)
{
    SettingsView view(services.lent());
    view.show();
    paintNow(view);
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) {
        view.state().setSelectedTab(tab);
        paintChanges();
        state.PauseTiming();
        view.state().setSelectedTab(Tab::settings);
        paintChanges();
        state.ResumeTiming();
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
}

void BM_BuildKeepAwakePageOnWithACountdown(benchmark::State& state)
{
    Services services;
    services.keepAwake.setAutoStopPreset(KeepAwakeManager::AutoStopPreset::twoHours);
    services.keepAwake.setEnabled(true);
    switchToPage(state, services, Tab::keepAwake);
}
BENCHMARK(BM_BuildKeepAwakePageOnWithACountdown)->Unit(benchmark::kMillisecond);

void BM_BuildDebugPageWithAFullHistory(benchmark::State& state)
{
    Services services;
    services.monitor.setDebugMode(true);
    for (int i = 0; i < EventMonitor::debugLogLimit; ++i)
        services.record(i);
    QCoreApplication::processEvents();
    switchToPage(state, services, Tab::debug);
}
BENCHMARK(BM_BuildDebugPageWithAFullHistory)->Unit(benchmark::kMillisecond);

// One second of keep-awake while its page is shown: the manager's tick and the repaint.
void BM_KeepAwakePageFollowsOneTick(benchmark::State& state)
{
    Services services;
    services.keepAwake.setAutoStopPreset(KeepAwakeManager::AutoStopPreset::oneDay);
    services.keepAwake.setEnabled(true);
    SettingsView view(services.lent());
    view.state().setSelectedTab(Tab::keepAwake);
    view.show();
    paintNow(view);
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) {
        services.clock.advance(1);
        paintChanges();
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
}
BENCHMARK(BM_KeepAwakePageFollowsOneTick)->Unit(benchmark::kMicrosecond);

// The tap records `events` in one go, the main queue publishes them in one turn and the
// shown Debug page catches up and is painted.
void debugPageFollows(benchmark::State& state, int events)
{
    Services services;
    services.monitor.setDebugMode(true);
    SettingsView view(services.lent());
    view.state().setSelectedTab(Tab::debug);
    view.show();
    for (int i = 0; i < EventMonitor::debugLogLimit; ++i)
        services.record(i);
    paintNow(view);
    int next = 0;
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) {
        for (int i = 0; i < events; ++i)
            services.record(next++);
        paintChanges();
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
}

void BM_DebugPageFollowsABurstOf1000Events(benchmark::State& state) { debugPageFollows(state, 1000); }
BENCHMARK(BM_DebugPageFollowsABurstOf1000Events)->Unit(benchmark::kMillisecond);

void BM_DebugPageFollowsOneEvent(benchmark::State& state) { debugPageFollows(state, 1); }
BENCHMARK(BM_DebugPageFollowsOneEvent)->Unit(benchmark::kMicrosecond);

} // namespace
