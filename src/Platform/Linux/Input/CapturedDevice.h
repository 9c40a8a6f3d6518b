#pragma once

#include "Platform/Linux/Input/PointerFrames.h"
#include "Platform/Linux/Input/VirtualDevice.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;
struct libevdev;

namespace Platform::Input {

// One pointing device, from the first capture until it is unplugged: opened, with a virtual
// clone that takes what the tap passes, and grabbed while capture runs so that only we see
// its events, read on the main thread as its node becomes readable, frame by frame. The clone
// stays while capture pauses, so the desktop reads every release it was sent. A device that
// still holds a button when capture starts is grabbed at the first frame in which every button
// is up: grabbing under a held button would leave the desktop waiting for a release it never
// sees. The LEDs the desktop sets on the clone (a keyboard and pointer in one node, with Caps
// Lock) are set on the device, which the grab keeps the desktop from reaching.
class CapturedDevice {
public:
    using FrameHandler = std::function<void(CapturedDevice& device, const std::vector<RawEvent>& frame)>;
    using LostHandler = std::function<void(CapturedDevice& device)>;

    // None when the node cannot be opened or uinput refuses the clone; the reason in `error`.
    static std::unique_ptr<CapturedDevice> open(const QString& devnode, FrameHandler onFrame, LostHandler onLost,
                                                QString* error);
    ~CapturedDevice();
    CapturedDevice(const CapturedDevice&) = delete;
    CapturedDevice& operator=(const CapturedDevice&) = delete;

    QString devnode() const { return m_devnode; }
    QString name() const { return m_name; }
    bool isGrabbed() const { return m_grabbed; }
    PointerFrames& frames() { return m_frames; }
    VirtualDevice& output() { return *m_output; }

    // Capture: the grab now, or once every button is up.
    void grab();
    // Releases what the clone holds, then the grab.
    void release();

private:
    CapturedDevice() = default;
    void readAvailable();
    void forwardLeds();
    void tryGrab();
    bool anyButtonHeld() const;

    QString m_devnode;
    QString m_name;
    int m_fd = -1;
    libevdev* m_device = nullptr;
    std::unique_ptr<VirtualDevice> m_output;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QSocketNotifier> m_ledNotifier;
    std::vector<RawEvent> m_leds;
    FrameHandler m_onFrame;
    LostHandler m_onLost;
    PointerFrames m_frames;
    std::vector<RawEvent> m_frame;
    std::vector<FrameEvent> m_scratchEvents;
    std::vector<RawEvent> m_scratchRest;
    std::vector<RawEvent> m_scratchCompanions;
    bool m_grabbed = false;
    bool m_wantsGrab = false;
    bool m_lost = false;
    bool m_ledsRefused = false;
    // The frame being read held the echo of an LED we set.
    bool m_ledEcho = false;
};

// Whether the device moves a pointer: relative X and Y and a left button.
// Never true for our own virtual devices.
bool isPointingDevice(libevdev* device);

} // namespace Platform::Input
