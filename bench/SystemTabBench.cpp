// The System tab is the page the window opens on: building it, showing it and switching its
// language must stay within a frame or two.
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
#include "UI/FeatureTabs/SystemTab.h"
#include "UI/SettingsView/SettingsView.h"

#include "support/AllocationCounter.h"
#include "support/ViewServices.h"

#include <QCoreApplication>
#include <QLayout>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {


// The page alone: its nine boxes with every control made, wired, filled and laid out.
void BM_BuildSystemTabPage(benchmark::State& state)
{
    ViewServices services;
    SettingsView view(services.lent());
    view.state().setSelectedTab(SettingsView::Tab::share);
    view.show();
    QCoreApplication::processEvents();
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) {
        auto page = std::make_unique<SystemTab>(view);
        page->ensurePolished();
        page->layout()->activate();
        benchmark::DoNotOptimize(page->sizeHint());
        state.PauseTiming();
        page.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
}
BENCHMARK(BM_BuildSystemTabPage)->Unit(benchmark::kMillisecond);

// Selecting the tab in an open window until the window has been painted with it.
void BM_SelectAndPaintTheSystemTab(benchmark::State& state)
{
    ViewServices services;
    SettingsView view(services.lent());
    view.state().setSelectedTab(SettingsView::Tab::share);
    view.show();
    QCoreApplication::processEvents();
    view.repaint();
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) {
        view.state().setSelectedTab(SettingsView::Tab::settings);
        QCoreApplication::processEvents();
        view.repaint();
        state.PauseTiming();
        view.state().setSelectedTab(SettingsView::Tab::share);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
}
BENCHMARK(BM_SelectAndPaintTheSystemTab)->Unit(benchmark::kMillisecond);

// A language flip on the System tab: every text chosen again in place, then painted.
void BM_FlipLanguageOnTheSystemTab(benchmark::State& state)
{
    ViewServices services;
    SettingsView view(services.lent());
    view.show();
    QCoreApplication::processEvents();
    view.repaint();
    bool spanish = true;
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) {
        view.state().setSelectedLanguage(spanish ? SettingsView::AppLanguage::spanish : SettingsView::AppLanguage::english);
        spanish = !spanish;
        QCoreApplication::processEvents();
        view.repaint();
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
}
BENCHMARK(BM_FlipLanguageOnTheSystemTab)->Unit(benchmark::kMillisecond);

} // namespace
