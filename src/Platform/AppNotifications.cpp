#include "Platform/AppNotifications.h"

namespace Platform {

AppNotifications& AppNotifications::defaultCenter()
{
    static AppNotifications center;
    return center;
}

void AppNotifications::postOpenSmartButtonSettings()
{
    Q_EMIT openSmartButtonSettings();
}

} // namespace Platform
