#pragma once

#include "vm/FakeTrackball.h"
#include "vm/InputNodes.h"

#include <QString>

#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <linux/input-event-codes.h>

// A keyboard the kernel believes is hardware: the session reads its modifier keys, as it does
// wherever the desktop does not tell them.
class FakeKeyboard {
public:
    FakeKeyboard()
    {
        libevdev* dev = libevdev_new();
        libevdev_set_name(dev, "Test keyboard");
        libevdev_set_id_bustype(dev, BUS_USB);
        libevdev_enable_event_type(dev, EV_KEY);
        for (unsigned code = KEY_ESC; code <= KEY_COMPOSE; ++code)
            libevdev_enable_event_code(dev, EV_KEY, code, nullptr);
        m_device = createUinput(dev, nullptr);
        libevdev_free(dev);
        pump(100);
    }
    ~FakeKeyboard()
    {
        if (m_device)
            destroyUinput(m_device);
    }
    FakeKeyboard(const FakeKeyboard&) = delete;
    FakeKeyboard& operator=(const FakeKeyboard&) = delete;

    bool exists() const { return m_device != nullptr; }
    QString devnode() const { return QString::fromLocal8Bit(libevdev_uinput_get_devnode(m_device)); }

    // The key goes down or up in a frame of its own, and the session has a moment to read it.
    void key(quint16 code, bool down)
    {
        libevdev_uinput_write_event(m_device, EV_KEY, code, down ? 1 : 0);
        libevdev_uinput_write_event(m_device, EV_SYN, SYN_REPORT, 0);
        pump(50);
    }

private:
    libevdev_uinput* m_device = nullptr;
};
