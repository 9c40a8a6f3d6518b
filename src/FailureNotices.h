#pragma once

#include "Core/Background/BackgroundNotification.h"

#include <QObject>
#include <QString>

#include <set>

class EventMonitor;
class Settings;
class UserDefaults;

namespace Platform {
class NotificationCenter;
}

// Tells the user, by a desktop notification, of the failures the services absorb and that
// would otherwise show only in the log: a settings file set aside at the start (the profiles
// in it seem gone), writes of the settings that fail (changes last only until the program
// quits), and a Start of the event tap without input access. Each cause is announced once per
// run, in the language the notifiers speak; the services themselves go on as before.
class FailureNotices : public QObject {
    Q_OBJECT
public:
    // Announces at once what the store found at its start.
    FailureNotices(UserDefaults& defaults, EventMonitor& monitor, Settings& settings, Platform::NotificationCenter& center,
                   BackgroundNotification::BundleInfo bundle, QObject* parent = nullptr);

private:
    void announceUnusableFile();
    void announceFailingWrites();
    void announceStartRefused();
    // Posts once for `cause`, however often it comes back.
    void announce(const QString& cause, const QString& english, const QString& spanish);

    UserDefaults& m_defaults;
    Settings& m_settings;
    Platform::NotificationCenter& m_center;
    BackgroundNotification::BundleInfo m_bundle;
    std::set<QString> m_announced;
};
