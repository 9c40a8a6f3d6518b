#include "Platform/Notifications.h"

#include "support/PrivateNotificationBus.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The desktop half of the notification centre against a private session bus, with a stand-in
// notification server that keeps what it is handed; this binary links that half.

using Platform::InterruptionLevel;
using Platform::NotificationCenter;
using Platform::NotificationRequest;
using Platform::PresentationOptions;
namespace Option = Platform::PresentationOption;

namespace {

NotificationRequest request(const QString& title, const QString& body, bool defaultSound = true,
                            InterruptionLevel level = InterruptionLevel::active)
{
    NotificationRequest r;
    r.identifier = title + body;
    r.content.title = title;
    r.content.body = body;
    r.content.defaultSound = defaultSound;
    r.content.interruptionLevel = level;
    return r;
}

// Keeps each question so a test decides when and what to answer.
class HeldDelegate : public Platform::NotificationCenterDelegate {
public:
    void willPresent(const NotificationRequest& r, std::function<void(PresentationOptions)> completion) override
    {
        asked.push_back(r.content.body);
        pending.push_back(std::move(completion));
    }
    std::vector<QString> asked;
    std::vector<std::function<void(PresentationOptions)>> pending;
};

bool playsSound(const ReceivedNotification& n)
{
    return n.hints.value(QStringLiteral("sound-name")) == QStringLiteral("message-new-instant")
        && !n.hints.contains(QStringLiteral("suppress-sound"));
}

bool isSilent(const ReceivedNotification& n)
{
    return n.hints.value(QStringLiteral("suppress-sound")) == true && !n.hints.contains(QStringLiteral("sound-name"));
}

class DesktopNotifications : public NotificationBusSuite {
protected:
    void SetUp() override
    {
        NotificationBusSuite::SetUp();
        if (!IsSkipped())
            s_bus->server().clearReceived();
    }

    static std::vector<ReceivedNotification> received() { return s_bus->received(); }
};

} // namespace

TEST_F(DesktopNotifications, TheServerShowsTheTitleAboveTheBody)
{
    NotificationCenter center;
    center.add(request(QStringLiteral("Quillmarsh v1.0"), QStringLiteral("Caps On")));
    const std::vector<ReceivedNotification> shown = received();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].appName, QStringLiteral("Quillmarsh"));
    EXPECT_EQ(shown[0].summary, QStringLiteral("Quillmarsh v1.0"));
    EXPECT_EQ(shown[0].body, QStringLiteral("Caps On"));
    EXPECT_EQ(shown[0].replacesId, 0u);
    EXPECT_TRUE(shown[0].actions.isEmpty());
    EXPECT_EQ(shown[0].expireTimeout, -1);
    EXPECT_EQ(shown[0].hints.value(QStringLiteral("desktop-entry")), QStringLiteral("quillmarsh"));
}

TEST_F(DesktopNotifications, SoundAndUrgencyFollowTheContent)
{
    struct Case {
        bool defaultSound;
        InterruptionLevel level;
        int urgency;
    };
    const Case cases[] = {
        {true, InterruptionLevel::active, 1},
        {false, InterruptionLevel::active, 1},
        {true, InterruptionLevel::passive, 0},
        {false, InterruptionLevel::timeSensitive, 1},
        {true, InterruptionLevel::critical, 2},
    };
    NotificationCenter center;
    for (const Case& c : cases)
        center.add(request(QStringLiteral("t"), QString::number(static_cast<int>(c.level)), c.defaultSound, c.level));
    const std::vector<ReceivedNotification> shown = received();
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "sound " << c.defaultSound << ", urgency " << c.urgency);
        EXPECT_EQ(c.defaultSound ? playsSound(shown[i]) : isSilent(shown[i]), true);
        const QVariant urgency = shown[i].hints.value(QStringLiteral("urgency"));
        EXPECT_EQ(urgency.metaType(), QMetaType::fromType<uchar>()) << "a byte, as servers read it";
        EXPECT_EQ(urgency.toInt(), c.urgency);
    }
}

// The application starts in the background, and no window of this process had been active
// before this test: Qt keeps it active once a window was.
TEST_F(DesktopNotifications, TheDelegateDecidesOnlyWhileAWindowOfTheApplicationIsInFront)
{
    ASSERT_NE(QGuiApplication::applicationState(), Qt::ApplicationActive) << "a window was activated before";
    NotificationCenter center;
    HeldDelegate delegate;
    center.setDelegate(&delegate);

    center.add(request(QStringLiteral("t"), QStringLiteral("background")));
    EXPECT_TRUE(delegate.asked.empty());
    ASSERT_EQ(received().size(), 1u) << "shown at once, as it comes";
    EXPECT_TRUE(playsSound(received()[0]));

    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);

    // Shown only once the delegate answers, and as it answers.
    struct Answer {
        const char* body;
        PresentationOptions options;
        bool shown;
        bool sound;
    };
    const Answer answers[] = {
        {"banner with sound", Option::banner | Option::list | Option::sound, true, true},
        {"banner, silent", Option::banner | Option::list, true, false},
        {"alert", Option::alert, true, false},
        {"sound alone", Option::sound, false, false},
        {"nothing", 0, false, false},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.body);
        s_bus->server().clearReceived();
        center.add(request(QStringLiteral("t"), QString::fromUtf8(a.body)));
        ASSERT_EQ(delegate.asked.back(), QString::fromUtf8(a.body));
        EXPECT_TRUE(received().empty()) << "shown before the delegate answered";
        delegate.pending.back()(a.options);
        const std::vector<ReceivedNotification> shown = received();
        ASSERT_EQ(shown.size(), a.shown ? 1u : 0u);
        if (a.shown) {
            EXPECT_EQ(a.sound ? playsSound(shown[0]) : isSilent(shown[0]), true);
        }
    }
    center.setDelegate(nullptr);
}
