// The Buttons & Scroll tab opens with the window's tab switch and lives under the input
// engine's event stream: building it must cost milliseconds, and an event must cost the page
// a pass over its pills and nothing from the heap.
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
#include "UI/ButtonsTab/MappingRow.h"
#include "UI/FeatureTabs/SystemStatusReaders.h"
#include "UI/SettingsView/SettingsView.h"

#include "support/AllocationCounter.h"
#include "support/ViewServices.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The services of the program over a temporary folder, with a manual clock, and an active
// profile of `mappings` mappings: the default profile's buttons, then extra buttons.
struct Services : ViewServices {
    explicit Services(int mappings)
    {
        fillProfile(mappings);
    }
};

// Until the lazily built cards and their layout have settled, then one full paint.
void settleAndPaint(QWidget& window)
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    window.repaint();
}

void openButtonsPage(benchmark::State& state)
{
    Services services(int(state.range(0)));
    SettingsView view(services.lent());
    view.show();
    settleAndPaint(view);
    std::uint64_t allocations = 0;
    qsizetype cardsBuilt = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocationCounter::count();
        view.state().setSelectedTab(SettingsView::Tab::buttons);
        settleAndPaint(view);
        allocations += AllocationCounter::count() - before;
        state.PauseTiming();
        cardsBuilt = view.findChildren<MappingRow*>().size();
        view.state().setSelectedTab(SettingsView::Tab::settings);
        settleAndPaint(view);
        state.ResumeTiming();
    }
    state.counters["allocs/op"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    // Lazy: only the cards the window shows.
    state.counters["cards"] = double(cardsBuilt);
}

// From selecting the tab to its first paint, the visible cards built.
void BM_OpenButtonsPage(benchmark::State& state) { openButtonsPage(state); }
BENCHMARK(BM_OpenButtonsPage)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

// One pick in the middle button's expanded card of the page, through the store and back to
// every card shown, the activity pills and the paint.
void BM_PickAnActionInAnExpandedCardOfThePage(benchmark::State& state)
{
    Services services(int(state.range(0)));
    SettingsView view(services.lent());
    view.state().setSelectedTab(SettingsView::Tab::buttons);
    view.show();
    settleAndPaint(view);
    const QUuid middle = services.profiles.activeProfile().mappings.at(2).id;
    MappingRow* card = nullptr;
    for (MappingRow* built : view.findChildren<MappingRow*>()) {
        if (built->mappingID() == middle)
            card = built;
    }
    if (!card) {
        state.SkipWithError("the middle button's card was not built");
        return;
    }
    card->setExpanded(true);
    settleAndPaint(view);
    auto* picker = card->findChild<QWidget*>(QStringLiteral("mainFunctionRow"))->findChild<QComboBox*>(QStringLiteral("actionPicker"));
    const int copy = picker->findData(ButtonActions::rawValue(ButtonAction::copy));
    const int paste = picker->findData(ButtonActions::rawValue(ButtonAction::paste));
    bool toCopy = true;
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) {
        const int index = toCopy ? copy : paste;
        toCopy = !toCopy;
        picker->setCurrentIndex(index);
        Q_EMIT picker->activated(index);
        settleAndPaint(view);
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
    if (services.profiles.activeProfile().mappings.at(2).action == ButtonAction::none)
        state.SkipWithError("the pick did not reach the store");
}
BENCHMARK(BM_PickAnActionInAnExpandedCardOfThePage)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

// A burst of recorded presses, alternating two mapped buttons so every event flips two
// pills, published in one turn as the tap's queue hands them over; the turn paints what
// changed. Allocations per event include the engine's own recording: compare the pages.
void eventBurst(benchmark::State& state, SettingsView::Tab tab)
{
    const int burstLength = int(state.range(0));
    Services services(20);
    SettingsView view(services.lent());
    view.state().setSelectedTab(tab);
    view.show();
    settleAndPaint(view);
    Platform::InputEvent presses[2];
    for (int i = 0; i < 2; ++i) {
        presses[i] = Platform::InputEvent(Platform::EventType::otherMouseDown, QPointF(-20000, -20000));
        presses[i].setIntegerValueField(Platform::EventField::mouseEventButtonNumber, 3 + i);
    }
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) {
        for (int i = 0; i < burstLength; ++i)
            services.monitor.handle(Platform::EventType::otherMouseDown, presses[i % 2]);
        QCoreApplication::processEvents();
    }
    state.counters["allocs/event"] =
        benchmark::Counter(double(AllocationCounter::count() - allocationsBefore) / burstLength, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * burstLength);
}

// The Buttons page shown, against the System page shown: the difference is the page's part.
void BM_LastEventBurstOnTheButtonsPage(benchmark::State& state) { eventBurst(state, SettingsView::Tab::buttons); }
BENCHMARK(BM_LastEventBurstOnTheButtonsPage)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
void BM_LastEventBurstOnTheSystemPage(benchmark::State& state) { eventBurst(state, SettingsView::Tab::settings); }
BENCHMARK(BM_LastEventBurstOnTheSystemPage)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
// The System page shows the last event itself; the Export page follows no event at all, so
// what the engine costs alone.
void BM_LastEventBurstOnTheExportPage(benchmark::State& state) { eventBurst(state, SettingsView::Tab::backup); }
BENCHMARK(BM_LastEventBurstOnTheExportPage)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// One event per turn of the main queue, as the tap hands them over at pointer rate. Alternating
// presses flip two pills each turn, which the turn repaints; a stream of passed-on scroll steps
// (recorded as -1) lights nothing after the first, so nothing is restyled or repainted.
void eventPerTurn(benchmark::State& state, SettingsView::Tab tab, bool scrollSteps)
{
    Services services(20);
    SettingsView view(services.lent());
    view.state().setSelectedTab(tab);
    view.show();
    settleAndPaint(view);
    Platform::InputEvent events[2];
    for (int i = 0; i < 2; ++i) {
        if (scrollSteps) {
            events[i] = Platform::InputEvent(Platform::EventType::scrollWheel, QPointF(-20000, -20000));
            events[i].setIntegerValueField(Platform::EventField::scrollWheelEventDeltaAxis1, 1);
        } else {
            events[i] = Platform::InputEvent(Platform::EventType::otherMouseDown, QPointF(-20000, -20000));
            events[i].setIntegerValueField(Platform::EventField::mouseEventButtonNumber, 3 + i);
        }
    }
    const Platform::EventType type = scrollSteps ? Platform::EventType::scrollWheel : Platform::EventType::otherMouseDown;
    int next = 0;
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) {
        services.monitor.handle(type, events[next]);
        next = 1 - next;
        QCoreApplication::processEvents();
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
}

void BM_AlternatingPressPerTurnOnTheButtonsPage(benchmark::State& state)
{
    eventPerTurn(state, SettingsView::Tab::buttons, false);
}
BENCHMARK(BM_AlternatingPressPerTurnOnTheButtonsPage)->Unit(benchmark::kMicrosecond);
void BM_AlternatingPressPerTurnOnTheSystemPage(benchmark::State& state)
{
    eventPerTurn(state, SettingsView::Tab::settings, false);
}
BENCHMARK(BM_AlternatingPressPerTurnOnTheSystemPage)->Unit(benchmark::kMicrosecond);
void BM_ScrollStepPerTurnOnTheButtonsPage(benchmark::State& state) { eventPerTurn(state, SettingsView::Tab::buttons, true); }
BENCHMARK(BM_ScrollStepPerTurnOnTheButtonsPage)->Unit(benchmark::kMicrosecond);

} // namespace
