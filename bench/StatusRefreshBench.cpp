// The status poll runs on the main thread every 3.0 s while a settings window is shown: one
// full refresh of the four readings must cost next to nothing beside the probes themselves.
// The probes here answer at once, so what is timed is the window's own work: comparing,
// keeping the readings and, when they change, posting the notices and moving the Focus box.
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
#include "Platform/KeyEventMonitors.h"
#include "Platform/LoginItem.h"
#include "Platform/Notifications.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "Platform/UserDefaults.h"
#include "UI/FeatureTabs/SystemStatusProbes.h"
#include "UI/SettingsView/SettingsView.h"

#include "support/AllocationCounter.h"
#include "support/ViewServices.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Readings set by the benchmark, answered at once.
struct SetProbes : SystemStatusProbes {
    std::optional<bool> lowBattery() const override { return battery; }
    bool fcLock() const override { return fnLock; }
    std::optional<bool> micMuted() const override { return mic; }
    std::optional<bool> doNotDisturb() const override { return focus; }

    std::optional<bool> battery = false;
    bool fnLock = false;
    std::optional<bool> mic = false;
    std::optional<bool> focus = false;
};

// The services of the program over a temporary folder, with a manual clock, so the poll's own
// timer never fires in between.
struct Services : ViewServices {
    Services() : ViewServices(&setProbes) {}
    SetProbes setProbes;
};

// A shown window on the notifications tab, so a change also reaches the Focus box.
void refresh(benchmark::State& state, bool changing)
{
    Services services;
    services.settings.set(SettingKey::notifyFCLock, true);
    SettingsView view(services.lent());
    view.state().setSelectedTab(SettingsView::Tab::notifications);
    view.show();
    QCoreApplication::processEvents();
    bool on = false;
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) {
        if (changing) {
            // Every reading turns: three notices, or the recovery, and the box shows or hides.
            on = !on;
            services.setProbes.battery = on;
            services.setProbes.fnLock = on;
            services.setProbes.mic = on;
            services.setProbes.focus = on ? std::nullopt : std::optional<bool>(false);
        }
        view.refreshSystemStatuses();
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
    state.counters["notices/op"] = benchmark::Counter(
        double(Platform::Notifications::Simulation::delivered(services.notificationCenter).size()),
        benchmark::Counter::kAvgIterations);
}

void BM_RefreshSystemStatusesUnchanged(benchmark::State& state) { refresh(state, false); }
BENCHMARK(BM_RefreshSystemStatusesUnchanged)->Unit(benchmark::kMicrosecond);

void BM_RefreshSystemStatusesAllChanging(benchmark::State& state) { refresh(state, true); }
BENCHMARK(BM_RefreshSystemStatusesAllChanging)->Unit(benchmark::kMicrosecond);

} // namespace
