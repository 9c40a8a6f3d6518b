#include "Platform/Notifications.h"

#include "support/LogCapture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using Platform::AuthorizationStatus;
using Platform::NotificationCenter;
using Platform::NotificationRequest;
using Platform::PresentationOptions;

namespace {

NotificationRequest request(const QString& id, const QString& title, const QString& body)
{
    NotificationRequest r;
    r.identifier = id;
    r.content.title = title;
    r.content.body = body;
    r.content.defaultSound = true;
    r.content.interruptionLevel = Platform::InterruptionLevel::timeSensitive;
    return r;
}

// Keeps each question so a test decides when to answer.
class HeldDelegate : public Platform::NotificationCenterDelegate {
public:
    void willPresent(const NotificationRequest& r, std::function<void(PresentationOptions)> completion) override
    {
        asked.push_back(r.identifier);
        pending.push_back(std::move(completion));
    }
    std::vector<QString> asked;
    std::vector<std::function<void(PresentationOptions)>> pending;
};

constexpr PresentationOptions kBannerListSound =
    Platform::PresentationOption::banner | Platform::PresentationOption::list | Platform::PresentationOption::sound;

} // namespace

TEST(NotificationCenterRecording, KeepsEveryNotificationInOrder)
{
    NotificationCenter center(NotificationCenter::Backend::recording);
    const QDateTime before = QDateTime::currentDateTime();
    center.add(request("1", "Quillmarsh v1.0", "Caps On"));
    center.add(request("2", "Quillmarsh v1.0", "Caps Off"));
    ASSERT_EQ(center.delivered().size(), 2u);
    EXPECT_EQ(center.delivered()[0].request, request("1", "Quillmarsh v1.0", "Caps On"));
    EXPECT_EQ(center.delivered()[1].request.content.body, QStringLiteral("Caps Off"));
    EXPECT_GE(center.delivered()[0].time, before);
    EXPECT_EQ(center.delivered()[0].presentedWith, std::nullopt);
    center.clearDelivered();
    EXPECT_TRUE(center.delivered().empty());
}

TEST(NotificationCenterRecording, TheDelegateDecidesOnlyWhileTheApplicationIsFrontmost)
{
    EXPECT_EQ(kBannerListSound, 26u);
    NotificationCenter center(NotificationCenter::Backend::recording);
    HeldDelegate delegate;
    center.setDelegate(&delegate);

    center.add(request("background", "t", "b"));
    EXPECT_TRUE(delegate.asked.empty());

    center.setApplicationFrontmost(true);
    center.add(request("front", "t", "b"));
    ASSERT_EQ(delegate.asked, std::vector<QString>{"front"});
    EXPECT_EQ(center.delivered()[1].presentedWith, std::nullopt); // not answered yet
    delegate.pending[0](kBannerListSound);
    EXPECT_EQ(center.delivered()[1].presentedWith, kBannerListSound);
    EXPECT_EQ(center.delivered()[0].presentedWith, std::nullopt);
    center.setDelegate(nullptr);
}

TEST(NotificationCenterRecording, AuthorisationIsAnsweredLaterAndARefusalStands)
{
    NotificationCenter center(NotificationCenter::Backend::recording);
    std::optional<bool> granted;
    std::optional<AuthorizationStatus> status;
    center.getAuthorizationStatus([&](AuthorizationStatus s) { status = s; });
    center.requestAuthorization(Platform::AuthorizationOption::alert, [&](bool g) { granted = g; });
    EXPECT_EQ(granted, std::nullopt);
    EXPECT_EQ(status, std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_EQ(status, AuthorizationStatus::notDetermined);
    EXPECT_EQ(granted, true);
    EXPECT_EQ(center.authorizationRequestCount(), 1);

    center.setAuthorizationStatus(AuthorizationStatus::denied);
    center.requestAuthorization(Platform::AuthorizationOption::alert, [&](bool g) { granted = g; });
    QCoreApplication::processEvents();
    EXPECT_EQ(granted, false);
    center.getAuthorizationStatus([&](AuthorizationStatus s) { status = s; });
    QCoreApplication::processEvents();
    EXPECT_EQ(status, AuthorizationStatus::denied);
}

TEST(NotificationCenterDesktop, WithoutANotificationServiceEachNotificationIsLogged)
{
    // No session bus answers at this address, so nothing is shown and nothing is launched.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quillmarsh-test-bus");
    LogCapture log;
    NotificationCenter center(NotificationCenter::Backend::desktop);
    center.add(request("1", "Quillmarsh v1.0", "Microphone muted"));
    EXPECT_TRUE(center.delivered().empty());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, SystemLogType::Info);
    EXPECT_TRUE(log.entries()[0].line.endsWith(QStringLiteral("Notificación: Quillmarsh v1.0 — Microphone muted")));

    std::optional<bool> granted;
    center.requestAuthorization(Platform::AuthorizationOption::alert | Platform::AuthorizationOption::sound,
                                [&](bool g) { granted = g; });
    QCoreApplication::processEvents();
    EXPECT_EQ(granted, false);
}
