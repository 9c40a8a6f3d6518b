#pragma once

#include "Platform/Linux/Input/PointerFrames.h"

#include <QString>

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <linux/input-event-codes.h>
#include <linux/uinput.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <vector>

// A uinput device like `description`, under `phys` when one is given: libevdev hands the kernel
// no phys of its own accord, so it goes on the handle first. None when uinput refuses.
inline libevdev_uinput* createUinput(const libevdev* description, const char* phys)
{
    const int fd = ::open("/dev/uinput", O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (phys)
        ioctl(fd, UI_SET_PHYS, phys);
    libevdev_uinput* device = nullptr;
    if (libevdev_uinput_create_from_device(description, fd, &device) < 0) {
        ::close(fd);
        return nullptr;
    }
    return device;
}

// The device goes, and the handle it was made on.
inline void destroyUinput(libevdev_uinput* device)
{
    const int fd = libevdev_uinput_get_fd(device);
    libevdev_uinput_destroy(device);
    ::close(fd);
}

// A trackball the kernel believes is hardware, for the tests and benchmarks inside the virtual
// machine. A `phys` of our virtual devices' mark makes the session leave it alone.
class FakeTrackball {
public:
    explicit FakeTrackball(const char* name, const char* phys = nullptr)
    {
        libevdev* dev = libevdev_new();
        libevdev_set_name(dev, name);
        libevdev_set_id_bustype(dev, BUS_USB);
        libevdev_set_id_vendor(dev, 0x1234);
        libevdev_set_id_product(dev, 0x5678);
        libevdev_enable_event_type(dev, EV_REL);
        for (unsigned code : {REL_X, REL_Y, REL_WHEEL, REL_HWHEEL, REL_WHEEL_HI_RES, REL_HWHEEL_HI_RES})
            libevdev_enable_event_code(dev, EV_REL, code, nullptr);
        libevdev_enable_event_type(dev, EV_KEY);
        for (unsigned code = BTN_LEFT; code <= BTN_TASK; ++code)
            libevdev_enable_event_code(dev, EV_KEY, code, nullptr);
        libevdev_enable_event_type(dev, EV_MSC);
        libevdev_enable_event_code(dev, EV_MSC, MSC_SCAN, nullptr);
        m_device = createUinput(dev, phys);
        libevdev_free(dev);
    }
    ~FakeTrackball() { unplug(); }
    FakeTrackball(const FakeTrackball&) = delete;
    FakeTrackball& operator=(const FakeTrackball&) = delete;

    bool exists() const { return m_device != nullptr; }
    QString devnode() const { return QString::fromLocal8Bit(libevdev_uinput_get_devnode(m_device)); }

    // The events, then a SYN_REPORT.
    void frame(const std::vector<Platform::Input::RawEvent>& events)
    {
        for (const Platform::Input::RawEvent& event : events)
            libevdev_uinput_write_event(m_device, event.type, event.code, event.value);
        libevdev_uinput_write_event(m_device, EV_SYN, SYN_REPORT, 0);
    }

    // The same in one system call, as a driver hands the kernel a whole report: a writer
    // that paces frames stamps each one just before it goes.
    void frameInOneWrite(const std::vector<Platform::Input::RawEvent>& events)
    {
        std::vector<input_event> batch;
        batch.reserve(events.size() + 1);
        for (const Platform::Input::RawEvent& event : events)
            batch.push_back(inputEvent(event.type, event.code, event.value));
        batch.push_back(inputEvent(EV_SYN, SYN_REPORT, 0));
        const int fd = libevdev_uinput_get_fd(m_device);
        while (::write(fd, batch.data(), batch.size() * sizeof(input_event)) < 0 && errno == EINTR) {
        }
    }

    void unplug()
    {
        if (!m_device)
            return;
        destroyUinput(m_device);
        m_device = nullptr;
    }

private:
    static input_event inputEvent(quint16 type, quint16 code, qint32 value)
    {
        input_event event{};
        event.type = type;
        event.code = code;
        event.value = value;
        return event;
    }

    libevdev_uinput* m_device = nullptr;
};
