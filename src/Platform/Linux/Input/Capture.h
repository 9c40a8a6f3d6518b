#pragma once

#include "Platform/InputEvent.h"
#include "Platform/Linux/Input/CapturedDevice.h"
#include "Platform/Linux/Input/PointerFrames.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {
class EventTap;
}

namespace Platform::Input {

class DeviceMonitor;
class LastInput;
class ModifierSource;
class PointerWhereabouts;
class Posting;

// The taps and the pointing devices they see: while any tap is enabled every pointing device is
// grabbed and read on the main thread, frame by frame through the taps into its virtual clone.
// Main thread.
class Capture : public QObject {
public:
    Capture(const DeviceMonitor& monitor, const ModifierSource& modifiers, Posting& posting, LastInput& lastInput,
            PointerWhereabouts& whereabouts);
    ~Capture() override;
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    void addTap(EventTap* tap);
    void removeTap(EventTap* tap);
    // A tap was enabled or disabled: capture runs while any tap is enabled.
    void tapsChanged();
    bool isCapturing() const { return m_capturing; }

    // A pointing device is there to be read, or is gone.
    void deviceAvailable(const QString& devnode);
    void deviceGone(const QString& devnode);
    // The nodes grabbed now.
    std::vector<QString> capturedDevices() const;
    // Some device is open with its clone: uinput works and a pointing device reads.
    bool holdsDevices() const { return !m_devices.empty(); }

    // The program's own scaled copy of the motion being handled goes into the same frame, on the
    // device it came from. False outside a frame.
    bool addToFrame(qint64 dx, qint64 dy);

private:
    void startCapture();
    void stopCapture();
    void deviceLost(CapturedDevice& device);
    void dropLater(std::unique_ptr<CapturedDevice> device);
    void handleFrame(CapturedDevice& device, const std::vector<RawEvent>& frame);
    std::optional<InputEvent> runTaps(EventType type, const InputEvent& event);
    // What the taps in turn make of one notch on each axis now.
    ScrollFactors scrollFactors() const;

    const DeviceMonitor& m_monitor;
    const ModifierSource& m_modifiers;
    Posting& m_posting;
    LastInput& m_lastInput;
    PointerWhereabouts& m_whereabouts;

    std::map<QString, std::unique_ptr<CapturedDevice>> m_devices;
    std::vector<std::unique_ptr<CapturedDevice>> m_dropped;
    std::vector<EventTap*> m_taps;
    std::vector<EventTap*> m_tapsInTurn;
    bool m_capturing = false;

    // The frame being handled, on the main thread, and buffers kept between frames.
    std::vector<RawEvent>* m_frameOutput = nullptr;
    std::vector<FrameEvent> m_frameEvents;
    std::vector<RawEvent> m_frameRest;
    std::vector<RawEvent> m_frameCompanions;
    std::vector<RawEvent> m_frameOut;
    // Where the pointer was when last asked.
    QPointF m_lastLocation;
};

} // namespace Platform::Input
