#pragma once

#include "Platform/LoginItem.h"

#include <QObject>

// Registers the application as a login item and publishes whether it is one. The system's
// registration is the only record: nothing of it is kept in the user defaults.
class LaunchAtLoginManager : public QObject {
    Q_OBJECT
public:
    // Reads the login item's status at once.
    explicit LaunchAtLoginManager(Platform::LoginItem& loginItem, QObject* parent = nullptr);

    // True when the status was enabled at the last reading; it does not follow changes made
    // outside the program until the next refresh or toggle.
    bool isEnabled() const { return m_isEnabled; }

    void refresh();
    // Unregisters when enabled, else registers; a failure is logged, never passed on, and the
    // status is read again in every case so a switch bound to isEnabled snaps back.
    void toggle();

Q_SIGNALS:
    void isEnabledChanged(bool isEnabled);

private:
    void setEnabled(bool enabled);

    Platform::LoginItem& m_loginItem;
    bool m_isEnabled = false;
};
