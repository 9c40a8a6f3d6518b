#include "Platform/Notifications.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/NotificationRequests.h"
#include "support/SimulatedPlatformFixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using Platform::AuthorizationStatus;
using Platform::NotificationCenter;
using Platform::NotificationRequest;
using Platform::PresentationOptions;
namespace Recorded = Platform::Notifications::Simulation;

namespace {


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

class NotificationCenterRecording : public SimulatedPlatformTest {};

constexpr PresentationOptions kBannerListSound =
    Platform::PresentationOption::banner | Platform::PresentationOption::list | Platform::PresentationOption::sound;

} // namespace

TEST_F(NotificationCenterRecording, KeepsEveryNotificationInOrder)
{
    NotificationCenter center;
    const QDateTime before = QDateTime::currentDateTime();
    center.add(notificationRequest("1", "Quillmarsh v1.0", "Caps On"));
    center.add(notificationRequest("2", "Quillmarsh v1.0", "Caps Off"));
    ASSERT_EQ(Recorded::delivered(center).size(), 2u);
    EXPECT_EQ(Recorded::delivered(center)[0].request, notificationRequest("1", "Quillmarsh v1.0", "Caps On"));
    EXPECT_EQ(Recorded::delivered(center)[1].request.content.body, QStringLiteral("Caps Off"));
    EXPECT_GE(Recorded::delivered(center)[0].time, before);
    EXPECT_EQ(Recorded::delivered(center)[0].presentedWith, std::nullopt);
    Recorded::clearDelivered(center);
    EXPECT_TRUE(Recorded::delivered(center).empty());
}

TEST_F(NotificationCenterRecording, TheDelegateDecidesOnlyWhileTheApplicationIsFrontmost)
{
    EXPECT_EQ(kBannerListSound, 26u);
    NotificationCenter center;
    HeldDelegate delegate;
    center.setDelegate(&delegate);

    center.add(notificationRequest("background", "t", "b"));
    EXPECT_TRUE(delegate.asked.empty());

    Recorded::setApplicationFrontmost(true);
    center.add(notificationRequest("front", "t", "b"));
    ASSERT_EQ(delegate.asked, std::vector<QString>{"front"});
    EXPECT_EQ(Recorded::delivered(center)[1].presentedWith, std::nullopt); // not answered yet
    delegate.pending[0](kBannerListSound);
    EXPECT_EQ(Recorded::delivered(center)[1].presentedWith, kBannerListSound);
    EXPECT_EQ(Recorded::delivered(center)[0].presentedWith, std::nullopt);
    center.setDelegate(nullptr);
}

TEST_F(NotificationCenterRecording, AuthorisationIsAnsweredLaterAndARefusalStands)
{
    NotificationCenter center;
    std::optional<bool> granted;
    std::optional<AuthorizationStatus> status;
    center.getAuthorizationStatus([&](AuthorizationStatus s) { status = s; });
    center.requestAuthorization(Platform::AuthorizationOption::alert, [&](bool g) { granted = g; });
    EXPECT_EQ(granted, std::nullopt);
    EXPECT_EQ(status, std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_EQ(status, AuthorizationStatus::notDetermined);
    EXPECT_EQ(granted, true);
    EXPECT_EQ(Recorded::authorizationRequestCount(center), 1);

    Recorded::setAuthorizationStatus(center, AuthorizationStatus::denied);
    center.requestAuthorization(Platform::AuthorizationOption::alert, [&](bool g) { granted = g; });
    QCoreApplication::processEvents();
    EXPECT_EQ(granted, false);
    center.getAuthorizationStatus([&](AuthorizationStatus s) { status = s; });
    QCoreApplication::processEvents();
    EXPECT_EQ(status, AuthorizationStatus::denied);
}
