#pragma once

#include <QVariant>

#include <optional>

namespace Platform {

// What the desktop says about holding back notification banners. Two sources, each read afresh
// at each call: GNOME's `show-banners` setting (org.gnome.desktop.notifications), and the
// notification server's `Inhibited` property (org.freedesktop.Notifications over the session
// bus). Neither call blocks for long: the setting is a local read, the property a call with a
// short timeout that starts no server.
class DoNotDisturb {
public:
    // None where the settings schema is not installed (or lacks a Boolean key).
    std::optional<bool> bannersShown() const;
    // The property's value as sent; none without a session bus, without a server, or when it
    // does not answer in time.
    std::optional<QVariant> notificationsInhibited() const;
};

} // namespace Platform
