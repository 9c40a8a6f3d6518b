#include "Platform/Linux/Input/VirtualDevice.h"

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <linux/input-event-codes.h>

#include <cstring>

namespace Platform::Input {
namespace {

std::unique_ptr<libevdev, void (*)(libevdev*)> newDevice()
{
    return {libevdev_new(), libevdev_free};
}

} // namespace

VirtualDevice::VirtualDevice(libevdev_uinput* device) : m_device(device) {}

VirtualDevice::~VirtualDevice()
{
    releaseAll();
    libevdev_uinput_destroy(m_device);
}

std::unique_ptr<VirtualDevice> VirtualDevice::cloneOf(libevdev* source, QString* error)
{
    // The clone carries the source's name and ids, so the desktop's settings for that device
    // still apply; only the phys marks it as ours.
    const char* originalPhys = libevdev_get_phys(source);
    const std::string kept = originalPhys ? originalPhys : "";
    libevdev_set_phys(source, phys);
    libevdev_uinput* device = nullptr;
    const int rc = libevdev_uinput_create_from_device(source, LIBEVDEV_UINPUT_OPEN_MANAGED, &device);
    libevdev_set_phys(source, kept.c_str());
    if (rc < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(-rc));
        return nullptr;
    }
    return std::unique_ptr<VirtualDevice>(new VirtualDevice(device));
}

std::unique_ptr<VirtualDevice> VirtualDevice::keyboard(QString* error)
{
    auto description = newDevice();
    libevdev* dev = description.get();
    libevdev_set_name(dev, "Quillmarsh virtual keyboard");
    libevdev_set_phys(dev, phys);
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
    libevdev_uinput* device = nullptr;
    const int rc = libevdev_uinput_create_from_device(dev, LIBEVDEV_UINPUT_OPEN_MANAGED, &device);
    if (rc < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(-rc));
        return nullptr;
    }
    return std::unique_ptr<VirtualDevice>(new VirtualDevice(device));
}

void VirtualDevice::writeLocked(const RawEvent& event)
{
    if (event.type == EV_KEY) {
        // The kernel drops a press of a key held or a release of one that is up; keep the
        // same view, so releaseAll() sends only what is needed.
        if (event.value == 0 && !m_held.erase(event.code))
            return;
        if (event.value == 1 && !m_held.insert(event.code).second)
            return;
    }
    libevdev_uinput_write_event(m_device, event.type, event.code, event.value);
}

void VirtualDevice::writeFrame(const std::vector<RawEvent>& events)
{
    if (events.empty())
        return;
    const std::lock_guard lock(m_mutex);
    for (const RawEvent& event : events)
        writeLocked(event);
    libevdev_uinput_write_event(m_device, EV_SYN, SYN_REPORT, 0);
}

void VirtualDevice::releaseAll()
{
    const std::lock_guard lock(m_mutex);
    if (m_held.empty())
        return;
    for (quint16 code : m_held)
        libevdev_uinput_write_event(m_device, EV_KEY, code, 0);
    m_held.clear();
    libevdev_uinput_write_event(m_device, EV_SYN, SYN_REPORT, 0);
}

bool VirtualDevice::holds(quint16 code) const
{
    const std::lock_guard lock(m_mutex);
    return m_held.count(code) != 0;
}

QString VirtualDevice::syspath() const
{
    const char* path = libevdev_uinput_get_syspath(m_device);
    return path ? QString::fromLocal8Bit(path) : QString();
}

} // namespace Platform::Input
