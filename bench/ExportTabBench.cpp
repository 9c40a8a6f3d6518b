// The Export, Privacy & Legal and Share pages are built each time their tab is selected, and an
// export or import runs on the main thread while the window waits: both must stay well within
// a frame or two, a backup of a hundred profiles included.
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
#include "UI/FeatureTabs/SystemStatusReaders.h"
#include "UI/SettingsView/SettingsView.h"
#include "UI/SettingsView/TabPage.h"

#include "support/AllocationCounter.h"
#include "support/ViewServices.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {


void buildPage(benchmark::State& state, SettingsView::Tab tab)
{
    ViewServices services;
    SettingsView view(services.lent());
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) {
        std::unique_ptr<TabPage> page(makeTabPage(view, tab));
        page->resize(600, 900);
        page->layout()->activate();
        benchmark::DoNotOptimize(page.get());
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
}

void BM_BuildExportPage(benchmark::State& state) { buildPage(state, SettingsView::Tab::backup); }
BENCHMARK(BM_BuildExportPage)->Unit(benchmark::kMicrosecond);

void BM_BuildPrivacyLegalPage(benchmark::State& state) { buildPage(state, SettingsView::Tab::privacyLegal); }
BENCHMARK(BM_BuildPrivacyLegalPage)->Unit(benchmark::kMicrosecond);

void BM_BuildSharePage(benchmark::State& state) { buildPage(state, SettingsView::Tab::share); }
BENCHMARK(BM_BuildSharePage)->Unit(benchmark::kMicrosecond);

// A store of a hundred profiles and a view on the Export tab.
struct HundredProfiles {
    ViewServices services;
    SettingsView view{services.lent()};
    QString filePath = services.folder.path() + QStringLiteral("/backup.json");

    HundredProfiles()
    {
        while (services.profiles.profiles().size() < 100)
            services.profiles.createProfile(QStringLiteral("Perfil %1").arg(services.profiles.profiles().size()));
        view.state().setSelectedTab(SettingsView::Tab::backup);
    }

    // Presses the button, picks the file, and closes the result alert.
    void run(const char* button)
    {
        view.findChild<QPushButton*>(QString::fromLatin1(button))->click();
        Platform::SimulatedFiles::answer(filePath);
        Platform::SimulatedAlerts::answer(QStringLiteral("OK"));
    }
};

void BM_ExportHundredProfilesThroughTheTab(benchmark::State& state)
{
    HundredProfiles fixture;
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state)
        fixture.run("exportActiveProfile");
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
}
BENCHMARK(BM_ExportHundredProfilesThroughTheTab)->Unit(benchmark::kMillisecond);

void BM_ImportHundredProfilesThroughTheTab(benchmark::State& state)
{
    HundredProfiles fixture;
    fixture.run("exportActiveProfile");
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state)
        fixture.run("importProfiles");
    if (fixture.services.profiles.profiles().size() != 100)
        state.SkipWithError("the import did not replace the profiles");
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
}
BENCHMARK(BM_ImportHundredProfilesThroughTheTab)->Unit(benchmark::kMillisecond);

} // namespace
