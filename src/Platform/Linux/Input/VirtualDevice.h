#pragma once

#include "Platform/Linux/Input/PointerFrames.h"

#include <QString>

#include <linux/input.h>

#include <memory>
#include <mutex>
#include <set>
#include <vector>

struct libevdev;
struct libevdev_uinput;

namespace Platform::Input {

// One device of ours under /dev/uinput. It remembers which keys and buttons it holds down, so
// that releaseAll() can let go of every one before the device or a grab goes: nothing stays
// stuck at the desktop. The kernel removes the device, and with it every key it holds, when
// the process ends, however it ends. Writes may come from any thread.
class VirtualDevice {
public:
    // Marks our devices, so discovery never captures them. A clone's phys goes on to name its
    // device's event node ("quillmarsh/virtual/event4"), through which the udev rule for clones
    // gives the clone the device's properties.
    static constexpr const char* phys = "quillmarsh/virtual";
    // Whether a device with this phys is one of ours.
    static bool isOurs(const char* devicePhys);

    ~VirtualDevice();
    VirtualDevice(const VirtualDevice&) = delete;
    VirtualDevice& operator=(const VirtualDevice&) = delete;

    // A clone of `source`'s capabilities, read from the node `sourceNode`; none when uinput
    // refuses (the reason in `error`).
    static std::unique_ptr<VirtualDevice> cloneOf(libevdev* source, const QString& sourceNode, QString* error);
    // The keyboard of the synthetic keystrokes, clicks, media keys and nudges.
    static std::unique_ptr<VirtualDevice> keyboard(QString* error);

    // The events, then one SYN_REPORT; nothing for an empty list.
    void writeFrame(const std::vector<RawEvent>& events);
    void releaseAll();
    bool holds(quint16 code) const;
    // The event node's folder under /sys, to recognise the device.
    QString syspath() const;

    // The uinput handle, readable when the device's readers wrote to it (the desktop setting an
    // LED of a clone). Non-blocking.
    int handle() const;
    // The LEDs written to the device since the last call, in order; nothing when none is waiting.
    void readLeds(std::vector<RawEvent>& out);

private:
    explicit VirtualDevice(libevdev_uinput* device);
    void queueLocked(quint16 type, quint16 code, qint32 value);
    void flushLocked();

    libevdev_uinput* m_device;
    mutable std::mutex m_mutex;
    std::set<quint16> m_held;
    // The frame being written, sent to the kernel in one write.
    std::vector<input_event> m_batch;
};

} // namespace Platform::Input
