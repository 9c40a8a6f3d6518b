#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <libudev.h>

#include <sys/stat.h>

#include <map>
#include <string>

// What udev's database says of an event node: its properties and tags, read afresh each time.
class UdevDevice {
public:
    explicit UdevDevice(const QString& node)
    {
        struct stat status {};
        if (::stat(node.toLocal8Bit().constData(), &status) == 0 && S_ISCHR(status.st_mode))
            m_device = udev_device_new_from_devnum(m_udev, 'c', status.st_rdev);
    }
    ~UdevDevice()
    {
        if (m_device)
            udev_device_unref(m_device);
        udev_unref(m_udev);
    }
    UdevDevice(const UdevDevice&) = delete;
    UdevDevice& operator=(const UdevDevice&) = delete;

    bool exists() const { return m_device != nullptr; }

    std::map<std::string, std::string> properties() const
    {
        std::map<std::string, std::string> all;
        udev_list_entry* entry = nullptr;
        udev_list_entry_foreach(entry, m_device ? udev_device_get_properties_list_entry(m_device) : nullptr)
        {
            const char* value = udev_list_entry_get_value(entry);
            all[udev_list_entry_get_name(entry)] = value ? value : "";
        }
        return all;
    }

    std::string property(const char* name) const
    {
        const char* value = m_device ? udev_device_get_property_value(m_device, name) : nullptr;
        return value ? value : "";
    }

    bool hasTag(const char* tag) const { return m_device && udev_device_has_tag(m_device, tag); }

    // udev has handled every event so far.
    static bool settle() { return QProcess::execute(QStringLiteral("udevadm"), {QStringLiteral("settle")}) == 0; }

    // Every input device goes through the rules again, as after a rule is installed.
    static bool retrigger()
    {
        return QProcess::execute(QStringLiteral("udevadm"), {QStringLiteral("control"), QStringLiteral("--reload")}) == 0
            && QProcess::execute(QStringLiteral("udevadm"), {QStringLiteral("trigger"), QStringLiteral("--settle"),
                                                             QStringLiteral("--subsystem-match=input")})
            == 0;
    }

private:
    udev* m_udev = udev_new();
    udev_device* m_device = nullptr;
};
