#include "PacedFrames/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr double p50Goal = 1.5;
constexpr double p99Goal = 2.0;
constexpr double cpuGoal = 2.0;

std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string ratio(double ours, double floor)
{
    return floor > 0 ? format("%.2fx", ours / floor) : std::string("-");
}

void line(std::ostream& out, const std::string& mode, const std::string& road, const std::string& p50,
          const std::string& p99, const std::string& cpu, const std::string& server, const std::string& lost,
          const std::string& goal)
{
    char text[256];
    std::snprintf(text, sizeof text, "%-20s %-8s %9s %9s %12s %12s %13s  %s\n", mode.c_str(), road.c_str(), p50.c_str(),
                  p99.c_str(), cpu.c_str(), server.c_str(), lost.c_str(), goal.c_str());
    out << text;
}

void roadLine(std::ostream& out, const std::string& mode, const char* road, const RoadTotals& totals, bool hidden)
{
    std::string lost = std::to_string(totals.lost()) + "/" + std::to_string(totals.written);
    if (totals.wrong)
        lost += " (" + std::to_string(totals.wrong) + " wrong)";
    std::string note;
    if (totals.readerOverran)
        note = "the reader fell behind: losses not the road's";
    line(out, mode, road, format("%.3f", percentile(totals.latenciesMs, 0.50)),
         format("%.3f", percentile(totals.latenciesMs, 0.99)), format("%.3f", totals.cpuMsPerFrame()),
         hidden ? format("%.3f", totals.serverCpuMsPerFrame()) : std::string("-"), lost, note);
    if (totals.burstLengths.empty())
        return;
    const auto [shortest, longest] = std::minmax_element(totals.burstLengths.begin(), totals.burstLengths.end());
    std::string bursts = "  lost in " + std::to_string(totals.burstLengths.size()) + " burst(s) of " + std::to_string(*shortest)
        + " to " + std::to_string(*longest) + " frames";
    if (!totals.burstIntervals.empty())
        bursts += format(", one every %.2f s (median)", percentile(totals.burstIntervals, 0.50));
    line(out, "", "", "", "", "", "", "", bursts);
}

} // namespace

void printReport(const std::vector<ModeTotals>& modes, int rounds, std::ostream& out)
{
    out << "\nPaced frames: a writer process stamps each frame and writes it into a uinput trackball; the\n"
           "time runs to the kernel's stamp on the frame where it comes out, the program's clone or the\n"
           "relay's. CPU is each process's own (/proc/<pid>/stat) over its runs, per frame written; X is\n"
           "the X server's over the same runs. "
        << rounds << " round(s), the program's and the relay's runs in turn.\n\n";
    line(out, "mode", "road", "p50 ms", "p99 ms", "CPU ms/frame", "X ms/frame", "lost/written", "goal");
    for (const ModeTotals& totals : modes) {
        const std::string name = totals.mode.name();
        const bool hidden = totals.mode.window == WindowState::hidden;
        roadLine(out, name, "program", totals.program, hidden);
        roadLine(out, "", "relay", totals.relay, hidden);
        const double p50 = percentile(totals.program.latenciesMs, 0.50);
        const double p99 = percentile(totals.program.latenciesMs, 0.99);
        const double relayP50 = percentile(totals.relay.latenciesMs, 0.50);
        const double relayP99 = percentile(totals.relay.latenciesMs, 0.99);
        const double cpu = totals.program.cpuMsPerFrame();
        const double relayCpu = totals.relay.cpuMsPerFrame();
        std::string missed;
        if (p50 > p50Goal * relayP50)
            missed += " p50";
        if (p99 > p99Goal * relayP99)
            missed += " p99";
        if (cpu > cpuGoal * relayCpu)
            missed += " CPU";
        if (totals.program.lost() > 0)
            missed += " lost";
        line(out, "", "ratio", ratio(p50, relayP50), ratio(p99, relayP99), ratio(cpu, relayCpu), "", "",
             missed.empty() ? "met" : "missed:" + missed);
    }
}
