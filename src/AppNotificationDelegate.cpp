#include "AppNotificationDelegate.h"

#include "Platform/Dispatch.h"

AppNotificationDelegate::AppNotificationDelegate(QObject* parent)
    : QObject(parent)
{
}

void AppNotificationDelegate::willPresent(const Platform::NotificationRequest&,
                                          std::function<void(Platform::PresentationOptions)> completionHandler)
{
    Platform::Dispatch::mainAsync([completionHandler = std::move(completionHandler)] {
        if (completionHandler)
            completionHandler(presentationOptions);
    });
}
