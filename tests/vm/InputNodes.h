#pragma once

#include "Platform/Linux/Input/VirtualDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QString>
#include <QThread>

#include <libevdev/libevdev.h>

#include <fcntl.h>
#include <unistd.h>

#include <optional>

// The event loop runs for `milliseconds`, as the program's would.
inline void pump(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

// The event node of a device by its name: one of the program's own virtual devices, or one
// that is not.
inline std::optional<QString> findNode(const QString& name, bool ours)
{
    for (const QString& entry : QDir(QStringLiteral("/dev/input")).entryList({QStringLiteral("event*")}, QDir::System)) {
        const QString node = QStringLiteral("/dev/input/") + entry;
        const int fd = ::open(node.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            continue;
        libevdev* dev = nullptr;
        bool match = false;
        if (libevdev_new_from_fd(fd, &dev) == 0) {
            match = Platform::Input::VirtualDevice::isOurs(libevdev_get_phys(dev)) == ours
                && name == QString::fromUtf8(libevdev_get_name(dev));
            libevdev_free(dev);
        }
        ::close(fd);
        if (match)
            return node;
    }
    return std::nullopt;
}

inline std::optional<QString> waitForNode(const QString& name, bool ours, int milliseconds = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        if (auto node = findNode(name, ours))
            return node;
        pump(20);
    }
    return std::nullopt;
}

// Some other reader holds the node's grab.
inline bool nodeIsGrabbed(const QString& node)
{
    const int fd = ::open(node.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    libevdev* dev = nullptr;
    libevdev_new_from_fd(fd, &dev);
    const bool grabbedElsewhere = libevdev_grab(dev, LIBEVDEV_GRAB) != 0;
    if (!grabbedElsewhere)
        libevdev_grab(dev, LIBEVDEV_UNGRAB);
    libevdev_free(dev);
    ::close(fd);
    return grabbedElsewhere;
}
