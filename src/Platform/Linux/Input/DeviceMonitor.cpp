#include "Platform/Linux/Input/DeviceMonitor.h"

#include "Platform/Linux/Input/CapturedDevice.h"

#include <QFileSystemWatcher>
#include <QSocketNotifier>

#include <libevdev/libevdev.h>
#include <libudev.h>
#include <linux/input-event-codes.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Platform::Input {
namespace {

constexpr const char* inputFolder = "/dev/input";

// udev's database is there only where its daemon runs; without one (a bare system, a test
// machine) the kernel's own announcements are all there is.
bool udevDaemonRuns()
{
    return access("/run/udev/control", F_OK) == 0;
}

bool isEventNode(const char* sysname)
{
    return sysname && std::strncmp(sysname, "event", 5) == 0;
}

} // namespace

std::vector<QString> listEventNodes(udev* context)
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

NodeKind classifyNode(const QString& devnode)
{
    const int fd = ::open(devnode.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? NodeKind::denied : NodeKind::unreadable;
    libevdev* device = nullptr;
    NodeKind kind = NodeKind::other;
    if (libevdev_new_from_fd(fd, &device) == 0) {
        if (isPointingDevice(device))
            kind = NodeKind::pointing;
        else if (!VirtualDevice::isOurs(libevdev_get_phys(device)) && libevdev_has_event_code(device, EV_KEY, KEY_A)
                 && libevdev_has_event_code(device, EV_KEY, KEY_LEFTSHIFT))
            kind = NodeKind::keyboard;
        libevdev_free(device);
    }
    ::close(fd);
    return kind;
}

DeviceMonitor::DeviceMonitor() : m_udev(udev_new()) {}

DeviceMonitor::~DeviceMonitor()
{
    m_monitorNotifier.reset();
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

void DeviceMonitor::start()
{
    if (!m_udev)
        return;
    // Hot-plug first, so nothing that appears during the enumeration is missed.
    m_monitor = udev_monitor_new_from_netlink(m_udev, udevDaemonRuns() ? "udev" : "kernel");
    if (m_monitor) {
        udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "input", nullptr);
        if (udev_monitor_enable_receiving(m_monitor) < 0) {
            udev_monitor_unref(m_monitor);
            m_monitor = nullptr;
        } else {
            m_monitorNotifier = std::make_unique<QSocketNotifier>(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read);
            connect(m_monitorNotifier.get(), &QSocketNotifier::activated, this, &DeviceMonitor::monitorReadable);
        }
    }
    // A change of a node's owner, mode or access list shows as a change of the folder.
    m_permissions = std::make_unique<QFileSystemWatcher>();
    m_permissions->addPath(QString::fromLatin1(inputFolder));
    connect(m_permissions.get(), &QFileSystemWatcher::directoryChanged, this, &DeviceMonitor::permissionsMayHaveChanged);

    for (const QString& node : listEventNodes(m_udev))
        learn(node, true);
}

NodeKind DeviceMonitor::kindOf(const QString& devnode) const
{
    const auto it = m_nodes.find(devnode);
    return it == m_nodes.end() ? NodeKind::unreadable : it->second;
}

std::vector<QString> DeviceMonitor::nodes(NodeKind kind) const
{
    std::vector<QString> matching;
    for (const auto& [node, nodeKind] : m_nodes)
        if (nodeKind == kind)
            matching.push_back(node);
    return matching;
}

bool DeviceMonitor::any(NodeKind kind) const
{
    return std::any_of(m_nodes.begin(), m_nodes.end(), [kind](const auto& entry) { return entry.second == kind; });
}

void DeviceMonitor::monitorReadable()
{
    while (udev_device* device = udev_monitor_receive_device(m_monitor)) {
        const char* action = udev_device_get_action(device);
        const char* node = udev_device_get_devnode(device);
        if (action && node && isEventNode(udev_device_get_sysname(device))) {
            const QString devnode = QString::fromLocal8Bit(node);
            if (std::strcmp(action, "remove") == 0)
                forget(devnode);
            else if (std::strcmp(action, "add") == 0)
                learn(devnode, true);
            else if (std::strcmp(action, "change") == 0)
                learn(devnode, false);
        }
        udev_device_unref(device);
    }
}

void DeviceMonitor::learn(const QString& devnode, bool added)
{
    const NodeKind kind = classifyNode(devnode);
    const auto known = m_nodes.find(devnode);
    const bool changed = known == m_nodes.end() || known->second != kind;
    m_nodes[devnode] = kind;
    // A change of a node that is what it was says nothing new; an addition always does, as the
    // node may name a new device under an old name.
    if (changed || added)
        Q_EMIT nodeChanged(devnode, kind);
}

void DeviceMonitor::forget(const QString& devnode)
{
    if (m_nodes.erase(devnode))
        Q_EMIT nodeRemoved(devnode);
}

void DeviceMonitor::permissionsMayHaveChanged()
{
    // Only the nodes this user could not open are looked at again, and only those it may open
    // now are opened: the others, and every node already known, are left alone.
    for (const QString& node : nodes(NodeKind::denied))
        if (::access(node.toLocal8Bit().constData(), R_OK) == 0)
            learn(node, false);
}

} // namespace Platform::Input
