#pragma once

#include <QString>

#include <libinput.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <ostream>

// libinput over chosen event nodes (its path backend), as a desktop reads its pointing devices:
// what it offers to configure on each, and what it makes of their motion and wheel.
class DesktopPointer {
public:
    // What a desktop's settings can change on a device, and the defaults.
    struct Options {
        bool rotation = false;
        unsigned rotationDefault = 0;
        bool acceleration = false;
        quint32 accelerationProfiles = 0;
        int accelerationProfileDefault = 0;
        double speedDefault = 0;
        quint32 scrollMethods = 0;
        int scrollMethodDefault = 0;
        quint32 scrollButtonDefault = 0;
        bool leftHanded = false;
        bool middleEmulation = false;
        bool naturalScroll = false;
        quint32 clickMethods = 0;
        int tapFingers = 0;
        bool disableWhileTyping = false;
        quint32 sendEventsModes = 0;
        bool operator==(const Options&) const = default;

        friend void PrintTo(const Options& o, std::ostream* out)
        {
            *out << "rotation " << o.rotation << " (" << o.rotationDefault << "°), acceleration " << o.acceleration
                 << " (profiles " << o.accelerationProfiles << ", default " << o.accelerationProfileDefault
                 << ", speed " << o.speedDefault << "), scroll methods " << o.scrollMethods << " (default "
                 << o.scrollMethodDefault << ", button " << o.scrollButtonDefault << "), left-handed "
                 << o.leftHanded << ", middle emulation " << o.middleEmulation << ", natural scroll "
                 << o.naturalScroll << ", click methods " << o.clickMethods << ", tap fingers " << o.tapFingers
                 << ", disable while typing " << o.disableWhileTyping << ", send-events modes " << o.sendEventsModes;
        }
    };

    // What came of a device's events: accelerated and raw motion, and the wheel in degrees.
    struct Totals {
        double dx = 0;
        double dy = 0;
        double rawDx = 0;
        double rawDy = 0;
        double wheel = 0;
        int motions = 0;
    };

    DesktopPointer() : m_context(libinput_path_create_context(&interface, nullptr)) {}
    ~DesktopPointer()
    {
        for (const auto& [node, device] : m_devices)
            libinput_device_unref(device);
        libinput_unref(m_context);
    }
    DesktopPointer(const DesktopPointer&) = delete;
    DesktopPointer& operator=(const DesktopPointer&) = delete;

    // False when libinput would not take the node.
    bool add(const QString& node)
    {
        libinput_device* device = libinput_path_add_device(m_context, node.toLocal8Bit().constData());
        if (!device)
            return false;
        m_devices[node] = libinput_device_ref(device);
        dispatch();
        return true;
    }

    void remove(const QString& node)
    {
        const auto it = m_devices.find(node);
        if (it == m_devices.end())
            return;
        dispatch();
        libinput_path_remove_device(it->second);
        libinput_device_unref(it->second);
        m_devices.erase(it);
        dispatch();
    }

    Options options(const QString& node) const
    {
        libinput_device* d = m_devices.at(node);
        Options o;
        o.rotation = libinput_device_config_rotation_is_available(d);
        o.rotationDefault = libinput_device_config_rotation_get_default_angle(d);
        o.acceleration = libinput_device_config_accel_is_available(d);
        o.accelerationProfiles = libinput_device_config_accel_get_profiles(d);
        o.accelerationProfileDefault = libinput_device_config_accel_get_default_profile(d);
        o.speedDefault = libinput_device_config_accel_get_default_speed(d);
        o.scrollMethods = libinput_device_config_scroll_get_methods(d);
        o.scrollMethodDefault = libinput_device_config_scroll_get_default_method(d);
        o.scrollButtonDefault = libinput_device_config_scroll_get_default_button(d);
        o.leftHanded = libinput_device_config_left_handed_is_available(d);
        o.middleEmulation = libinput_device_config_middle_emulation_is_available(d);
        o.naturalScroll = libinput_device_config_scroll_has_natural_scroll(d);
        o.clickMethods = libinput_device_config_click_get_methods(d);
        o.tapFingers = libinput_device_config_tap_get_finger_count(d);
        o.disableWhileTyping = libinput_device_config_dwt_is_available(d);
        o.sendEventsModes = libinput_device_config_send_events_get_modes(d);
        return o;
    }

    // Reads what has come, adding it to each device's totals.
    void dispatch()
    {
        libinput_dispatch(m_context);
        while (libinput_event* event = libinput_get_event(m_context)) {
            const char* node = libinput_device_get_sysname(libinput_event_get_device(event));
            Totals& totals = m_totals[QStringLiteral("/dev/input/") + QString::fromLocal8Bit(node)];
            if (libinput_event_get_type(event) == LIBINPUT_EVENT_POINTER_MOTION) {
                libinput_event_pointer* motion = libinput_event_get_pointer_event(event);
                totals.dx += libinput_event_pointer_get_dx(motion);
                totals.dy += libinput_event_pointer_get_dy(motion);
                totals.rawDx += libinput_event_pointer_get_dx_unaccelerated(motion);
                totals.rawDy += libinput_event_pointer_get_dy_unaccelerated(motion);
                ++totals.motions;
            } else if (libinput_event_get_type(event) == LIBINPUT_EVENT_POINTER_SCROLL_WHEEL) {
                libinput_event_pointer* wheel = libinput_event_get_pointer_event(event);
                if (libinput_event_pointer_has_axis(wheel, LIBINPUT_POINTER_AXIS_SCROLL_VERTICAL))
                    totals.wheel += libinput_event_pointer_get_scroll_value(wheel, LIBINPUT_POINTER_AXIS_SCROLL_VERTICAL);
            }
            libinput_event_destroy(event);
        }
    }

    // The totals of a node since the last call.
    Totals take(const QString& node)
    {
        dispatch();
        Totals totals = m_totals[node];
        m_totals.erase(node);
        return totals;
    }

private:
    static int openRestricted(const char* path, int flags, void*)
    {
        const int fd = ::open(path, flags | O_CLOEXEC);
        return fd < 0 ? -errno : fd;
    }
    static void closeRestricted(int fd, void*) { ::close(fd); }
    static constexpr libinput_interface interface{openRestricted, closeRestricted};

    libinput* m_context;
    std::map<QString, libinput_device*> m_devices;
    std::map<QString, Totals> m_totals;
};
