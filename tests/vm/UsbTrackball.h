#pragma once

#include "vm/InputNodes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

// A USB trackball plugged into the machine's dummy host controller through the configfs HID
// gadget: the kernel's USB and HID drivers make its event node, and udev's usb_id and hwdb see
// it as hardware. Its vendor and model are ones the hwdb gives a resolution (MOUSE_DPI) and a
// wheel's click angle and count. The hwdb knows trackballs only by their makers' product
// names; this one is made a trackball by a local rule (65-local-trackball.rules), and its own
// name says nothing of it, so neither udev nor libinput can tell it is one from its name.
// Needs the machine's USB modules and configfs (run-in-vm.sh --usb).
class UsbTrackball {
public:
    static constexpr const char* name = "Test USB Ball Mouse";

    UsbTrackball()
    {
        const QString udc = firstUdc();
        if (udc.isEmpty()) {
            ADD_FAILURE() << "no USB device controller: the machine needs its USB modules";
            return;
        }
        QDir gadgets(QStringLiteral("/sys/kernel/config/usb_gadget"));
        if (!gadgets.mkdir(QStringLiteral("trackball"))) {
            ADD_FAILURE() << "configfs refused the gadget";
            return;
        }
        m_gadget = gadgets.filePath(QStringLiteral("trackball"));
        write(QStringLiteral("idVendor"), "0x3057");
        write(QStringLiteral("idProduct"), "0x0001");
        write(QStringLiteral("bcdUSB"), "0x0200");
        write(QStringLiteral("bcdDevice"), "0x0100");
        makeFolder(QStringLiteral("strings/0x409"));
        write(QStringLiteral("strings/0x409/manufacturer"), "Test");
        write(QStringLiteral("strings/0x409/product"), "USB Ball Mouse");
        write(QStringLiteral("strings/0x409/serialnumber"), "0001");
        makeFolder(QStringLiteral("configs/c.1"));
        makeFolder(QStringLiteral("functions/hid.usb0"));
        write(QStringLiteral("functions/hid.usb0/subclass"), "1");
        write(QStringLiteral("functions/hid.usb0/protocol"), "2");
        write(QStringLiteral("functions/hid.usb0/report_length"), "4");
        write(QStringLiteral("functions/hid.usb0/report_desc"), reportDescriptor());
        QFile::link(m_gadget + QStringLiteral("/functions/hid.usb0"), m_gadget + QStringLiteral("/configs/c.1/hid.usb0"));
        write(QStringLiteral("UDC"), udc.toLatin1());

        const auto node = waitForNode(QString::fromLatin1(name), false, 20000);
        if (!node) {
            ADD_FAILURE() << "the USB trackball's event node did not appear";
            return;
        }
        m_devnode = *node;
        m_hidg = ::open("/dev/hidg0", O_RDWR | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(m_hidg, 0) << "no /dev/hidg0";
    }

    ~UsbTrackball()
    {
        if (m_hidg >= 0)
            ::close(m_hidg);
        if (m_gadget.isEmpty())
            return;
        write(QStringLiteral("UDC"), "\n");
        QFile::remove(m_gadget + QStringLiteral("/configs/c.1/hid.usb0"));
        for (const char* folder : {"configs/c.1", "functions/hid.usb0", "strings/0x409", ""})
            QDir().rmdir(m_gadget + QLatin1Char('/') + QLatin1String(folder));
    }
    UsbTrackball(const UsbTrackball&) = delete;
    UsbTrackball& operator=(const UsbTrackball&) = delete;

    bool exists() const { return m_hidg >= 0 && !m_devnode.isEmpty(); }
    // The event node the kernel made for it.
    QString devnode() const { return m_devnode; }

    // One report, as the trackball sends it when it moves or a button or the wheel changes:
    // buttons 1 to 5 in the low bits. False when the host did not take it within a second.
    bool report(quint8 buttons, qint8 dx, qint8 dy, qint8 wheel = 0)
    {
        pollfd ready{m_hidg, POLLOUT, 0};
        if (::poll(&ready, 1, 1000) != 1)
            return false;
        const char bytes[4] = {char(buttons), char(dx), char(dy), char(wheel)};
        return ::write(m_hidg, bytes, sizeof bytes) == sizeof bytes;
    }

private:
    // The usual report descriptor of a five-button trackball with a wheel: a mouse
    // application collection, five buttons padded to a byte, then X, Y and the wheel, relative,
    // a byte each.
    static QByteArray reportDescriptor()
    {
        static const unsigned char descriptor[] = {
            0x05, 0x01, // Usage Page (Generic Desktop)
            0x09, 0x02, // Usage (Mouse)
            0xa1, 0x01, // Collection (Application)
            0x09, 0x01, //   Usage (Pointer)
            0xa1, 0x00, //   Collection (Physical)
            0x05, 0x09, //     Usage Page (Button)
            0x19, 0x01, //     Usage Minimum (1)
            0x29, 0x05, //     Usage Maximum (5)
            0x15, 0x00, //     Logical Minimum (0)
            0x25, 0x01, //     Logical Maximum (1)
            0x95, 0x05, //     Report Count (5)
            0x75, 0x01, //     Report Size (1)
            0x81, 0x02, //     Input (Data, Variable, Absolute)
            0x95, 0x01, //     Report Count (1)
            0x75, 0x03, //     Report Size (3)
            0x81, 0x01, //     Input (Constant)
            0x05, 0x01, //     Usage Page (Generic Desktop)
            0x09, 0x30, //     Usage (X)
            0x09, 0x31, //     Usage (Y)
            0x09, 0x38, //     Usage (Wheel)
            0x15, 0x81, //     Logical Minimum (-127)
            0x25, 0x7f, //     Logical Maximum (127)
            0x75, 0x08, //     Report Size (8)
            0x95, 0x03, //     Report Count (3)
            0x81, 0x06, //     Input (Data, Variable, Relative)
            0xc0,       //   End Collection
            0xc0,       // End Collection
        };
        return QByteArray(reinterpret_cast<const char*>(descriptor), sizeof descriptor);
    }

    static QString firstUdc()
    {
        const QStringList udcs = QDir(QStringLiteral("/sys/class/udc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return udcs.isEmpty() ? QString() : udcs.first();
    }

    void makeFolder(const QString& path) { EXPECT_TRUE(QDir(m_gadget).mkpath(path)) << path.toStdString(); }

    void write(const QString& attribute, const QByteArray& value)
    {
        QFile file(m_gadget + QLatin1Char('/') + attribute);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(value) == value.size()) << attribute.toStdString();
    }

    QString m_gadget;
    QString m_devnode;
    int m_hidg = -1;
};
