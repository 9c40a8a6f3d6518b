#include "Core/Background/BackgroundNotification.h"
#include "Core/Background/CapsLockNotifier.h"
#include "Core/Background/MicMuteNotifier.h"

#include "Platform/AudioInput.h"
#include "Platform/CapsLockState.h"
#include "Platform/Clock.h"
#include "Platform/KeyEventMonitors.h"
#include "Platform/Notifications.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "support/KeyInput.h"
#include "support/SimulatedPlatformFixture.h"
#include "support/TempSettings.h"

#include <QCoreApplication>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

using Platform::AuthorizationStatus;
using Platform::EventSourceState;
using Platform::NotificationCenter;
using Platform::SimulatedSession;
using BackgroundNotification::BundleInfo;
namespace Recorded = Platform::Notifications::Simulation;
namespace Microphone = Platform::SimulatedAudioInput;
using MicReading = Platform::AudioInput::Reading;
namespace OtherApplications = Platform::SimulatedKeyEvents;

namespace {

const BundleInfo kBundle{std::nullopt, QStringLiteral("Quillmarsh"), QStringLiteral("2.5")};

QStringList bodies(const NotificationCenter& center)
{
    QStringList out;
    for (const auto& delivered : Recorded::delivered(center))
        out << delivered.request.content.body;
    return out;
}

// Where a Caps Lock press goes: to a window of this application, or to another one.
enum class Target { thisApplication, otherApplication };

class CapsLockNotifierTest : public ::testing::Test, protected FreshPlatform {
protected:

    void setCapsLock(bool on)
    {
        SimulatedSession::shared().setModifierFlags(EventSourceState::hidSystem,
                                                    on ? Platform::EventFlags::alphaShift : 0);
    }
    // A press seen first by the monitor of the given side, then by the poll.
    void press(bool on, Target target)
    {
        setCapsLock(on);
        if (target == Target::thisApplication)
            keyPress(Qt::Key_CapsLock).sendTo(&window);
        else
            OtherApplications::deliverOtherApplicationFlagsChanged({on ? Platform::EventFlags::alphaShift : 0});
    }

    TempSettings temp;
    NotificationCenter center;
    Platform::CapsLockState capsLock;
    Platform::KeyEventMonitors monitors;
    Platform::Clock clock{Platform::Clock::Mode::manual};
    CapsLockNotifier notifier{temp.settings(), center, capsLock, monitors, clock, kBundle};
    QWidget window;
};

class MicMuteNotifierTest : public ::testing::Test, protected FreshPlatform {
protected:
    void SetUp() override { setMuted(false); }
    void setMuted(bool muted) { Microphone::setDefaultInput(MicReading{{{0, muted ? 1u : 0u}}, {}}); }

    TempSettings temp;
    NotificationCenter center;
    Platform::AudioInput audio;
    Platform::Clock clock{Platform::Clock::Mode::manual};
    MicMuteNotifier notifier{temp.settings(), center, audio, clock, kBundle};
};

} // namespace

TEST_F(CapsLockNotifierTest, StartTakesTheStateSilentlyAndASecondStartInstallsNothing)
{
    setCapsLock(true);
    notifier.start();
    notifier.start();
    EXPECT_EQ(monitors.localMonitorCount(), 1);
    EXPECT_EQ(monitors.globalMonitorCount(), 1);
    EXPECT_EQ(clock.activeTimerCount(), 1);
    EXPECT_EQ(Recorded::authorizationRequestCount(center), 1);
    EXPECT_EQ(Recorded::lastRequestedOptions(center), Platform::AuthorizationOption::alert | Platform::AuthorizationOption::sound);

    clock.advance(2);
    EXPECT_TRUE(Recorded::delivered(center).empty());
}

TEST_F(CapsLockNotifierTest, OnePressGivesOneNotificationWhicheverSourceSeesItFirst)
{
    notifier.start();
    press(true, Target::otherApplication);
    clock.advance(0.4);
    press(false, Target::thisApplication);
    clock.advance(0.4);
    setCapsLock(true); // seen by the poll alone
    clock.advance(0.4);
    OtherApplications::deliverOtherApplicationFlagsChanged({Platform::EventFlags::alphaShift});

    EXPECT_EQ(bodies(center), (QStringList{"Caps On", "Caps Off", "Caps On"}));
}

TEST_F(CapsLockNotifierTest, NotificationsAreImmediateTimeSensitiveWithSoundAndNeverReplaceEachOther)
{
    notifier.start();
    for (bool on : {true, false, true})
        press(on, Target::otherApplication);
    ASSERT_EQ(Recorded::delivered(center).size(), 3u);
    QSet<QString> identifiers;
    for (const auto& delivered : Recorded::delivered(center)) {
        EXPECT_EQ(delivered.request.content.title, QStringLiteral("Quillmarsh v2.5"));
        EXPECT_TRUE(delivered.request.content.defaultSound);
        EXPECT_EQ(delivered.request.content.interruptionLevel, Platform::InterruptionLevel::timeSensitive);
        identifiers.insert(delivered.request.identifier);
    }
    EXPECT_EQ(identifiers.size(), 3);
}

TEST_F(CapsLockNotifierTest, TracksTheStateWhileSwitchedOffSoNothingIsAnnouncedLater)
{
    notifier.start();
    temp.defaults().set(QStringLiteral("notify_caps_lock"), false);
    press(true, Target::otherApplication);
    clock.advance(1);
    EXPECT_TRUE(Recorded::delivered(center).empty());

    temp.defaults().set(QStringLiteral("notify_caps_lock"), true);
    clock.advance(1);
    EXPECT_TRUE(Recorded::delivered(center).empty());
    press(false, Target::otherApplication);
    EXPECT_EQ(bodies(center), QStringList{"Caps Off"});
}

TEST_F(CapsLockNotifierTest, OnlyAStoredFalseSilencesIt)
{
    notifier.start();
    const std::vector<DefaultsValue> switches = {DefaultsValue(), DefaultsValue("no"), DefaultsValue(true)};
    bool on = false;
    for (const DefaultsValue& value : switches) {
        temp.defaults().set(QStringLiteral("notify_caps_lock"), value);
        on = !on;
        press(on, Target::otherApplication);
    }
    EXPECT_EQ(Recorded::delivered(center).size(), switches.size());
}

TEST_F(CapsLockNotifierTest, AsksForPermissionAgainWhenItWasNeverAnswered)
{
    notifier.start();
    QCoreApplication::processEvents();
    ASSERT_EQ(Recorded::authorizationRequestCount(center), 1);

    press(true, Target::otherApplication);
    QCoreApplication::processEvents();
    EXPECT_EQ(Recorded::authorizationRequestCount(center), 1); // authorised by now

    Recorded::setAuthorizationStatus(center, AuthorizationStatus::notDetermined);
    press(false, Target::otherApplication);
    EXPECT_EQ(Recorded::delivered(center).size(), 2u); // added without waiting for the check
    EXPECT_EQ(Recorded::authorizationRequestCount(center), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(Recorded::authorizationRequestCount(center), 2);
}

TEST_F(MicMuteNotifierTest, StartTakesTheStateSilentlyThenEachChangeIsAnnounced)
{
    setMuted(true);
    notifier.start();
    notifier.start();
    EXPECT_EQ(clock.activeTimerCount(), 1);
    EXPECT_EQ(Recorded::authorizationRequestCount(center), 1);
    clock.advance(1);
    EXPECT_TRUE(Recorded::delivered(center).empty());

    setMuted(false);
    clock.advance(1);
    setMuted(true);
    clock.advance(0.5);
    EXPECT_EQ(bodies(center), QStringList{"Microphone unmuted"});
    clock.advance(0.5);
    EXPECT_EQ(bodies(center), (QStringList{"Microphone unmuted", "Microphone muted"}));
    EXPECT_EQ(Recorded::delivered(center).back().request.content.title, QStringLiteral("Quillmarsh v2.5"));
}

TEST_F(MicMuteNotifierTest, SwitchedOffItReadsNothingSoSwitchingOnAnnouncesTheDifference)
{
    notifier.start(); // unmuted
    temp.defaults().set(QStringLiteral("notify_mic_mute_unmute"), false);
    setMuted(true);
    clock.advance(1);
    setMuted(false);
    clock.advance(1);
    setMuted(true);
    clock.advance(1);
    EXPECT_TRUE(Recorded::delivered(center).empty());

    temp.defaults().set(QStringLiteral("notify_mic_mute_unmute"), "off"); // not a boolean: on
    clock.advance(1);
    EXPECT_EQ(bodies(center), QStringList{"Microphone muted"});
}

TEST_F(MicMuteNotifierTest, TheStateAtStartIsTakenEvenWhileSwitchedOff)
{
    temp.defaults().set(QStringLiteral("notify_mic_mute_unmute"), false);
    setMuted(true);
    notifier.start();
    setMuted(false);
    clock.advance(2);
    EXPECT_TRUE(Recorded::delivered(center).empty());

    temp.defaults().remove(QStringLiteral("notify_mic_mute_unmute"));
    clock.advance(1);
    EXPECT_EQ(bodies(center), QStringList{"Microphone unmuted"});
}

TEST_F(MicMuteNotifierTest, AnUnreadableMicrophoneIsSkippedAndTriedAgain)
{
    Microphone::setDefaultInput(std::nullopt);
    notifier.start(); // nothing readable: no state yet
    clock.advance(3);

    Microphone::setDefaultInput(MicReading{{{1, 1}}, {}});
    clock.advance(1); // first reading, taken silently
    Microphone::setDefaultInput(std::nullopt);
    clock.advance(2);
    EXPECT_TRUE(Recorded::delivered(center).empty());

    Microphone::setDefaultInput(MicReading{{{1, 0}}, {}});
    clock.advance(1);
    EXPECT_EQ(bodies(center), QStringList{"Microphone unmuted"});
}

class MicMuteState : public SimulatedPlatformTest {};

TEST_F(MicMuteState, MuteOnTheFirstAnsweringElementElseSilenceOnEveryReadableVolume)
{
    struct Case {
        const char* name;
        bool device;
        std::map<quint32, quint32> mute;
        std::map<quint32, float> volume;
        std::optional<bool> expected;
    };
    const std::vector<Case> cases = {
        {"no device", false, {{0, 1}}, {}, std::nullopt},
        {"nothing readable", true, {}, {}, std::nullopt},
        {"main element muted", true, {{0, 1}, {1, 0}}, {}, true},
        {"main element unmuted wins over a silent volume", true, {{0, 0}}, {{0, 0.0f}}, false},
        {"element 1 when the main one is silent", true, {{1, 0}, {2, 1}}, {}, false},
        {"element 2 alone", true, {{2, 7}}, {}, true},
        {"no mute, every volume zero", true, {}, {{0, 0.0f}, {1, 0.0f}, {2, 0.0f}}, true},
        {"no mute, a volume at the threshold", true, {}, {{1, 0.0001f}}, true},
        {"no mute, one audible element", true, {}, {{0, 0.0f}, {2, 0.3f}}, false},
        {"no mute, element 3 is not looked at", true, {}, {{3, 0.9f}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Microphone::setDefaultInput(c.device ? std::optional<MicReading>(MicReading{c.mute, c.volume}) : std::nullopt);
        EXPECT_EQ(MicMuteNotifier::currentMicMuteState(Platform::AudioInput()), c.expected);
    }
}

TEST(BackgroundNotificationText, LanguageIsEnglishOnlyWhenAbsentOrExactlyEnglish)
{
    struct Case {
        DefaultsValue language;
        QString caps, mic;
    };
    const std::vector<Case> cases = {
        {DefaultsValue(), "Caps On", "Microphone muted"},
        {"English", "Caps On", "Microphone muted"},
        {"Español", "Caps activado", "Microfono en mute"},
        {"english", "Caps activado", "Microfono en mute"},
        {"", "Caps activado", "Microfono en mute"},
        {1, "Caps activado", "Microfono en mute"},
    };
    for (const Case& c : cases) {
        Platform::SimulatedPlatform::resetAll();
        TempSettings temp;
        temp.defaults().set(QStringLiteral("general_language"), c.language);
        NotificationCenter center;
        Platform::Clock clock(Platform::Clock::Mode::manual);
        Platform::CapsLockState capsLock;
        Platform::KeyEventMonitors monitors;
        Platform::AudioInput audio;
        Microphone::setDefaultInput(MicReading{{{0, 0}}, {}});
        CapsLockNotifier caps(temp.settings(), center, capsLock, monitors, clock);
        MicMuteNotifier mic(temp.settings(), center, audio, clock);
        caps.start();
        mic.start();
        SimulatedSession::shared().setModifierFlags(EventSourceState::hidSystem, Platform::EventFlags::alphaShift);
        Microphone::setDefaultInput(MicReading{{{0, 1}}, {}});
        clock.advance(1);
        EXPECT_EQ(bodies(center), (QStringList{c.caps, c.mic}));

        SimulatedSession::shared().setModifierFlags(EventSourceState::hidSystem, 0);
        Microphone::setDefaultInput(MicReading{{{0, 0}}, {}});
        clock.advance(1);
        const bool english = c.caps == QStringLiteral("Caps On");
        EXPECT_EQ(bodies(center).mid(2), english ? (QStringList{"Caps Off", "Microphone unmuted"})
                                                 : (QStringList{"Caps desactivado", "Microfono con audio"}));
    }
}

TEST(BackgroundNotificationText, TitleIsTheBundleNameAndVersionWithFallbacks)
{
    struct Case {
        BundleInfo bundle;
        QString title;
    };
    const std::vector<Case> cases = {
        {{QStringLiteral("QM"), QStringLiteral("Quill"), QStringLiteral("3.1")}, "QM v3.1"},
        {{std::nullopt, QStringLiteral("Quill"), std::nullopt}, "Quill v1.0"},
        {{std::nullopt, std::nullopt, QStringLiteral("2.0")}, "Quillmarsh v2.0"},
        {{}, "Quillmarsh v1.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackgroundNotification::title(c.bundle), c.title);
    EXPECT_EQ(BackgroundNotification::title(BundleInfo::main()),
              QStringLiteral("Quillmarsh v") + QString::fromUtf8(QUILLMARSH_VERSION));
}

TEST(CapsLockNotifierLifetime, ItsMonitorsGoWithIt)
{
    TempSettings temp;
    NotificationCenter center;
    Platform::Clock clock(Platform::Clock::Mode::manual);
    Platform::CapsLockState capsLock;
    Platform::KeyEventMonitors monitors;
    {
        CapsLockNotifier notifier(temp.settings(), center, capsLock, monitors, clock);
        notifier.start();
    }
    EXPECT_EQ(monitors.localMonitorCount() + monitors.globalMonitorCount(), 0);
    EXPECT_EQ(clock.activeTimerCount(), 0);
    OtherApplications::deliverOtherApplicationFlagsChanged({Platform::EventFlags::alphaShift});
    EXPECT_TRUE(Recorded::delivered(center).empty());
}
