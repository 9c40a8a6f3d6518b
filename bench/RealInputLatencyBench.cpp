// Latency of the real input path, run inside the tests' virtual machine (it needs uinput and
// evdev): a frame written into a uinput "physical" trackball until it comes out of the virtual
// device, through the input session, the event monitor and the button mapper as the program
// wires them. Beside it, in the same loop, the floor: a relay that copies another fake
// trackball's events to a uinput device with nothing in between. Both read on the main thread
// through a socket notifier, as the session does, so the difference is what lies between the
// read and the write. Samples alternate between the two, so a busy host slows both alike.
//
// A sample runs from just before the write into the fake trackball to the kernel's time stamp
// on the SYN_REPORT that the virtual device sent, so the main loop's order of work after that
// does not count. Counters: p50 and p99 of the latency in microseconds for each road, their
// ratios, and the process CPU time (getrusage) per 1,000 events for each. A sample's CPU window
// takes in the write into the fake device, the read on the far side and the work the event
// leaves queued behind it.

#include "Core/EventTap/EventMonitor.h"
#include "Core/EventTap/PermissionsManager.h"
#include "Core/Mapping/ButtonMapper.h"
#include "Core/Model/TrackballProfile.h"
#include "Core/Settings/Settings.h"
#include "Platform/Linux/Input/PointerFrames.h"
#include "Platform/Linux/Input/VirtualDevice.h"
#include "Platform/InputSession.h"
#include "Platform/UserDefaults.h"

#include "support/Percentile.h"
#include "vm/FakeTrackball.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <linux/input-event-codes.h>
#include <linux/uinput.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using Platform::Input::RawEvent;
using Platform::Input::VirtualDevice;
using Clock = std::chrono::steady_clock;

void pump(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The far side of a path: a virtual device read as the desktop would, on the main thread.
// It keeps the first whole frame that arrives after arm() and when the device sent it.
class FrameReader {
public:
    explicit FrameReader(const QString& node)
    {
        m_fd = ::open(node.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0 || libevdev_new_from_fd(m_fd, &m_device) < 0)
            return;
        // Stamped on the steady clock's own.
        libevdev_set_clock_id(m_device, CLOCK_MONOTONIC);
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readAvailable(); });
    }
    ~FrameReader()
    {
        m_notifier.reset();
        if (m_device)
            libevdev_free(m_device);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FrameReader(const FrameReader&) = delete;
    FrameReader& operator=(const FrameReader&) = delete;

    bool isOpen() const { return m_device != nullptr; }
    void arm()
    {
        m_pending.clear();
        m_frame.reset();
    }
    const std::optional<std::vector<RawEvent>>& frame() const { return m_frame; }
    Clock::time_point arrival() const { return m_arrival; }

private:
    void readAvailable()
    {
        input_event event;
        int rc;
        while ((rc = libevdev_next_event(m_device, LIBEVDEV_READ_FLAG_NORMAL, &event)) >= 0) {
            if (rc != LIBEVDEV_READ_STATUS_SUCCESS)
                continue;
            if (event.type == EV_SYN && event.code == SYN_REPORT) {
                if (!m_frame) {
                    // The kernel's stamp: when the virtual device sent the frame, whatever the
                    // main loop ran before this read.
                    m_arrival = Clock::time_point(std::chrono::seconds(event.input_event_sec)
                                                  + std::chrono::microseconds(event.input_event_usec));
                    m_frame = m_pending;
                }
                m_pending.clear();
            } else if (event.type != EV_SYN) {
                m_pending.push_back({event.type, event.code, event.value});
            }
        }
    }

    int m_fd = -1;
    libevdev* m_device = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::vector<RawEvent> m_pending;
    std::optional<std::vector<RawEvent>> m_frame;
    Clock::time_point m_arrival;
};

// The floor: the fake trackball grabbed, each event read with libevdev and written as it is to
// a uinput clone, the SYN_REPORT included.
class Relay {
public:
    explicit Relay(const QString& node)
    {
        m_fd = ::open(node.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0 || libevdev_new_from_fd(m_fd, &m_device) < 0)
            return;
        libevdev_grab(m_device, LIBEVDEV_GRAB);
        libevdev_set_name(m_device, "Floor relay");
        m_output = createUinput(m_device, VirtualDevice::phys);
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readAvailable(); });
    }
    ~Relay()
    {
        m_notifier.reset();
        if (m_output)
            destroyUinput(m_output);
        if (m_device)
            libevdev_free(m_device);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    std::optional<QString> outputNode() const
    {
        if (!m_output)
            return std::nullopt;
        return QString::fromLocal8Bit(libevdev_uinput_get_devnode(m_output));
    }

private:
    void readAvailable()
    {
        input_event event;
        while (libevdev_next_event(m_device, LIBEVDEV_READ_FLAG_NORMAL, &event) >= 0)
            libevdev_uinput_write_event(m_output, event.type, event.code, event.value);
    }

    int m_fd = -1;
    libevdev* m_device = nullptr;
    libevdev_uinput* m_output = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

// One of the session's clones, by the name it took from its source.
std::optional<QString> findClone(const QString& name)
{
    for (const QString& entry : QDir(QStringLiteral("/dev/input")).entryList({QStringLiteral("event*")}, QDir::System)) {
        const QString node = QStringLiteral("/dev/input/") + entry;
        const int fd = ::open(node.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        libevdev* dev = nullptr;
        bool match = false;
        if (libevdev_new_from_fd(fd, &dev) == 0) {
            match = VirtualDevice::isOurs(libevdev_get_phys(dev)) && name == QString::fromUtf8(libevdev_get_name(dev));
            libevdev_free(dev);
        }
        ::close(fd);
        if (match)
            return node;
    }
    return std::nullopt;
}

// One road from a fake trackball to the device it comes out of, with its samples.
struct Path {
    FakeTrackball* source = nullptr;
    FrameReader* reader = nullptr;
    int scale = 1; // what the road does to motion
    std::vector<double> latencies; // microseconds
    double cpu = 0; // seconds
};

// A frame of the run and what each road must give for it.
struct Step {
    std::vector<RawEvent> frame;
    RawEvent expected; // the event of the frame's output that shows it arrived
    bool motion = false;
};

// Writes one frame into the path's trackball and runs the main loop until it comes out.
// False when it does not within a second or comes out wrong.
bool sample(Path& path, const Step& step)
{
    RawEvent expected = step.expected;
    if (step.motion)
        expected.value *= path.scale;
    path.reader->arm();
    const double cpuBefore = cpuSeconds();
    const Clock::time_point written = Clock::now();
    path.source->frame(step.frame);
    while (!path.reader->frame()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (Clock::now() - written > std::chrono::seconds(1))
            return false;
    }
    // The work the event queued behind it (the monitor's published events) is its cost too.
    QCoreApplication::processEvents();
    path.cpu += cpuSeconds() - cpuBefore;
    path.latencies.push_back(std::chrono::duration<double, std::micro>(path.reader->arrival() - written).count());
    const std::vector<RawEvent>& out = *path.reader->frame();
    return std::find(out.begin(), out.end(), expected) != out.end();
}

// Both roads at once: the session's over a fake trackball of its own, the relay's over another.
struct Harness {
    static constexpr double mouseSpeed = 2.0;

    Harness()
        : ours(std::make_unique<FakeTrackball>("Bench trackball", nullptr))
        , floorSource(std::make_unique<FakeTrackball>("Floor trackball", VirtualDevice::phys))
    {
        if (!ours->exists() || !floorSource->exists()) {
            error = "uinput refused the fake trackballs (run this inside the tests' virtual machine)";
            return;
        }
        relay = std::make_unique<Relay>(floorSource->devnode());
        const std::optional<QString> relayNode = relay->outputNode();
        if (!relayNode) {
            error = "the relay has no output device";
            return;
        }
        defaults = std::make_unique<UserDefaults>(dir.path() + QStringLiteral("/defaults.json"));
        settings = std::make_unique<Settings>(*defaults);
        // The session hears of the fake trackball from udev on the event loop, before it may trust.
        pump(200);
        permissions = std::make_unique<PermissionsManager>();
        monitor = std::make_unique<EventMonitor>(*settings, *permissions);
        mapper = ButtonMapper::create([]() -> const TrackballProfile& { return TrackballProfile::defaultProfile(); },
                                      nullptr);
        monitor->onButtonEvent = [this](qint64 button, quint64 flags) { return mapper->execute(button, flags); };
        monitor->setMouseSpeed(mouseSpeed, false);
        monitor->setAdvancedMouseSpeedEnabled(false, false);
        monitor->start();
        std::optional<QString> clone;
        QElapsedTimer timer;
        timer.start();
        while (!(clone = findClone(QStringLiteral("Bench trackball"))) && timer.elapsed() < 3000)
            pump(20);
        if (!clone) {
            error = "the session did not capture the fake trackball";
            return;
        }
        oursReader = std::make_unique<FrameReader>(*clone);
        floorReader = std::make_unique<FrameReader>(*relayNode);
        if (!oursReader->isOpen() || !floorReader->isOpen()) {
            error = "a virtual device does not open for reading";
            return;
        }
        pump(100);
        oursPath = {ours.get(), oursReader.get(), static_cast<int>(mouseSpeed), {}, 0};
        floorPath = {floorSource.get(), floorReader.get(), 1, {}, 0};
        // Something wakes the loop now and then, so a lost frame ends its wait.
        wake.start(200);
    }
    ~Harness()
    {
        wake.stop();
        if (monitor)
            monitor->stop();
        oursReader.reset();
        floorReader.reset();
        relay.reset();
        // Unplugged while the loop runs, so the session has dropped its clone before the next
        // harness looks for one of the same name.
        ours.reset();
        floorSource.reset();
        pump(300);
    }

    // The steps in turn, each through both roads, which of the two goes first alternating.
    // The first `warmUp` steps are not counted.
    void run(benchmark::State& state, const std::vector<Step>& steps, int warmUp)
    {
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < warmUp; ++i)
            for (Path* path : {&oursPath, &floorPath})
                if (!sample(*path, steps[static_cast<std::size_t>(i) % steps.size()])) {
                    state.SkipWithError("a warm-up frame did not come out as written");
                    return;
                }
        for (Path* path : {&oursPath, &floorPath}) {
            path->latencies.clear();
            path->cpu = 0;
        }
        std::size_t index = 0;
        for (auto _ : state) {
            const Step& step = steps[index % steps.size()];
            // Flipped each round of the steps, so neither road always takes the same step first.
            Path* first = (index / steps.size()) % 2 == 0 ? &oursPath : &floorPath;
            Path* second = first == &oursPath ? &floorPath : &oursPath;
            if (!sample(*first, step) || !sample(*second, step)) {
                state.SkipWithError(first->reader->frame() ? "a frame came out wrong" : "a frame did not come out");
                return;
            }
            ++index;
        }
        const double events = static_cast<double>(oursPath.latencies.size());
        const double oursP50 = percentile(oursPath.latencies, 0.50);
        const double oursP99 = percentile(oursPath.latencies, 0.99);
        const double floorP50 = percentile(floorPath.latencies, 0.50);
        const double floorP99 = percentile(floorPath.latencies, 0.99);
        state.counters["ours_p50_us"] = oursP50;
        state.counters["ours_p99_us"] = oursP99;
        state.counters["floor_p50_us"] = floorP50;
        state.counters["floor_p99_us"] = floorP99;
        state.counters["p50_ratio"] = floorP50 > 0 ? oursP50 / floorP50 : 0;
        state.counters["p99_ratio"] = floorP99 > 0 ? oursP99 / floorP99 : 0;
        state.counters["ours_cpu_ms/1k"] = oursPath.cpu * 1000.0 / events * 1000.0;
        state.counters["floor_cpu_ms/1k"] = floorPath.cpu * 1000.0 / events * 1000.0;
        state.SetItemsProcessed(static_cast<std::int64_t>(events));
    }

    QTemporaryDir dir;
    Platform::InputSession session;
    std::unique_ptr<FakeTrackball> ours;
    std::unique_ptr<FakeTrackball> floorSource;
    std::unique_ptr<Relay> relay;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<PermissionsManager> permissions;
    std::unique_ptr<EventMonitor> monitor;
    std::shared_ptr<ButtonMapper> mapper;
    std::unique_ptr<FrameReader> oursReader;
    std::unique_ptr<FrameReader> floorReader;
    Path oursPath;
    Path floorPath;
    QTimer wake;
    std::string error;
};

// Motion back and forth at the monitor's speed of 2.0 with the plain curve, each move long
// enough for the curve's full gain: the monitor doubles it and the session writes it edited.
void BM_Motion(benchmark::State& state)
{
    Harness harness;
    const std::vector<Step> steps{
        {{{EV_REL, REL_X, 24}, {EV_REL, REL_Y, -18}}, {EV_REL, REL_X, 24}, true},
        {{{EV_REL, REL_X, -24}, {EV_REL, REL_Y, 18}}, {EV_REL, REL_X, -24}, true},
    };
    harness.run(state, steps, 200);
}

// A side button pressed and released with its scan code as hardware sends it, under the
// built-in profile, which gives it no action: asked of the mapper, passed through. Presses
// and releases are each a sample.
void BM_Button(benchmark::State& state)
{
    Harness harness;
    const std::vector<Step> steps{
        {{{EV_MSC, MSC_SCAN, 0x90004}, {EV_KEY, BTN_SIDE, 1}}, {EV_KEY, BTN_SIDE, 1}, false},
        {{{EV_MSC, MSC_SCAN, 0x90004}, {EV_KEY, BTN_SIDE, 0}}, {EV_KEY, BTN_SIDE, 0}, false},
    };
    harness.run(state, steps, 100);
}

} // namespace

// An iteration is one frame through each road: 10,000 moves; 1,000 presses with their releases.
BENCHMARK(BM_Motion)->Iterations(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Button)->Iterations(2000)->Unit(benchmark::kMillisecond);
