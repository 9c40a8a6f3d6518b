#include "Core/Profiles/ProfileManager.h"
#include "Utilities/JsonCoding.h"
#include "Platform/UserDefaults.h"

#include "support/AllocationCounter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int mappingsPerProfile = 8;

// Profiles of eight mappings each, every slot filled so the coding has real work to do.
QList<TrackballProfile> sampleProfiles(int count)
{
    QList<TrackballProfile> profiles;
    for (int p = 0; p < count; ++p) {
        TrackballProfile profile{.name = QStringLiteral("Perfil %1").arg(p), .mappings = {}};
        for (int m = 0; m < mappingsPerProfile; ++m) {
            profile.mappings.append(ButtonMapping{
                .buttonNumber = m < 6 ? m : -100 - (m - 6),
                .buttonLabel = QStringLiteral("Botón %1").arg(m),
                .primaryTrigger1 = ButtonModifierTrigger::shift,
                .action = ButtonAction::customShortcut,
                .functionSlots = 3,
                .secondaryTrigger1 = ButtonModifierTrigger::command,
                .secondaryAction = ButtonAction::copy,
                .tertiaryTrigger1 = ButtonModifierTrigger::option,
                .tertiaryAction = ButtonAction::launchApp,
                .secondaryShortcut = CustomShortcut(9, 0x100000, QStringLiteral("⌘V")),
                .shortcut = CustomShortcut(8, 0x100000, QStringLiteral("⌘C")),
                .shortcutName = QStringLiteral("copiar"),
                .appPath = QStringLiteral("/usr/share/applications/editor.desktop"),
            });
        }
        profile.smartButton.apps.append(SmartButtonApp{.name = QStringLiteral("Notas"), .path = QStringLiteral("/opt/notas")});
        profiles.append(profile);
    }
    return profiles;
}

// A store in a temporary folder holding `count` profiles, the last one active (the longest
// search for the active profile).
struct Fixture {
    explicit Fixture(int count)
    {
        defaults = std::make_unique<UserDefaults>(folder.path() + QStringLiteral("/defaults.json"));
        const QList<TrackballProfile> profiles = sampleProfiles(count);
        defaults->set(ProfileManager::storageKey, DefaultsValue(TrackballProfile::encodeArray(profiles)));
        defaults->set(ProfileManager::activeKey, JsonCoding::uuidText(profiles.last().id));
        manager = std::make_unique<ProfileManager>(*defaults);
    }

    QTemporaryDir folder;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<ProfileManager> manager;
};

void BM_ActiveProfileRead(benchmark::State& state)
{
    Fixture fixture(static_cast<int>(state.range(0)));
    const ProfileManager& store = *fixture.manager;
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state) {
        const TrackballProfile& active = store.activeProfile();
        benchmark::DoNotOptimize(&active);
        benchmark::DoNotOptimize(active.mappings.constData());
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, before);
}
BENCHMARK(BM_ActiveProfileRead)->Arg(1)->Arg(10)->Arg(100);

void BM_SaveAll(benchmark::State& state)
{
    Fixture fixture(static_cast<int>(state.range(0)));
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state)
        fixture.manager->save();
    QUILLMARSH_REPORT_ALLOCATIONS(state, before);
}
BENCHMARK(BM_SaveAll)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// What the user waits for after one field edit: one profile changed, the whole list saved.
void BM_EditOneProfileAndSave(benchmark::State& state)
{
    Fixture fixture(static_cast<int>(state.range(0)));
    const QUuid edited = fixture.manager->profiles()[fixture.manager->profiles().size() / 2].id;
    const QString names[] = {QStringLiteral("uno"), QStringLiteral("dos")};
    int n = 0;
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state)
        fixture.manager->rename(edited, names[n++ % 2]);
    QUILLMARSH_REPORT_ALLOCATIONS(state, before);
}
BENCHMARK(BM_EditOneProfileAndSave)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LoadAll(benchmark::State& state)
{
    Fixture fixture(static_cast<int>(state.range(0)));
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state) {
        ProfileManager loaded(*fixture.defaults);
        benchmark::DoNotOptimize(loaded.profiles().constData());
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, before);
}
BENCHMARK(BM_LoadAll)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ExportBackup(benchmark::State& state)
{
    Fixture fixture(static_cast<int>(state.range(0)));
    const QString path = fixture.folder.path() + QStringLiteral("/copia.json");
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state) {
        const ExportResult result = fixture.manager->exportBackup(path, AppSettingsSnapshot());
        if (!result)
            state.SkipWithError(result.error().localizedDescription().toStdString().c_str());
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, before);
}
BENCHMARK(BM_ExportBackup)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ImportBackup(benchmark::State& state)
{
    Fixture fixture(static_cast<int>(state.range(0)));
    const QString path = fixture.folder.path() + QStringLiteral("/copia.json");
    if (!fixture.manager->exportBackup(path, AppSettingsSnapshot())) {
        state.SkipWithError("export failed");
        return;
    }
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state) {
        const TransferResult<BackupImportResult> result = fixture.manager->importBackup(path);
        if (!result || result->profileCount != state.range(0))
            state.SkipWithError("import failed");
    }
    QUILLMARSH_REPORT_ALLOCATIONS(state, before);
}
BENCHMARK(BM_ImportBackup)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
