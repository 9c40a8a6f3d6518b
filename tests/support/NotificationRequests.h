#pragma once

#include "Platform/Notifications.h"

#include <QString>

// An immediate, time-sensitive notification with the default sound, as the program posts them.
inline Platform::NotificationRequest notificationRequest(const QString& id, const QString& title, const QString& body)
{
    Platform::NotificationRequest r;
    r.identifier = id;
    r.content.title = title;
    r.content.body = body;
    r.content.defaultSound = true;
    r.content.interruptionLevel = Platform::InterruptionLevel::timeSensitive;
    return r;
}
