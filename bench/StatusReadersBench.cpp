// The settings window's status poll runs all four readers on the main thread every 3 s: a
// refresh must cost well under a millisecond, with a sound server or without. The microphone
// answers from what its connection already knows, so it is timed after its first reading,
// which alone may wait for the connection.
#include "Platform/AudioInput.h"
#include "Platform/DoNotDisturb.h"
#include "Platform/FnLock.h"
#include "Platform/PowerSupplies.h"
#include "UI/FeatureTabs/SystemStatusReaders.h"

#include "support/AllocationCounter.h"
#include "support/PrivateSoundServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {

void writeAttribute(const QString& folder, const QString& name, const QByteArray& text)
{
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

// A laptop's supplies with a wireless mouse's battery, and the platform devices of a laptop
// whose Fn-lock driver sorts last: the worst case for both readers.
struct SysfsFixture {
    QTemporaryDir root;
    QString supplies = root.filePath(QStringLiteral("power_supply"));
    QString devices = root.filePath(QStringLiteral("devices"));

    SysfsFixture()
    {
        const std::map<QString, std::map<QString, QByteArray>> supplyAttributes = {
            {QStringLiteral("AC"), {{"type", "Mains\n"}, {"online", "0\n"}}},
            {QStringLiteral("BAT0"),
             {{"type", "Battery\n"}, {"scope", "System\n"}, {"status", "Discharging\n"}, {"capacity", "18\n"},
              {"energy_now", "9000000\n"}, {"energy_full", "50000000\n"}}},
            {QStringLiteral("hidpp_battery_0"),
             {{"type", "Battery\n"}, {"scope", "Device\n"}, {"status", "Discharging\n"}, {"capacity", "5\n"}}},
        };
        for (const auto& [supply, attributes] : supplyAttributes)
            for (const auto& [name, text] : attributes)
                writeAttribute(supplies + QLatin1Char('/') + supply, name, text);
        for (int i = 0; i < 60; ++i)
            writeAttribute(devices + QStringLiteral("/device.%1").arg(i, 2, 10, QLatin1Char('0')),
                           QStringLiteral("modalias"), "platform:device\n");
        writeAttribute(devices + QStringLiteral("/zz-laptop"), QStringLiteral("fn_lock"), "1\n");
    }
};

SysfsFixture& fixture()
{
    static SysfsFixture instance;
    return instance;
}

// Sound clients of this process reach no server: a socket path where nothing listens, and a
// client configuration of their own.
struct NoSoundServer {
    QTemporaryDir dir;
    NoSoundServer()
    {
        QFile configuration(dir.filePath(QStringLiteral("client.conf")));
        configuration.open(QIODevice::WriteOnly);
        qputenv("PULSE_CLIENTCONFIG", configuration.fileName().toLocal8Bit());
        qputenv("PULSE_COOKIE", dir.filePath(QStringLiteral("cookie")).toLocal8Bit());
        qputenv("PULSE_SERVER", (QStringLiteral("unix:") + dir.filePath(QStringLiteral("nothing"))).toLocal8Bit());
    }
};

template <typename Read>
void measure(benchmark::State& state, Read read)
{
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    for (auto _ : state)
        benchmark::DoNotOptimize(read());
    QUILLMARSH_REPORT_ALLOCATIONS(state, allocationsBefore);
}

SystemStatusReaders fixtureReaders()
{
    return SystemStatusReaders(Platform::PowerSupplies(fixture().supplies), Platform::FnLock(fixture().devices));
}

void BM_LowBattery(benchmark::State& state)
{
    const SystemStatusReaders readers = fixtureReaders();
    measure(state, [&] { return readers.lowBattery(); });
}
BENCHMARK(BM_LowBattery)->Unit(benchmark::kMicrosecond);

void BM_FnLockAmongSixtyDevices(benchmark::State& state)
{
    const SystemStatusReaders readers = fixtureReaders();
    measure(state, [&] { return readers.fcLock(); });
}
BENCHMARK(BM_FnLockAmongSixtyDevices)->Unit(benchmark::kMicrosecond);

void BM_MicrophoneWithoutSoundServer(benchmark::State& state)
{
    NoSoundServer none;
    const SystemStatusReaders readers;
    readers.micMuted();
    measure(state, [&] { return readers.micMuted(); });
}
BENCHMARK(BM_MicrophoneWithoutSoundServer)->Unit(benchmark::kMicrosecond);

void BM_MicrophoneFromPrivateSoundServer(benchmark::State& state)
{
    PrivateSoundServer server;
    if (!server.isRunning()) {
        state.SkipWithError("no private sound server");
        return;
    }
    server.useInThisProcess();
    const SystemStatusReaders readers;
    if (!readers.micMuted()) {
        state.SkipWithError("the private sound server did not answer");
        return;
    }
    measure(state, [&] { return readers.micMuted(); });
}
BENCHMARK(BM_MicrophoneFromPrivateSoundServer)->Unit(benchmark::kMicrosecond);

// This machine's own: GNOME's setting where its schema is installed, else the session bus.
void BM_DoNotDisturb(benchmark::State& state)
{
    const SystemStatusReaders readers;
    measure(state, [&] { return readers.doNotDisturb(); });
}
BENCHMARK(BM_DoNotDisturb)->Unit(benchmark::kMicrosecond);

// One tick of the poll, as the settings view runs it.
void refresh(benchmark::State& state)
{
    const SystemStatusReaders readers = fixtureReaders();
    readers.micMuted();
    measure(state, [&] {
        return std::make_tuple(readers.lowBattery(), readers.fcLock(), readers.micMuted(), readers.doNotDisturb());
    });
}

void BM_RefreshWithoutSoundServer(benchmark::State& state)
{
    NoSoundServer none;
    refresh(state);
}
BENCHMARK(BM_RefreshWithoutSoundServer)->Unit(benchmark::kMicrosecond);

void BM_RefreshWithPrivateSoundServer(benchmark::State& state)
{
    PrivateSoundServer server;
    if (!server.isRunning()) {
        state.SkipWithError("no private sound server");
        return;
    }
    server.useInThisProcess();
    refresh(state);
}
BENCHMARK(BM_RefreshWithPrivateSoundServer)->Unit(benchmark::kMicrosecond);

} // namespace
