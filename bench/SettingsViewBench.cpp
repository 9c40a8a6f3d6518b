// The settings window is the program's most visible cost: opening it, switching tabs and
// flipping the language must take milliseconds, not hundreds of them.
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
#include "Platform/UserDefaults.h"
#include "UI/FeatureTabs/SystemStatusReaders.h"
#include "UI/SettingsView/SettingsView.h"

#include "support/AllocationCounter.h"
#include "support/ViewServices.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The services of the program over a temporary folder, with a manual clock.
struct Services : ViewServices {
    explicit Services(int extraMappings = 0)
    {
        // Extra buttons 3 and up, after the default profile's own.
        for (int i = 0; i < extraMappings; ++i)
            profiles.addExtraButtonMapping(10 + i);
    }
};

// Until the whole window has been painted once.
void paintNow(QWidget& window)
{
    QCoreApplication::processEvents();
    window.repaint();
}

// Until what a change made stale has been painted again, as the event loop does it.
void paintChanges() { QCoreApplication::processEvents(); }

void openWindow(benchmark::State& state, SettingsView::Tab tab, int extraMappings)
{
    Services services(extraMappings);
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) {
        auto view = std::make_unique<SettingsView>(services.lent());
        view->state().setSelectedTab(tab);
        view->show();
        paintNow(*view);
        state.PauseTiming();
        view.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
}

void BM_OpenWindowOnTheSystemTab(benchmark::State& state) { openWindow(state, SettingsView::Tab::settings, 0); }
BENCHMARK(BM_OpenWindowOnTheSystemTab)->Unit(benchmark::kMillisecond);

void BM_OpenWindowOnTheButtonsTabOfTwentyMappings(benchmark::State& state)
{
    Services probe(0);
    const int extra = 20 - int(probe.profiles.activeProfile().mappings.size());
    openWindow(state, SettingsView::Tab::buttons, std::max(0, extra));
}
BENCHMARK(BM_OpenWindowOnTheButtonsTabOfTwentyMappings)->Unit(benchmark::kMillisecond);

void BM_SwitchTab(benchmark::State& state)
{
    Services services;
    SettingsView view(services.lent());
    view.show();
    paintNow(view);
    bool system = false;
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) {
        view.state().setSelectedTab(system ? SettingsView::Tab::settings : SettingsView::Tab::share);
        system = !system;
        paintChanges();
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
}
BENCHMARK(BM_SwitchTab)->Unit(benchmark::kMillisecond);

void BM_FlipLanguage(benchmark::State& state)
{
    Services services;
    SettingsView view(services.lent());
    view.show();
    paintNow(view);
    bool spanish = true;
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) {
        view.state().setSelectedLanguage(spanish ? SettingsView::AppLanguage::spanish : SettingsView::AppLanguage::english);
        spanish = !spanish;
        paintChanges();
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
}
BENCHMARK(BM_FlipLanguage)->Unit(benchmark::kMillisecond);

// A full repaint, as after a resize or a theme flip.
void BM_RepaintWholeWindow(benchmark::State& state)
{
    Services services;
    SettingsView view(services.lent());
    view.show();
    paintNow(view);
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state)
        view.repaint();
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
}
BENCHMARK(BM_RepaintWholeWindow)->Unit(benchmark::kMillisecond);

} // namespace
