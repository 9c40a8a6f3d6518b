#pragma once

#include "Platform/EventPosting.h"
#include "Platform/InputEvent.h"
#include "Platform/Linux/Input/CapturedDevice.h"
#include "Platform/Linux/Input/KeyboardWatch.h"
#include "Platform/Linux/Input/PointerFrames.h"
#include "Platform/Linux/Input/VirtualDevice.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QSocketNotifier;
struct udev;
struct udev_monitor;

namespace Platform {
class EventTap;
}

namespace Platform::Input {

// The real input session behind the Linux halves of the tap, posting, event-source and trust
// roles: every pointing device, captured while a tap is enabled and read on the main thread,
// frame by frame through the taps into its virtual clone; one virtual keyboard for what the
// program posts; the modifier state at a press. Devices come and go with udev.
//
// One per process, made on first use while the application object exists and gone with it.
class InputSession : public QObject {
    Q_OBJECT
public:
    // None before the application object exists or after it is gone.
    static InputSession* current();
    ~InputSession() override;

    // --- Taps (main thread) ---
    void addTap(EventTap* tap);
    void removeTap(EventTap* tap);
    // A tap was enabled or disabled: capture runs while any tap is enabled.
    void tapsChanged();
    bool isCapturing() const { return m_capturing; }
    std::vector<QString> capturedDevices() const;

    // --- Posting (any thread) ---
    void post(EventTapLocation location, const InputEvent& event);

    // --- State (any thread) ---
    // The modifiers held at the desktop and on our keyboard, in the program's flags.
    // The hardware table leaves out what our keyboard holds.
    quint64 modifierFlags(EventSourceState state);
    double secondsSinceLastInput() const;

    // Whether uinput opens for writing and some pointing device for reading; when not, which
    // failed and what to do. The second form checks the given nodes instead of the system's.
    static bool checkTrust(QString* why);
    static bool checkTrust(const QString& uinput, const std::vector<QString>& eventNodes, QString* why);

private:
    explicit InputSession(QObject* parent);

    void startMonitoring();
    void scanDevices();
    void monitorReadable();
    void deviceAppeared(const QString& devnode);
    void deviceGone(const QString& devnode);
    void deviceLost(CapturedDevice& device);
    void startCapture();
    void stopCapture();
    void dropLater(std::unique_ptr<CapturedDevice> device);
    void handleFrame(CapturedDevice& device, const std::vector<RawEvent>& frame);
    std::optional<InputEvent> runTaps(EventType type, const InputEvent& event);
    VirtualDevice* keyboard();
    void postKey(const InputEvent& event, bool down);
    void postMotion(const InputEvent& event);
    QPointF pointerInEventCoordinates() const;
    void noteInput();

    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    std::unique_ptr<QSocketNotifier> m_monitorNotifier;
    std::vector<QString> m_pointingNodes;
    std::map<QString, std::unique_ptr<CapturedDevice>> m_devices;
    std::vector<std::unique_ptr<CapturedDevice>> m_dropped;
    std::unique_ptr<KeyboardWatch> m_keyboards;
    std::vector<EventTap*> m_taps;
    std::vector<EventTap*> m_tapsInTurn;
    bool m_capturing = false;

    // The frame being handled, on the main thread: the program's own scaled motion goes
    // into it, so the frame reaches the clone whole.
    CapturedDevice* m_frameDevice = nullptr;
    std::vector<RawEvent>* m_frameOutput = nullptr;
    std::vector<FrameEvent> m_frameEvents;
    std::vector<RawEvent> m_frameRest;
    std::vector<RawEvent> m_frameOut;
    // Where the pointer was when last asked.
    QPointF m_lastLocation;

    std::mutex m_keyboardMutex;
    std::unique_ptr<VirtualDevice> m_keyboard;
    bool m_keyboardFailed = false;
    // The modifiers each held key took down with it, released with it.
    std::map<quint16, std::vector<quint16>> m_keyModifiers;

    std::atomic<quint64> m_desktopFlags{0};
    std::atomic<std::chrono::steady_clock::rep> m_lastInput;
    // Where the last nudge went, so the way back is the same step reversed. Under the
    // keyboard's lock, as the posts that use it may come from any thread.
    std::optional<QPointF> m_lastNudgeTarget;
    std::chrono::steady_clock::time_point m_lastNudgeTime;
};

} // namespace Platform::Input
