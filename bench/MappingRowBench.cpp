// One user edit on a mapping card, from the pick to the stored profile and the repainted
// cards: it must feel instant however long the profile.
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
#include "UI/ButtonsTab/MappingRow.h"
#include "UI/FeatureTabs/SystemStatusReaders.h"
#include "UI/SettingsView/SettingsView.h"

#include "support/AllocationCounter.h"
#include "support/ViewServices.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The services of the program over a temporary folder, with a manual clock.
struct Services : ViewServices {
    explicit Services(int mappings)
    {
        fillProfile(mappings);
    }
};

// A column of every mapping's card, as the Buttons page lists them, each following the store.
void pickAnActionInAnExpandedCard(benchmark::State& state, int mappings)
{
    Services services(mappings);
    SettingsView view(services.lent());
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    std::vector<MappingRow*> cards;
    const TrackballProfile& profile = services.profiles.activeProfile();
    const QUuid profileID = profile.id;
    for (const ButtonMapping& mapping : profile.mappings) {
        cards.push_back(new MappingRow(view, profileID, mapping.id, &column));
        layout->addWidget(cards.back());
    }
    QObject::connect(&services.profiles, &ProfileManager::profilesChanged, &column, [&cards] {
        for (MappingRow* card : cards)
            card->refresh();
    });
    // The middle button's card, expanded.
    MappingRow* edited = cards.at(2);
    edited->setExpanded(true);
    column.resize(660, 900);
    column.show();
    QCoreApplication::processEvents();
    column.repaint();

    auto* picker = edited->findChild<QWidget*>(QStringLiteral("mainFunctionRow"))->findChild<QComboBox*>(QStringLiteral("actionPicker"));
    const int copy = picker->findData(ButtonActions::rawValue(ButtonAction::copy));
    const int paste = picker->findData(ButtonActions::rawValue(ButtonAction::paste));
    bool toCopy = true;
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state) {
        const int index = toCopy ? copy : paste;
        toCopy = !toCopy;
        picker->setCurrentIndex(index);
        Q_EMIT picker->activated(index);
        QCoreApplication::processEvents();
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
    if (services.profiles.activeProfile().mappings.at(2).action == ButtonAction::none)
        state.SkipWithError("the pick did not reach the store");
}

void BM_PickAnActionInAnExpandedCardOfTwentyMappings(benchmark::State& state) { pickAnActionInAnExpandedCard(state, 20); }
BENCHMARK(BM_PickAnActionInAnExpandedCardOfTwentyMappings)->Unit(benchmark::kMicrosecond);

void BM_PickAnActionInAnExpandedCardOfAHundredMappings(benchmark::State& state) { pickAnActionInAnExpandedCard(state, 100); }
BENCHMARK(BM_PickAnActionInAnExpandedCardOfAHundredMappings)->Unit(benchmark::kMicrosecond);

} // namespace
