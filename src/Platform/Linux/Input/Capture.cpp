#include "Platform/Linux/Input/Capture.h"

#include "Platform/EventTap.h"
#include "Platform/Linux/Input/DeviceMonitor.h"
#include "Platform/Linux/Input/LastInput.h"
#include "Platform/Linux/Input/ModifierSource.h"
#include "Platform/Linux/Input/PointerWhereabouts.h"
#include "Platform/Linux/Input/Posting.h"
#include "Utilities/Logger.h"
#include "Utilities/PrintableText.h"

#include <QMetaObject>

#include <algorithm>

namespace Platform::Input {

Capture::Capture(const DeviceMonitor& monitor, const ModifierSource& modifiers, Posting& posting, LastInput& lastInput,
                 PointerWhereabouts& whereabouts)
    : m_monitor(monitor)
    , m_modifiers(modifiers)
    , m_posting(posting)
    , m_lastInput(lastInput)
    , m_whereabouts(whereabouts)
{
}

Capture::~Capture()
{
    stopCapture();
    m_devices.clear();
    m_dropped.clear();
}

// --- Devices --------------------------------------------------------------------------------

void Capture::deviceAvailable(const QString& devnode)
{
    if (!m_capturing)
        return;
    if (const auto known = m_devices.find(devnode); known != m_devices.end()) {
        known->second->grab();
        return;
    }
    QString error;
    auto device = CapturedDevice::open(
        devnode, [this](CapturedDevice& d, const std::vector<RawEvent>& frame) { handleFrame(d, frame); },
        [this](CapturedDevice& d) { deviceLost(d); }, &error);
    if (!device) {
        AppLogger.warning(QStringLiteral("No se pudo capturar ") + devnode + QStringLiteral(": ") + error);
        return;
    }
    AppLogger.info(QStringLiteral("Dispositivo capturado: ") + printableText(device->name()) + QStringLiteral(" (")
                   + devnode + QStringLiteral(")"));
    device->grab();
    m_devices[devnode] = std::move(device);
}

void Capture::deviceGone(const QString& devnode)
{
    const auto it = m_devices.find(devnode);
    if (it == m_devices.end())
        return;
    AppLogger.info(QStringLiteral("Dispositivo desconectado: ") + printableText(it->second->name()));
    std::unique_ptr<CapturedDevice> device = std::move(it->second);
    m_devices.erase(it);
    device->release();
    dropLater(std::move(device));
}

void Capture::deviceLost(CapturedDevice& lost)
{
    // Its node may already name a new device: only this object goes.
    for (auto it = m_devices.begin(); it != m_devices.end(); ++it) {
        if (it->second.get() != &lost)
            continue;
        AppLogger.info(QStringLiteral("Dispositivo desconectado: ") + printableText(lost.name()));
        std::unique_ptr<CapturedDevice> device = std::move(it->second);
        m_devices.erase(it);
        dropLater(std::move(device));
        return;
    }
}

void Capture::dropLater(std::unique_ptr<CapturedDevice> device)
{
    // A device may go from inside its own read; it is deleted on a later turn.
    m_dropped.push_back(std::move(device));
    QMetaObject::invokeMethod(this, [this] { m_dropped.clear(); }, Qt::QueuedConnection);
}

std::vector<QString> Capture::capturedDevices() const
{
    std::vector<QString> nodes;
    for (const auto& [node, device] : m_devices)
        if (device->isGrabbed())
            nodes.push_back(node);
    return nodes;
}

// --- Taps -----------------------------------------------------------------------------------

void Capture::addTap(EventTap* tap)
{
    m_taps.push_back(tap);
}

void Capture::removeTap(EventTap* tap)
{
    std::erase(m_taps, tap);
    tapsChanged();
}

void Capture::tapsChanged()
{
    const bool anyEnabled = std::any_of(m_taps.begin(), m_taps.end(), [](EventTap* tap) { return tap->isEnabled(); });
    if (anyEnabled && !m_capturing)
        startCapture();
    else if (!anyEnabled && m_capturing)
        stopCapture();
}

void Capture::startCapture()
{
    m_capturing = true;
    m_posting.prepare();
    for (const QString& node : m_monitor.nodes(NodeKind::pointing))
        deviceAvailable(node);
}

void Capture::stopCapture()
{
    m_capturing = false;
    // Every button and key we hold goes up before the desktop has its devices back.
    for (auto& [node, device] : m_devices)
        device->release();
    m_posting.releaseAll();
}

std::optional<InputEvent> Capture::runTaps(EventType type, const InputEvent& event)
{
    // The newest tap sits at the head. A tap removed by a callback is skipped from then on.
    // The copy borrows a kept buffer, as taps run on every event; a nested run makes its own.
    std::vector<EventTap*> taps = std::move(m_tapsInTurn);
    taps.assign(m_taps.begin(), m_taps.end());
    std::optional<InputEvent> current = event;
    for (auto it = taps.rbegin(); it != taps.rend() && current; ++it) {
        EventTap* tap = *it;
        if (std::find(m_taps.begin(), m_taps.end(), tap) == m_taps.end() || !tap->isEnabled())
            continue;
        if ((tap->eventMask() & eventMaskBit(type)) == 0)
            continue;
        current = tap->deliver(type, *current);
    }
    m_tapsInTurn = std::move(taps);
    return current;
}

// --- Frames ---------------------------------------------------------------------------------

bool Capture::addToFrame(qint64 dx, qint64 dy)
{
    if (!m_frameOutput)
        return false;
    PointerFrames::writeMotion(dx, dy, *m_frameOutput);
    return true;
}

ScrollFactors Capture::scrollFactors() const
{
    // One notch up, and one to the right, which goes left in the taps' convention.
    std::pair<qint64, qint64> up{1, 0};
    std::pair<qint64, qint64> right{0, -1};
    for (auto it = m_taps.rbegin(); it != m_taps.rend(); ++it) {
        const EventTap* tap = *it;
        if (!tap->isEnabled() || (tap->eventMask() & eventMaskBit(EventType::scrollWheel)) == 0 || !tap->scrollRewrite())
            continue;
        up = tap->scrollRewrite()(up.first, up.second);
        right = tap->scrollRewrite()(right.first, right.second);
    }
    return {static_cast<double>(up.first), -static_cast<double>(right.second)};
}

void Capture::handleFrame(CapturedDevice& device, const std::vector<RawEvent>& frame)
{
    // What the taps and the mapper log goes out once the frame has.
    const Logger::Deferral logAfterTheFrame;
    m_lastInput.note();
    m_frameEvents.clear();
    m_frameRest.clear();
    m_frameCompanions.clear();
    m_frameOut.clear();
    device.frames().read(frame.data(), frame.data() + frame.size(), m_lastLocation, 0, m_frameEvents, m_frameRest,
                         m_frameCompanions);
    // Motion needs neither the modifiers nor the place: whether it goes over one of the program's
    // own windows is known from their enter and leave events. Buttons and scroll take the
    // modifiers, known as they change; only an extra button's press or release takes the place.
    bool needsPlace = false;
    bool onlyMotion = true;
    for (const FrameEvent& frameEvent : m_frameEvents) {
        const EventType type = frameEvent.event.type();
        onlyMotion = onlyMotion && isPointerMotion(frameEvent.event.type());
        needsPlace = needsPlace || type == EventType::otherMouseDown || type == EventType::otherMouseUp;
        if (isPointerMotion(frameEvent.event.type()))
            m_whereabouts.sawMotion();
    }
    if (needsPlace)
        m_lastLocation = m_whereabouts.placeForPress();
    if (!onlyMotion) {
        const quint64 flags = m_modifiers.flags() | m_posting.heldModifierFlags();
        for (FrameEvent& frameEvent : m_frameEvents) {
            frameEvent.event.setLocation(m_lastLocation);
            frameEvent.event.setFlags(flags);
        }
    }
    if (m_frameEvents.empty()) {
        // Nothing the taps see (an absolute axis, a key): it goes as it came.
        device.output().writeFrame(frame);
        return;
    }
    m_frameOutput = &m_frameOut;
    for (const FrameEvent& frameEvent : m_frameEvents) {
        const EventType type = frameEvent.event.type();
        const std::optional<InputEvent> passed = runTaps(type, frameEvent.event);
        device.frames().write(frameEvent, passed, type == EventType::scrollWheel ? scrollFactors() : ScrollFactors{},
                              m_frameOut);
    }
    m_frameOutput = nullptr;
    // What changes state at the desktop goes whatever the taps did with the rest of the frame;
    // what only describes the frame goes with something.
    m_frameOut.insert(m_frameOut.end(), m_frameRest.begin(), m_frameRest.end());
    if (!m_frameOut.empty())
        m_frameOut.insert(m_frameOut.end(), m_frameCompanions.begin(), m_frameCompanions.end());
    if (m_capturing && !m_frameOut.empty())
        device.output().writeFrame(m_frameOut);
}

} // namespace Platform::Input
