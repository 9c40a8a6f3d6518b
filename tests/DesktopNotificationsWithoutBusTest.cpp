#include "Platform/Notifications.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/LogCapture.h"
#include "support/NotificationRequests.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// The desktop half of the notification centre where no session bus answers; this binary links
// it instead of the simulated one. A binary of its own: a process connects to its session bus once.

using Platform::NotificationCenter;

TEST(NotificationCenterDesktop, WithoutANotificationServiceEachNotificationIsLogged)
{
    // No session bus answers at this address, so nothing is shown and nothing is launched.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quillmarsh-test-bus");
    LogCapture log;
    NotificationCenter center;
    center.add(notificationRequest("1", "Quillmarsh v1.0", "Microphone muted"));
    EXPECT_TRUE(Platform::Notifications::Simulation::delivered(center).empty());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, SystemLogType::Info);
    EXPECT_TRUE(log.entries()[0].line.endsWith(QStringLiteral("Notificación: Quillmarsh v1.0 — Microphone muted")));

    std::optional<bool> granted;
    center.requestAuthorization(Platform::AuthorizationOption::alert | Platform::AuthorizationOption::sound,
                                [&](bool g) { granted = g; });
    QCoreApplication::processEvents();
    EXPECT_EQ(granted, false);
}
