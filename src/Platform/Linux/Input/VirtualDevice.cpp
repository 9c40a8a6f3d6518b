#include "Platform/Linux/Input/VirtualDevice.h"

#include <QByteArray>
#include <QFileInfo>

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <linux/input-event-codes.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Platform::Input {
namespace {

std::unique_ptr<libevdev, void (*)(libevdev*)> newDevice()
{
    return {libevdev_new(), libevdev_free};
}

// libevdev hands the kernel no phys of its own accord: it is set on our uinput handle before
// the device is made. The handle never blocks: it is read on the main thread for what the
// device's readers write, and the kernel takes a write whole without waiting.
libevdev_uinput* create(libevdev* description, const QByteArray& phys, QString* error)
{
    const int fd = ::open("/dev/uinput", O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return nullptr;
    }
    ioctl(fd, UI_SET_PHYS, phys.constData());
    libevdev_uinput* device = nullptr;
    const int rc = libevdev_uinput_create_from_device(description, fd, &device);
    if (rc < 0) {
        ::close(fd);
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(-rc));
        return nullptr;
    }
    return device;
}

input_event inputEvent(quint16 type, quint16 code, qint32 value)
{
    input_event event{};
    event.type = type;
    event.code = code;
    event.value = value;
    return event;
}

} // namespace

bool VirtualDevice::isOurs(const char* devicePhys)
{
    const std::size_t length = std::strlen(phys);
    return devicePhys && std::strncmp(devicePhys, phys, length) == 0
        && (devicePhys[length] == '\0' || devicePhys[length] == '/');
}

VirtualDevice::VirtualDevice(libevdev_uinput* device) : m_device(device) {}

VirtualDevice::~VirtualDevice()
{
    releaseAll();
    // The handle was opened here, not by libevdev: it is closed here too.
    const int fd = libevdev_uinput_get_fd(m_device);
    libevdev_uinput_destroy(m_device);
    ::close(fd);
}

std::unique_ptr<VirtualDevice> VirtualDevice::cloneOf(libevdev* source, const QString& sourceNode, QString* error)
{
    // The clone carries the source's name and ids, so the desktop's settings for that device
    // still apply; only the phys marks it as ours, and names the node it stands for.
    const QByteArray clonePhys = QByteArray(phys) + '/' + QFileInfo(sourceNode).fileName().toLocal8Bit();
    libevdev_uinput* device = create(source, clonePhys, error);
    return device ? std::unique_ptr<VirtualDevice>(new VirtualDevice(device)) : nullptr;
}

std::unique_ptr<VirtualDevice> VirtualDevice::keyboard(QString* error)
{
    auto description = newDevice();
    libevdev* dev = description.get();
    libevdev_set_name(dev, "Quillmarsh virtual keyboard");
    libevdev_set_id_bustype(dev, BUS_VIRTUAL);
    libevdev_enable_event_type(dev, EV_KEY);
    // Every key a keyboard has, the media keys and the mouse buttons for clicks.
    for (unsigned code = KEY_ESC; code <= KEY_MICMUTE; ++code)
        libevdev_enable_event_code(dev, EV_KEY, code, nullptr);
    for (unsigned code = BTN_LEFT; code <= BTN_TASK; ++code)
        libevdev_enable_event_code(dev, EV_KEY, code, nullptr);
    libevdev_enable_event_type(dev, EV_REL);
    libevdev_enable_event_code(dev, EV_REL, REL_X, nullptr);
    libevdev_enable_event_code(dev, EV_REL, REL_Y, nullptr);
    libevdev_uinput* device = create(dev, phys, error);
    return device ? std::unique_ptr<VirtualDevice>(new VirtualDevice(device)) : nullptr;
}

void VirtualDevice::queueLocked(quint16 type, quint16 code, qint32 value)
{
    if (type == EV_KEY) {
        // The kernel drops a press of a key held or a release of one that is up; keep the
        // same view, so releaseAll() sends only what is needed.
        if (value == 0 && !m_held.erase(code))
            return;
        if (value == 1 && !m_held.insert(code).second)
            return;
    }
    m_batch.push_back(inputEvent(type, code, value));
}

void VirtualDevice::flushLocked()
{
    // The frame goes to the kernel in one write, the SYN_REPORT with it: one system call where
    // an event at a time costs one each, and the desktop is woken once with the frame whole.
    // The kernel stamps the time itself.
    queueLocked(EV_SYN, SYN_REPORT, 0);
    const int fd = libevdev_uinput_get_fd(m_device);
    while (::write(fd, m_batch.data(), m_batch.size() * sizeof(input_event)) < 0 && errno == EINTR) {
    }
    m_batch.clear();
}

void VirtualDevice::writeFrame(const std::vector<RawEvent>& events)
{
    if (events.empty())
        return;
    const std::lock_guard lock(m_mutex);
    for (const RawEvent& event : events)
        queueLocked(event.type, event.code, event.value);
    flushLocked();
}

void VirtualDevice::releaseAll()
{
    const std::lock_guard lock(m_mutex);
    if (m_held.empty())
        return;
    for (quint16 code : m_held)
        m_batch.push_back(inputEvent(EV_KEY, code, 0));
    m_held.clear();
    flushLocked();
}

bool VirtualDevice::holds(quint16 code) const
{
    const std::lock_guard lock(m_mutex);
    return m_held.count(code) != 0;
}

int VirtualDevice::handle() const
{
    return libevdev_uinput_get_fd(m_device);
}

void VirtualDevice::readLeds(std::vector<RawEvent>& out)
{
    // The kernel hands the handle what the device's readers write for the device to act on
    // (LEDs, sounds, force feedback), one event each, with no report after them.
    input_event events[16];
    for (;;) {
        const ssize_t size = ::read(handle(), events, sizeof events);
        if (size < 0 && errno == EINTR)
            continue;
        if (size <= 0)
            return;
        for (std::size_t i = 0; i < std::size_t(size) / sizeof(input_event); ++i)
            if (events[i].type == EV_LED)
                out.push_back({events[i].type, events[i].code, events[i].value});
    }
}

QString VirtualDevice::syspath() const
{
    const char* path = libevdev_uinput_get_syspath(m_device);
    return path ? QString::fromLocal8Bit(path) : QString();
}

} // namespace Platform::Input
