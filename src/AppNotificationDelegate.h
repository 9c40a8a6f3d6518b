#pragma once

#include "Platform/Notifications.h"

#include <QObject>

// Lets every notification of the program show while the program is frontmost: as a banner,
// kept in the list, with its sound.
class AppNotificationDelegate : public QObject, public Platform::NotificationCenterDelegate {
    Q_OBJECT
public:
    explicit AppNotificationDelegate(QObject* parent = nullptr);

    static constexpr Platform::PresentationOptions presentationOptions =
        Platform::PresentationOption::banner | Platform::PresentationOption::list | Platform::PresentationOption::sound;

    // Answers on the main thread, on a later turn of the main queue.
    void willPresent(const Platform::NotificationRequest& request,
                     std::function<void(Platform::PresentationOptions)> completionHandler) override;
};
