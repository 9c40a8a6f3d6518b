#include "PacedFrames/Relay.h"

#include "Platform/Linux/Input/VirtualDevice.h"
#include "vm/FakeTrackball.h"

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <vector>

int runRelay(const char* node)
{
    const int fd = ::open(node, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    libevdev* device = nullptr;
    if (fd < 0 || libevdev_new_from_fd(fd, &device) < 0) {
        std::fprintf(stderr, "relay: cannot open %s\n", node);
        return 1;
    }
    libevdev_grab(device, LIBEVDEV_GRAB);
    libevdev_set_name(device, relayOutputName);
    // Marked as ours, so the program never captures it.
    libevdev_uinput* output = createUinput(device, Platform::Input::VirtualDevice::phys);
    if (!output) {
        std::fprintf(stderr, "relay: uinput refused the clone\n");
        return 1;
    }
    std::vector<input_event> frame;
    unsigned flags = LIBEVDEV_READ_FLAG_NORMAL;
    for (;;) {
        input_event event;
        const int rc = libevdev_next_event(device, flags, &event);
        if (rc == -EAGAIN) {
            if (flags == LIBEVDEV_READ_FLAG_SYNC) {
                flags = LIBEVDEV_READ_FLAG_NORMAL;
                continue;
            }
            pollfd wait{fd, POLLIN, 0};
            ::poll(&wait, 1, -1);
            continue;
        }
        if (rc < 0)
            return 1;
        // After a drop libevdev hands out the difference first, as the program's reader takes it.
        if (rc == LIBEVDEV_READ_STATUS_SYNC)
            flags = LIBEVDEV_READ_FLAG_SYNC;
        if (event.type == EV_SYN && event.code == SYN_DROPPED)
            continue;
        frame.push_back(event);
        if (event.type == EV_SYN && event.code == SYN_REPORT) {
            for (const input_event& e : frame)
                libevdev_uinput_write_event(output, e.type, e.code, e.value);
            frame.clear();
        }
    }
}
