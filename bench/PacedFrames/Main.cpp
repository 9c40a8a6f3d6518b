// Paced frames through the real program and through a bare relay, in the tests' virtual
// machine (it needs uinput and evdev): scripts/bench runs it there. See Report.h for what it
// prints and PacedWriter.h for how frames are sent. Its own options:
//   --benchmark_filter=REGEX  only the modes whose name matches ("motion/1kHz", "hidden")
//   --rounds=N                runs of each mode per road (2)
//   --wrap=COMMAND            the program started under COMMAND (strace -c -f -o FILE,
//                             valgrind ...), to profile it in the same runs; its figures then
//                             time the wrapper too
//   --program=PATH            another build of the program (this tree's by default), to
//                             compare builds against the same floor
// Other --benchmark_ options, meant for the Google Benchmark programs, are ignored.

#include "PacedFrames/Arrivals.h"
#include "PacedFrames/Modes.h"
#include "PacedFrames/PacedWriter.h"
#include "PacedFrames/Processes.h"
#include "PacedFrames/ProgramUnderTest.h"
#include "PacedFrames/Relay.h"
#include "PacedFrames/Report.h"
#include "PacedFrames/TrayHost.h"
#include "PacedFrames/XServer.h"
#include "Platform/Linux/Input/VirtualDevice.h"
#include "vm/FakeTrackball.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* pacedName = "Paced trackball";
constexpr const char* relaySourceName = "Relay trackball";
constexpr const char* display = ":42";
// Long enough for a frame held up by a stall to still come out and count as late, not lost.
constexpr int tailMs = 1000;
// Between runs, so the work one leaves queued is done before the next starts.
constexpr long settleMs = 300;

struct Options {
    std::string filter;
    int rounds = 2;
    std::vector<std::string> wrapper;
    std::string program = QUILLMARSH_PROGRAM;
};

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto value = [&argument](const char* prefix) { return argument.substr(std::strlen(prefix)); };
        if (argument.rfind("--benchmark_filter=", 0) == 0) {
            options.filter = value("--benchmark_filter=");
        } else if (argument.rfind("--rounds=", 0) == 0) {
            options.rounds = std::atoi(value("--rounds=").c_str());
            if (options.rounds < 1)
                return false;
        } else if (argument.rfind("--wrap=", 0) == 0) {
            std::istringstream words(value("--wrap="));
            for (std::string word; words >> word;)
                options.wrapper.push_back(word);
        } else if (argument.rfind("--program=", 0) == 0) {
            options.program = value("--program=");
        } else if (argument.rfind("--benchmark_", 0) != 0) {
            return false;
        }
    }
    return true;
}

void pause(long milliseconds)
{
    const timespec time{milliseconds / 1000, (milliseconds % 1000) * 1'000'000};
    nanosleep(&time, nullptr);
}

// One road: the process whose CPU counts and the device its frames come out of.
struct Road {
    pid_t pid = -1;
    Arrivals* output = nullptr;
};

// One run of `mode` through `road`, added to `totals`.
void measure(FakeTrackball& source, const Road& road, pid_t server, const Mode& mode, int& sequence, RoadTotals& totals)
{
    const int first = sequence;
    sequence += mode.frames;
    road.output->expect(mode.kind, first, mode.frames);
    const double cpuBefore = cpuSeconds(road.pid);
    const double serverBefore = server > 0 ? cpuSeconds(server) : 0;
    PacedWriter writer(source, mode, first);
    while (!writer.finished())
        road.output->readFor(20);
    road.output->readFor(tailMs);
    totals.cpuSeconds += cpuSeconds(road.pid) - cpuBefore;
    if (server > 0)
        totals.serverCpuSeconds += cpuSeconds(server) - serverBefore;
    const std::vector<std::int64_t>& arrivals = road.output->arrivalNs();
    const auto arrived = [&arrivals](int i) { return arrivals[static_cast<std::size_t>(i)] >= 0; };
    std::int64_t previousBurstNs = -1;
    for (int i = 0; i < mode.frames; ++i) {
        if (arrived(i)) {
            totals.latenciesMs.push_back(static_cast<double>(arrivals[static_cast<std::size_t>(i)] - writer.writtenNs(i))
                                         / 1e6);
            continue;
        }
        if (i > 0 && !arrived(i - 1))
            continue;
        int length = 1;
        while (i + length < mode.frames && !arrived(i + length))
            ++length;
        totals.burstLengths.push_back(length);
        if (previousBurstNs >= 0)
            totals.burstIntervals.push_back(static_cast<double>(writer.writtenNs(i) - previousBurstNs) / 1e9);
        previousBurstNs = writer.writtenNs(i);
    }
    totals.written += mode.frames;
    totals.delivered += road.output->delivered();
    totals.wrong += road.output->wrong();
    totals.readerOverran = totals.readerOverran || road.output->overran();
    pause(settleMs);
}

// A few frames of each kind first, through the road's whole path, not counted. The first
// frames through a cold path, or one under a profiler, may take long.
bool warmUp(FakeTrackball& source, const Road& road, int& sequence)
{
    constexpr int frames = 100;
    constexpr int patienceMs = 60000;
    for (FrameKind kind : {FrameKind::button, FrameKind::motion}) {
        const Mode mode{kind, 125, frames, WindowState::open};
        road.output->expect(kind, sequence, frames);
        PacedWriter writer(source, mode, sequence);
        sequence += frames;
        while (!writer.finished())
            road.output->readFor(20);
        for (int waited = 0; road.output->delivered() == 0 && waited < patienceMs; waited += 100)
            road.output->readFor(100);
        if (road.output->delivered() == 0)
            return false;
        road.output->readFor(tailMs);
        pause(settleMs);
    }
    return true;
}

std::vector<std::string> readLines(const std::string& path)
{
    std::ifstream log(path);
    std::vector<std::string> lines;
    for (std::string text; std::getline(log, text);)
        lines.push_back(text);
    return lines;
}

// What the program logged while frames went through it: a line per frame costs every frame.
void showLogDuringRuns(const std::string& path, std::size_t linesBefore)
{
    const std::vector<std::string> lines = readLines(path);
    const std::size_t during = lines.size() > linesBefore ? lines.size() - linesBefore : 0;
    std::cout << "  the program wrote " << during << " log line(s) during the runs" << (during ? ", the first:" : ".")
              << "\n";
    for (std::size_t i = linesBefore; i < lines.size() && i < linesBefore + 3; ++i)
        std::cout << "    " << lines[i] << "\n";
    std::cout.flush();
}

// CPU per second with nothing sent: what a run's CPU per frame carries besides the frames.
void showIdleCpu(pid_t program, pid_t relay, pid_t server)
{
    constexpr long idleMs = 3000;
    const double programBefore = cpuSeconds(program);
    const double relayBefore = cpuSeconds(relay);
    const double serverBefore = server > 0 ? cpuSeconds(server) : 0;
    pause(idleMs);
    const auto perSecond = [](double seconds) { return std::to_string(std::lround(seconds * 1000.0 * 1000.0 / idleMs)); };
    std::cout << "  idle for " << idleMs / 1000 << " s, ms of CPU per second: the program "
              << perSecond(cpuSeconds(program) - programBefore) << ", the relay " << perSecond(cpuSeconds(relay) - relayBefore);
    if (server > 0)
        std::cout << ", the X server " << perSecond(cpuSeconds(server) - serverBefore);
    std::cout << std::endl;
}

void showLogTail(const std::string& path)
{
    const std::vector<std::string> lines = readLines(path);
    const std::size_t from = lines.size() > 30 ? lines.size() - 30 : 0;
    for (std::size_t i = from; i < lines.size(); ++i)
        std::cerr << "  " << lines[i] << "\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--relay") == 0)
        return runRelay(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "--tray-host") == 0)
        return runTrayHost();

    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << "Usage: " << argv[0]
                  << " [--benchmark_filter=REGEX] [--rounds=N] [--wrap=COMMAND] [--program=PATH]\n";
        return 2;
    }
    std::vector<Mode> modes;
    const std::regex filter(options.filter);
    for (const Mode& mode : allModes())
        if (std::regex_search(mode.name(), filter))
            modes.push_back(mode);
    if (modes.empty()) {
        std::cout << "No paced-frame mode matches the filter.\n";
        return 0;
    }
    if (access("/dev/uinput", W_OK) != 0) {
        std::cerr << "No writable /dev/uinput: run this inside the tests' virtual machine (scripts/bench).\n";
        return 1;
    }

    const char* temporary = std::getenv("TMPDIR");
    std::string folder = std::string(temporary && *temporary ? temporary : "/tmp") + "/paced-frames-XXXXXX";
    if (!mkdtemp(folder.data())) {
        std::cerr << "No folder for the logs\n";
        return 1;
    }

    FakeTrackball paced(pacedName, nullptr);
    // Marked as ours, so the program leaves it to the relay.
    FakeTrackball relaySource(relaySourceName, Platform::Input::VirtualDevice::phys);
    if (!paced.exists() || !relaySource.exists()) {
        std::cerr << "uinput refused the trackballs\n";
        return 1;
    }
    ChildProcess relay = ChildProcess::start({ownExecutable(), "--relay", relaySource.devnode().toStdString()}, {},
                                             folder + "/relay.log");
    std::string relayNode;
    for (int waited = 0; (relayNode = findOurDevice(relayOutputName)).empty();
         waited += 50) {
        if (waited > 10000) {
            std::cerr << "The relay made no output device\n";
            showLogTail(folder + "/relay.log");
            return 1;
        }
        pause(50);
    }
    std::unique_ptr<Arrivals> relayOutput = Arrivals::open(relayNode);
    if (!relayOutput) {
        std::cerr << "The relay's output does not open\n";
        return 1;
    }
    const Road relayRoad{relay.pid(), relayOutput.get()};
    int sequence = 1;
    if (!warmUp(relaySource, relayRoad, sequence)) {
        std::cerr << "Nothing came out of the relay\n";
        return 1;
    }

    std::vector<ModeTotals> results;
    for (const Mode& mode : modes)
        results.push_back({mode, {}, {}});
    for (WindowState window : {WindowState::open, WindowState::hidden}) {
        std::vector<ModeTotals*> here;
        for (ModeTotals& totals : results)
            if (totals.mode.window == window)
                here.push_back(&totals);
        if (here.empty())
            continue;
        const bool hidden = window == WindowState::hidden;
        XServer server;
        std::string error;
        if (hidden && !server.start(display, folder, &error)) {
            std::cerr << error << "\n";
            return 1;
        }
        ProgramUnderTest program;
        std::vector<std::string> command = options.wrapper;
        command.push_back(options.program);
        if (!program.start(window, display, pacedName, folder, command, &error)) {
            std::cerr << error << "\n";
            showLogTail(program.logPath());
            return 1;
        }
        std::unique_ptr<Arrivals> clone = Arrivals::open(program.cloneNode());
        const Road programRoad{program.pid(), clone.get()};
        if (!clone || !warmUp(paced, programRoad, sequence)) {
            std::cerr << "Nothing came out of the program's clone\n";
            showLogTail(program.logPath());
            return 1;
        }
        std::cout << (hidden ? "Window hidden (xcb on Xvfb, with a tray host)" : "Window open (offscreen)")
                  << ": the program captured the trackball; running." << std::endl;
        const pid_t serverPid = hidden ? server.pid() : -1;
        showIdleCpu(program.pid(), relay.pid(), serverPid);
        const std::size_t linesBefore = readLines(program.logPath()).size();
        for (int round = 0; round < options.rounds; ++round) {
            for (std::size_t m = 0; m < here.size(); ++m) {
                ModeTotals& totals = *here[m];
                const bool programFirst = (round + static_cast<int>(m)) % 2 == 0;
                for (int turn = 0; turn < 2; ++turn) {
                    if ((turn == 0) == programFirst)
                        measure(paced, programRoad, serverPid, totals.mode, sequence, totals.program);
                    else
                        measure(relaySource, relayRoad, serverPid, totals.mode, sequence, totals.relay);
                }
            }
        }
        showLogDuringRuns(program.logPath(), linesBefore);
        program.stop();
        server.stop();
    }
    relay.stop();
    printReport(results, options.rounds, std::cout);
    return 0;
}
