#include "Platform/Linux/Input/InputSession.h"

#include "Platform/CapsLockState.h"
#include "Platform/EventTap.h"
#include "Platform/KeyCodes.h"
#include "Platform/KeyEventMonitors.h"
#include "Platform/Screens.h"
#include "Utilities/Logger.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QThread>
#include <QWindow>

#include <libevdev/libevdev.h>
#include <libudev.h>
#include <linux/input-event-codes.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace Platform::Input {
namespace {

InputSession* g_session = nullptr;

constexpr const char* uinputNode = "/dev/uinput";

// Idle time needs no precision. The coarse clock is read without a system call whatever the
// clock source, where the precise one can cost one on every frame.
std::chrono::steady_clock::rep nowTicks()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::seconds(now.tv_sec)
                                                                         + std::chrono::nanoseconds(now.tv_nsec))
        .count();
}

// The media keys of the program's system-defined events (subtype 8): the key type sits in the
// upper half of data1, the phase (0xA down, 0xB up) in its second byte.
std::optional<quint16> mediaKeyCode(qint64 keyType)
{
    switch (keyType) {
    case 0: return KEY_VOLUMEUP;
    case 1: return KEY_VOLUMEDOWN;
    case 7: return KEY_MUTE;
    case 16: return KEY_PLAYPAUSE;
    case 17: return KEY_NEXTSONG;
    case 18: return KEY_PREVIOUSSONG;
    default: return std::nullopt;
    }
}

bool isMotion(const InputEvent& event)
{
    switch (event.type()) {
    case EventType::mouseMoved:
    case EventType::leftMouseDragged:
    case EventType::rightMouseDragged:
    case EventType::otherMouseDragged: return true;
    default: return false;
    }
}

std::optional<quint16> postedButtonCode(const InputEvent& event)
{
    switch (event.type()) {
    case EventType::leftMouseDown:
    case EventType::leftMouseUp: return BTN_LEFT;
    case EventType::rightMouseDown:
    case EventType::rightMouseUp: return BTN_RIGHT;
    default: return buttonCode(event.integerValueField(EventField::mouseEventButtonNumber));
    }
}

// udev's database is there only where its daemon runs; without one (a bare system, a test
// machine) the kernel's own announcements are all there is.
bool udevDaemonRuns()
{
    return access("/run/udev/control", F_OK) == 0;
}

std::vector<QString> inputEventNodes(udev* context)
{
    std::vector<QString> nodes;
    udev_enumerate* enumerate = udev_enumerate_new(context);
    if (!enumerate)
        return nodes;
    udev_enumerate_add_match_subsystem(enumerate, "input");
    udev_enumerate_add_match_sysname(enumerate, "event*");
    udev_enumerate_scan_devices(enumerate);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
    {
        udev_device* device = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
        if (!device)
            continue;
        if (const char* node = udev_device_get_devnode(device))
            nodes.push_back(QString::fromLocal8Bit(node));
        udev_device_unref(device);
    }
    udev_enumerate_unref(enumerate);
    return nodes;
}

enum class NodeKind { pointing, keyboard, other, denied, unreadable };

NodeKind kindOf(const QString& devnode)
{
    const int fd = ::open(devnode.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? NodeKind::denied : NodeKind::unreadable;
    libevdev* device = nullptr;
    NodeKind kind = NodeKind::other;
    if (libevdev_new_from_fd(fd, &device) == 0) {
        if (isPointingDevice(device))
            kind = NodeKind::pointing;
        else if (libevdev_has_event_code(device, EV_KEY, KEY_A) && libevdev_has_event_code(device, EV_KEY, KEY_LEFTSHIFT))
            kind = NodeKind::keyboard;
        libevdev_free(device);
    }
    ::close(fd);
    return kind;
}

bool holdsModifier(const VirtualDevice& device, quint64 flag)
{
    for (quint16 code : {KEY_LEFTSHIFT, KEY_RIGHTSHIFT, KEY_LEFTCTRL, KEY_RIGHTCTRL, KEY_LEFTMETA, KEY_RIGHTMETA,
                         KEY_LEFTALT, KEY_RIGHTALT})
        if (modifierFlagOfKey(code) == flag && device.holds(code))
            return true;
    return false;
}

// Whether one of the program's windows is on screen, from what the process itself knows.
bool anyWindowShown()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [](const QWindow* window) { return window->isVisible(); });
}

bool desktopReportsModifiers()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

InputSession* InputSession::current()
{
    // Made on the application's thread only; a worker that comes first finds none.
    QCoreApplication* application = QCoreApplication::instance();
    if (!g_session && application && QThread::currentThread() == application->thread())
        g_session = new InputSession(application);
    return g_session;
}

InputSession::InputSession(QObject* parent)
    : QObject(parent)
    , m_lastInput(nowTicks())
{
    m_udev = udev_new();
    startMonitoring();
    scanDevices();
}

InputSession::~InputSession()
{
    stopCapture();
    m_devices.clear();
    m_dropped.clear();
    m_keyboards.reset();
    m_monitorNotifier.reset();
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
    {
        const std::lock_guard lock(m_keyboardMutex);
        m_keyboard.reset();
    }
    if (g_session == this)
        g_session = nullptr;
}

bool InputSession::checkTrust(QString* why)
{
    udev* context = udev_new();
    const std::vector<QString> nodes = context ? inputEventNodes(context) : std::vector<QString>();
    if (context)
        udev_unref(context);
    return checkTrust(QString::fromLatin1(uinputNode), nodes, why);
}

bool InputSession::checkTrust(const QString& uinput, const std::vector<QString>& eventNodes, QString* why)
{
    const QString command = QStringLiteral(QUILLMARSH_INPUT_RULE_COMMAND);
    const QString install = QStringLiteral("Instala la regla udev que da acceso al usuario del puesto: ") + command;
    const auto fail = [why](const QString& text) {
        if (why)
            *why = QStringLiteral("Sin acceso a la entrada real, no se reasigna nada: ") + text;
        return false;
    };
    const int fd = ::open(uinput.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        const QString detail = QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
        if (error == ENOENT || error == ENODEV || error == ENXIO)
            return fail(QStringLiteral("no existe ") + uinput + detail
                        + QStringLiteral(": el módulo uinput no está cargado. Instala la regla udev, que lo carga ahora "
                                         "y en cada arranque y da acceso al usuario del puesto: ")
                        + command);
        return fail(QStringLiteral("no se puede escribir en ") + uinput + detail + QStringLiteral(". ") + install);
    }
    ::close(fd);
    bool denied = false;
    for (const QString& node : eventNodes) {
        switch (kindOf(node)) {
        case NodeKind::pointing: return true;
        case NodeKind::denied: denied = true; break;
        default: break;
        }
    }
    if (denied)
        return fail(QStringLiteral("ningún ratón o trackball se puede leer en /dev/input (permiso denegado). ") + install);
    return fail(QStringLiteral("no hay ningún ratón o trackball conectado. Conecta uno: Quillmarsh lo nota en unos segundos."));
}

// --- Devices --------------------------------------------------------------------------------

void InputSession::startMonitoring()
{
    if (!m_udev)
        return;
    m_monitor = udev_monitor_new_from_netlink(m_udev, udevDaemonRuns() ? "udev" : "kernel");
    if (!m_monitor)
        return;
    udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "input", nullptr);
    if (udev_monitor_enable_receiving(m_monitor) < 0) {
        udev_monitor_unref(m_monitor);
        m_monitor = nullptr;
        return;
    }
    m_monitorNotifier = std::make_unique<QSocketNotifier>(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read);
    connect(m_monitorNotifier.get(), &QSocketNotifier::activated, this, &InputSession::monitorReadable);
}

void InputSession::scanDevices()
{
    if (!desktopReportsModifiers())
        m_keyboards = std::make_unique<KeyboardWatch>();
    if (!m_udev)
        return;
    for (const QString& node : inputEventNodes(m_udev))
        deviceAppeared(node);
}

void InputSession::monitorReadable()
{
    while (udev_device* device = udev_monitor_receive_device(m_monitor)) {
        const char* action = udev_device_get_action(device);
        const char* node = udev_device_get_devnode(device);
        const char* sysname = udev_device_get_sysname(device);
        if (action && node && sysname && std::strncmp(sysname, "event", 5) == 0) {
            const QString devnode = QString::fromLocal8Bit(node);
            if (std::strcmp(action, "add") == 0)
                deviceAppeared(devnode);
            else if (std::strcmp(action, "remove") == 0)
                deviceGone(devnode);
        }
        udev_device_unref(device);
    }
}

void InputSession::deviceAppeared(const QString& devnode)
{
    switch (kindOf(devnode)) {
    case NodeKind::pointing:
        if (std::find(m_pointingNodes.begin(), m_pointingNodes.end(), devnode) == m_pointingNodes.end())
            m_pointingNodes.push_back(devnode);
        if (!m_capturing)
            return;
        if (const auto known = m_devices.find(devnode); known != m_devices.end()) {
            known->second->grab();
            return;
        }
        {
            QString error;
            auto device = CapturedDevice::open(
                devnode, [this](CapturedDevice& d, const std::vector<RawEvent>& frame) { handleFrame(d, frame); },
                [this](CapturedDevice& d) { deviceLost(d); }, &error);
            if (device) {
                AppLogger.info(QStringLiteral("Dispositivo capturado: ") + device->name() + QStringLiteral(" (")
                               + devnode + QStringLiteral(")"));
                device->grab();
                m_devices[devnode] = std::move(device);
            } else {
                AppLogger.warning(QStringLiteral("No se pudo capturar ") + devnode + QStringLiteral(": ") + error);
            }
        }
        return;
    case NodeKind::keyboard:
        if (m_keyboards)
            m_keyboards->add(devnode);
        return;
    case NodeKind::other:
    case NodeKind::denied:
    case NodeKind::unreadable:
        return;
    }
}

void InputSession::deviceGone(const QString& devnode)
{
    std::erase(m_pointingNodes, devnode);
    if (m_keyboards)
        m_keyboards->remove(devnode);
    const auto it = m_devices.find(devnode);
    if (it == m_devices.end())
        return;
    AppLogger.info(QStringLiteral("Dispositivo desconectado: ") + it->second->name());
    std::unique_ptr<CapturedDevice> device = std::move(it->second);
    m_devices.erase(it);
    device->release();
    dropLater(std::move(device));
}

void InputSession::deviceLost(CapturedDevice& lost)
{
    // Its node may already name a new device: only this object goes.
    for (auto it = m_devices.begin(); it != m_devices.end(); ++it) {
        if (it->second.get() != &lost)
            continue;
        AppLogger.info(QStringLiteral("Dispositivo desconectado: ") + lost.name());
        std::unique_ptr<CapturedDevice> device = std::move(it->second);
        m_devices.erase(it);
        dropLater(std::move(device));
        return;
    }
}

void InputSession::dropLater(std::unique_ptr<CapturedDevice> device)
{
    // A device may go from inside its own read; it is deleted on a later turn.
    m_dropped.push_back(std::move(device));
    QMetaObject::invokeMethod(this, [this] { m_dropped.clear(); }, Qt::QueuedConnection);
}

std::vector<QString> InputSession::capturedDevices() const
{
    std::vector<QString> nodes;
    for (const auto& [node, device] : m_devices)
        if (device->isGrabbed())
            nodes.push_back(node);
    return nodes;
}

// --- Taps -----------------------------------------------------------------------------------

void InputSession::addTap(EventTap* tap)
{
    m_taps.push_back(tap);
}

void InputSession::removeTap(EventTap* tap)
{
    std::erase(m_taps, tap);
    tapsChanged();
}

void InputSession::tapsChanged()
{
    const bool anyEnabled = std::any_of(m_taps.begin(), m_taps.end(), [](EventTap* tap) { return tap->isEnabled(); });
    if (anyEnabled && !m_capturing)
        startCapture();
    else if (!anyEnabled && m_capturing)
        stopCapture();
}

void InputSession::startCapture()
{
    m_capturing = true;
    {
        // Made now, on the main thread, so the desktop knows it before the first keystroke.
        const std::lock_guard lock(m_keyboardMutex);
        keyboard();
    }
    const std::vector<QString> nodes = m_pointingNodes;
    for (const QString& node : nodes)
        deviceAppeared(node);
}

void InputSession::stopCapture()
{
    m_capturing = false;
    // Every button and key we hold goes up before the desktop has its devices back.
    for (auto& [node, device] : m_devices)
        device->release();
    const std::lock_guard lock(m_keyboardMutex);
    if (m_keyboard)
        m_keyboard->releaseAll();
    m_keyModifiers.clear();
}

std::optional<InputEvent> InputSession::runTaps(EventType type, const InputEvent& event)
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

void InputSession::handleFrame(CapturedDevice& device, const std::vector<RawEvent>& frame)
{
    noteInput();
    m_frameEvents.clear();
    m_frameRest.clear();
    m_frameOut.clear();
    device.frames().read(frame.data(), frame.data() + frame.size(), m_lastLocation, 0, m_frameEvents, m_frameRest);
    // Motion needs no modifiers, and its place only over one of the program's own windows:
    // asking the desktop for either is kept to the frames that need it.
    const bool onlyMotion =
        std::all_of(m_frameEvents.begin(), m_frameEvents.end(), [](const FrameEvent& e) { return isMotion(e.event); });
    if (!onlyMotion || anyWindowShown()) {
        m_lastLocation = pointerInEventCoordinates();
        for (FrameEvent& frameEvent : m_frameEvents)
            frameEvent.event.setLocation(m_lastLocation);
    }
    if (!onlyMotion) {
        const quint64 flags = modifierFlags(EventSourceState::combinedSession);
        for (FrameEvent& frameEvent : m_frameEvents)
            frameEvent.event.setFlags(flags);
    }
    if (m_frameEvents.empty()) {
        // Nothing the taps see (an absolute axis, a key): it goes as it came.
        device.output().writeFrame(frame);
        return;
    }
    m_frameDevice = &device;
    m_frameOutput = &m_frameOut;
    for (const FrameEvent& frameEvent : m_frameEvents) {
        const std::optional<InputEvent> passed = runTaps(frameEvent.event.type(), frameEvent.event);
        if (passed)
            device.frames().write(frameEvent, *passed, m_frameOut);
    }
    m_frameDevice = nullptr;
    m_frameOutput = nullptr;
    if (m_frameOut.empty())
        return;
    m_frameOut.insert(m_frameOut.end(), m_frameRest.begin(), m_frameRest.end());
    if (m_capturing)
        device.output().writeFrame(m_frameOut);
}

// --- Posting --------------------------------------------------------------------------------

VirtualDevice* InputSession::keyboard()
{
    if (!m_keyboard && !m_keyboardFailed) {
        QString error;
        m_keyboard = VirtualDevice::keyboard(&error);
        if (!m_keyboard) {
            m_keyboardFailed = true;
            AppLogger.error(QStringLiteral("No se pudo crear el teclado virtual: ") + error);
        }
    }
    return m_keyboard.get();
}

void InputSession::post(EventTapLocation, const InputEvent& event)
{
    // Every level of the stream is the same here: the desktop sees our virtual devices.
    switch (event.type()) {
    case EventType::keyDown: postKey(event, true); return;
    case EventType::keyUp: postKey(event, false); return;
    case EventType::leftMouseDown:
    case EventType::rightMouseDown:
    case EventType::otherMouseDown:
    case EventType::leftMouseUp:
    case EventType::rightMouseUp:
    case EventType::otherMouseUp: {
        const auto code = postedButtonCode(event);
        if (!code)
            return;
        const bool down = event.type() == EventType::leftMouseDown || event.type() == EventType::rightMouseDown
            || event.type() == EventType::otherMouseDown;
        const std::lock_guard lock(m_keyboardMutex);
        if (VirtualDevice* device = keyboard())
            device->writeFrame({{EV_KEY, *code, down ? 1 : 0}});
        return;
    }
    case EventType::systemDefined: {
        if (event.subtype() != 8)
            return;
        const auto code = mediaKeyCode(event.data1() >> 16);
        const qint64 phase = (event.data1() >> 8) & 0xFF;
        if (!code || (phase != 0xA && phase != 0xB))
            return;
        const std::lock_guard lock(m_keyboardMutex);
        if (VirtualDevice* device = keyboard())
            device->writeFrame({{EV_KEY, *code, phase == 0xA ? 1 : 0}});
        return;
    }
    case EventType::mouseMoved:
    case EventType::leftMouseDragged:
    case EventType::rightMouseDragged:
    case EventType::otherMouseDragged: postMotion(event); return;
    default: return;
    }
}

void InputSession::postKey(const InputEvent& event, bool down)
{
    const auto code = KeyCodes::toEvdev(static_cast<quint16>(event.integerValueField(EventField::keyboardEventKeycode)));
    if (!code)
        return;
    const std::lock_guard lock(m_keyboardMutex);
    VirtualDevice* device = keyboard();
    if (!device)
        return;
    if (modifierFlagOfKey(*code) != 0) {
        device->writeFrame({{EV_KEY, *code, down ? 1 : 0}});
        return;
    }
    // A key carries its modifiers in its flags: those not held already go down with it and
    // come up with it.
    std::vector<RawEvent> frame;
    if (down) {
        std::vector<quint16>& taken = m_keyModifiers[*code];
        for (quint64 flag : {EventFlags::command, EventFlags::control, EventFlags::option, EventFlags::shift}) {
            if ((event.flags() & flag) == 0 || holdsModifier(*device, flag))
                continue;
            frame.push_back({EV_KEY, keyOfModifierFlag(flag), 1});
            taken.push_back(keyOfModifierFlag(flag));
        }
        if (!frame.empty()) {
            device->writeFrame(frame);
            frame.clear();
        }
        device->writeFrame({{EV_KEY, *code, 1}});
        return;
    }
    device->writeFrame({{EV_KEY, *code, 0}});
    const auto taken = m_keyModifiers.find(*code);
    if (taken == m_keyModifiers.end())
        return;
    for (auto it = taken->second.rbegin(); it != taken->second.rend(); ++it)
        frame.push_back({EV_KEY, *it, 0});
    m_keyModifiers.erase(taken);
    device->writeFrame(frame);
}

void InputSession::postMotion(const InputEvent& event)
{
    const qint64 marker = event.integerValueField(EventField::eventSourceUserData);
    const bool onMain = QThread::currentThread() == thread();
    if (marker != 0 && onMain && m_frameOutput) {
        // The program's scaled copy of the motion being handled: into the same frame, on the
        // device it came from.
        PointerFrames::writeMotion(event.integerValueField(EventField::mouseEventDeltaX),
                                   event.integerValueField(EventField::mouseEventDeltaY), *m_frameOutput);
        return;
    }
    const QPointF pointer = onMain && marker == 0 ? pointerInEventCoordinates() : event.location();
    const std::lock_guard lock(m_keyboardMutex);
    std::vector<RawEvent> frame;
    if (marker != 0) {
        PointerFrames::writeMotion(event.integerValueField(EventField::mouseEventDeltaX),
                                   event.integerValueField(EventField::mouseEventDeltaY), frame);
    } else {
        // A move to a place (the keep-awake nudge) becomes the step there; the move back
        // soon after is the same step reversed, whatever the desktop reports meanwhile.
        const auto now = std::chrono::steady_clock::now();
        const bool returning = m_lastNudgeTarget && now - m_lastNudgeTime < std::chrono::seconds(5);
        const QPointF from = returning ? *m_lastNudgeTarget : pointer;
        const QPointF step = event.location() - from;
        m_lastNudgeTarget = returning ? std::nullopt : std::optional<QPointF>(event.location());
        m_lastNudgeTime = now;
        PointerFrames::writeMotion(std::llround(step.x()), std::llround(step.y()), frame);
    }
    if (VirtualDevice* device = keyboard())
        device->writeFrame(frame);
}

// --- State ----------------------------------------------------------------------------------

quint64 InputSession::modifierFlags(EventSourceState state)
{
    quint64 flags = 0;
    if (QThread::currentThread() == thread() && m_frameOutput) {
        // Inside a frame the desktop was asked once, at its start: the taps and the mapper
        // they call need no second trip to the X server.
        flags = m_desktopFlags.load(std::memory_order_relaxed);
    } else if (QThread::currentThread() == thread()) {
        if (desktopReportsModifiers()) {
            flags = Platform::modifierFlags(QGuiApplication::queryKeyboardModifiers());
            if (CapsLockState().isOn())
                flags |= EventFlags::alphaShift;
        } else if (m_keyboards) {
            flags = m_keyboards->flags();
        }
        m_desktopFlags.store(flags, std::memory_order_relaxed);
    } else {
        flags = m_desktopFlags.load(std::memory_order_relaxed);
    }
    if (state == EventSourceState::hidSystem)
        return flags;
    const std::lock_guard lock(m_keyboardMutex);
    if (m_keyboard)
        for (quint64 flag : {EventFlags::command, EventFlags::control, EventFlags::option, EventFlags::shift})
            if (holdsModifier(*m_keyboard, flag))
                flags |= flag;
    return flags;
}

void InputSession::noteInput()
{
    m_lastInput.store(nowTicks(), std::memory_order_relaxed);
}

double InputSession::secondsSinceLastInput() const
{
    const auto elapsed = std::chrono::steady_clock::duration(nowTicks() - m_lastInput.load(std::memory_order_relaxed));
    return std::chrono::duration<double>(elapsed).count();
}

QPointF InputSession::pointerInEventCoordinates() const
{
    return Screens::toEventCoordinates(Screens::pointerLocation());
}

} // namespace Platform::Input
