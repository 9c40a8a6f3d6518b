#include "PacedFrames/Arrivals.h"

#include "Platform/Linux/Input/VirtualDevice.h"

#include <libevdev/libevdev.h>
#include <linux/input.h>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

namespace {

std::int64_t nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

std::unique_ptr<Arrivals> Arrivals::open(const std::string& node)
{
    const int fd = ::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // Stamped on the clock the writer reads.
    int clock = CLOCK_MONOTONIC;
    ioctl(fd, EVIOCSCLOCKID, &clock);
    return std::unique_ptr<Arrivals>(new Arrivals(fd));
}

Arrivals::~Arrivals()
{
    ::close(m_fd);
}

void Arrivals::expect(FrameKind kind, int first, int count)
{
    drain();
    m_kind = kind;
    m_first = first;
    m_arrivalNs.assign(static_cast<std::size_t>(count), -1);
    m_delivered = 0;
    m_wrong = 0;
    m_overran = false;
    m_hasSequence = false;
    m_button = -1;
    m_moved = false;
}

void Arrivals::drain()
{
    input_event events[64];
    while (::read(m_fd, events, sizeof events) > 0) {
    }
}

void Arrivals::frameEnded(std::int64_t stampNs)
{
    const int index = m_sequence - m_first;
    if (m_hasSequence && index >= 0 && index < static_cast<int>(m_arrivalNs.size())
        && m_arrivalNs[static_cast<std::size_t>(index)] < 0) {
        const bool right = m_kind == FrameKind::button ? m_button == (index % 2 == 0 ? 1 : 0) : m_moved;
        if (right) {
            m_arrivalNs[static_cast<std::size_t>(index)] = stampNs;
            ++m_delivered;
        } else {
            ++m_wrong;
        }
    }
    m_hasSequence = false;
    m_button = -1;
    m_moved = false;
}

void Arrivals::readFor(int timeoutMs)
{
    const std::int64_t end = nowNs() + static_cast<std::int64_t>(timeoutMs) * 1'000'000;
    input_event events[64];
    while (!complete()) {
        const std::int64_t left = end - nowNs();
        if (left <= 0)
            return;
        pollfd wait{m_fd, POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(left / 1'000'000) + 1) <= 0)
            continue;
        ssize_t bytes;
        while ((bytes = ::read(m_fd, events, sizeof events)) > 0) {
            for (std::size_t i = 0; i < static_cast<std::size_t>(bytes) / sizeof(input_event); ++i) {
                const input_event& event = events[i];
                if (event.type == EV_SYN && event.code == SYN_DROPPED) {
                    m_overran = true;
                } else if (event.type == EV_SYN && event.code == SYN_REPORT) {
                    frameEnded(static_cast<std::int64_t>(event.input_event_sec) * 1'000'000'000
                               + static_cast<std::int64_t>(event.input_event_usec) * 1000);
                } else if (event.type == EV_MSC && event.code == MSC_SCAN) {
                    m_hasSequence = true;
                    m_sequence = event.value;
                } else if (event.type == EV_KEY && event.code == BTN_SIDE) {
                    m_button = event.value;
                } else if (event.type == EV_REL && (event.code == REL_X || event.code == REL_Y)) {
                    m_moved = true;
                }
            }
        }
    }
}

std::string findOurDevice(const std::string& name)
{
    DIR* folder = opendir("/dev/input");
    if (!folder)
        return {};
    std::string found;
    while (const dirent* entry = readdir(folder)) {
        if (std::strncmp(entry->d_name, "event", 5) != 0)
            continue;
        const std::string node = std::string("/dev/input/") + entry->d_name;
        const int fd = ::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        libevdev* device = nullptr;
        if (libevdev_new_from_fd(fd, &device) == 0) {
            const char* devicePhys = libevdev_get_phys(device);
            if (name == libevdev_get_name(device) && Platform::Input::VirtualDevice::isOurs(devicePhys))
                found = node;
            libevdev_free(device);
        }
        ::close(fd);
        if (!found.empty())
            break;
    }
    closedir(folder);
    return found;
}
