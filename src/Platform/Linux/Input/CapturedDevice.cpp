#include "Platform/Linux/Input/CapturedDevice.h"

#include "Utilities/Logger.h"
#include "Utilities/PrintableText.h"

#include <QSocketNotifier>

#include <libevdev/libevdev.h>
#include <linux/input-event-codes.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Platform::Input {

bool isPointingDevice(libevdev* device)
{
    if (VirtualDevice::isOurs(libevdev_get_phys(device)))
        return false;
    return libevdev_has_event_code(device, EV_REL, REL_X) && libevdev_has_event_code(device, EV_REL, REL_Y)
        && libevdev_has_event_code(device, EV_KEY, BTN_LEFT);
}

std::unique_ptr<CapturedDevice> CapturedDevice::open(const QString& devnode, FrameHandler onFrame, LostHandler onLost,
                                                     QString* error)
{
    std::unique_ptr<CapturedDevice> captured(new CapturedDevice);
    captured->m_devnode = devnode;
    captured->m_onFrame = std::move(onFrame);
    captured->m_onLost = std::move(onLost);
    // Open for writing too, to set the LEDs; a node granted for reading only is still read.
    const QByteArray node = devnode.toLocal8Bit();
    captured->m_fd = ::open(node.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (captured->m_fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        captured->m_fd = ::open(node.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (captured->m_fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return nullptr;
    }
    const int rc = libevdev_new_from_fd(captured->m_fd, &captured->m_device);
    if (rc < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(-rc));
        return nullptr;
    }
    captured->m_name = QString::fromUtf8(libevdev_get_name(captured->m_device));
    captured->m_output = VirtualDevice::cloneOf(captured->m_device, devnode, error);
    if (!captured->m_output)
        return nullptr;
    captured->m_notifier = std::make_unique<QSocketNotifier>(captured->m_fd, QSocketNotifier::Read);
    CapturedDevice* self = captured.get();
    QObject::connect(captured->m_notifier.get(), &QSocketNotifier::activated, [self] { self->readAvailable(); });
    if (libevdev_has_event_type(captured->m_device, EV_LED)) {
        captured->m_ledNotifier =
            std::make_unique<QSocketNotifier>(captured->m_output->handle(), QSocketNotifier::Read);
        QObject::connect(captured->m_ledNotifier.get(), &QSocketNotifier::activated, [self] { self->forwardLeds(); });
    }
    return captured;
}

CapturedDevice::~CapturedDevice()
{
    m_notifier.reset();
    m_ledNotifier.reset();
    if (m_device) {
        release();
        libevdev_free(m_device);
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

void CapturedDevice::grab()
{
    m_wantsGrab = true;
    tryGrab();
}

void CapturedDevice::release()
{
    m_wantsGrab = false;
    // Let go of every button on the clone first, so nothing is held when the desktop takes
    // the device back.
    if (m_output)
        m_output->releaseAll();
    if (m_grabbed && !m_lost)
        libevdev_grab(m_device, LIBEVDEV_UNGRAB);
    m_grabbed = false;
}

bool CapturedDevice::anyButtonHeld() const
{
    for (qint64 n = 0; n < 8; ++n)
        if (libevdev_get_event_value(m_device, EV_KEY, *buttonCode(n)) != 0)
            return true;
    return false;
}

void CapturedDevice::tryGrab()
{
    if (m_grabbed || !m_wantsGrab || m_lost || anyButtonHeld())
        return;
    if (libevdev_grab(m_device, LIBEVDEV_GRAB) == 0) {
        m_grabbed = true;
        m_frame.clear();
    } else {
        AppLogger.warning(QStringLiteral("No se pudo capturar el dispositivo ") + printableText(m_name) + QStringLiteral(" (")
                          + m_devnode + QStringLiteral(")"));
    }
}

void CapturedDevice::forwardLeds()
{
    m_leds.clear();
    m_output->readLeds(m_leds);
    if (m_lost)
        return;
    for (const RawEvent& led : m_leds) {
        const int rc = libevdev_kernel_set_led_value(m_device, led.code, led.value ? LIBEVDEV_LED_ON : LIBEVDEV_LED_OFF);
        if (rc < 0 && !m_ledsRefused) {
            m_ledsRefused = true;
            AppLogger.warning(QStringLiteral("No se pueden encender los LED de ") + printableText(m_name) + QStringLiteral(" (")
                              + m_devnode + QStringLiteral("): ") + QString::fromLocal8Bit(std::strerror(-rc)));
        }
    }
}

void CapturedDevice::readAvailable()
{
    input_event event;
    unsigned flags = LIBEVDEV_READ_FLAG_NORMAL;
    for (;;) {
        const int rc = libevdev_next_event(m_device, flags, &event);
        if (rc == -EAGAIN) {
            if (flags == LIBEVDEV_READ_FLAG_SYNC) {
                flags = LIBEVDEV_READ_FLAG_NORMAL;
                continue;
            }
            return;
        }
        if (rc < 0) {
            // ENODEV: unplugged. The owner drops the device; nothing is read from it again.
            m_lost = true;
            m_grabbed = false;
            m_notifier->setEnabled(false);
            m_onLost(*this);
            return;
        }
        if (rc == LIBEVDEV_READ_STATUS_SYNC) {
            // Events were dropped: libevdev hands out the difference, which is applied like
            // any other events, frame by frame.
            flags = LIBEVDEV_READ_FLAG_SYNC;
        }
        if (event.type == EV_SYN && event.code == SYN_REPORT) {
            // A frame that only echoed the LEDs we set has nothing to say.
            const bool echoOnly = m_ledEcho && m_frame.empty();
            m_ledEcho = false;
            if (echoOnly)
                continue;
            if (m_grabbed) {
                // The owner may stop capturing from inside; it deletes devices only later.
                m_onFrame(*this, m_frame);
            } else {
                // Ungrabbed, the desktop has seen the frame itself; only its buttons count.
                // The frame is released whole before a grab, so no half of it is ours.
                m_frames.read(m_frame.data(), m_frame.data() + m_frame.size(), {}, 0, m_scratchEvents, m_scratchRest,
                              m_scratchCompanions);
                m_scratchEvents.clear();
                m_scratchRest.clear();
                m_scratchCompanions.clear();
                tryGrab();
            }
            m_frame.clear();
            if (m_lost || !m_notifier->isEnabled())
                return;
            continue;
        }
        if (event.type == EV_SYN)
            continue;
        if (event.type == EV_LED) {
            // Only we set a grabbed device's LEDs, from its clone: passed back, the clone's
            // readers would hear of a change twice, and an LED set on and off quickly would
            // bounce between the two for ever.
            m_ledEcho = true;
            continue;
        }
        m_frame.push_back({event.type, event.code, event.value});
    }
}

} // namespace Platform::Input
