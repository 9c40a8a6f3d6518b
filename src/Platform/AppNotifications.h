#pragma once

#include <QObject>

namespace Platform {

// The in-process notifications, one signal each. The default centre is shared by the whole
// process, so a poster and its listeners need not know each other: the launcher posts
// `openSmartButtonSettings` and every shown settings view answers it. Main thread.
class AppNotifications : public QObject {
    Q_OBJECT
public:
    static AppNotifications& defaultCenter();

    // Emits `openSmartButtonSettings` to every current listener, at once.
    void postOpenSmartButtonSettings();

Q_SIGNALS:
    void openSmartButtonSettings();

private:
    AppNotifications() = default;
};

} // namespace Platform
