#include "Platform/Notifications.h"

#include <QPointer>

namespace Platform {

// The same on every desktop: while the application is frontmost its delegate decides how the
// notification shows, and may answer later.
void NotificationCenter::add(const NotificationRequest& request)
{
    noteAdded(request);
    if (!m_delegate || !isApplicationFrontmost()) {
        present(request, std::nullopt);
        return;
    }
    QPointer<NotificationCenter> self(this);
    m_delegate->willPresent(request, [self, request](PresentationOptions options) {
        if (self)
            self->present(request, options);
    });
}

} // namespace Platform
