// What a shown settings window makes of the machine's status: the notices of its poll over the
// battery, Fn lock and microphone readings, the Focus alert and box, and its own Caps Lock
// notices. The readings come from fake probes and the manual clock drives the 3.0 s poll.
#include "Platform/InputEvent.h"
#include "Platform/Simulated/SimulatedPlatform.h"

#include "UI/SettingsView/SettingsVocabulary.h"

#include "support/SettingsViewFixture.h"

#include <QLabel>
#include <QUuid>

#include <utility>
#include <vector>

namespace {

namespace Recorded = Platform::Notifications::Simulation;
using Language = SettingsView::AppLanguage;
using Platform::EventFlags::alphaShift;

// "title: body" of every notice posted so far.
QStringList notices(const Platform::NotificationCenter& center)
{
    QStringList out;
    for (const Recorded::Delivered& d : Recorded::delivered(center))
        out << d.request.content.title + QStringLiteral(": ") + d.request.content.body;
    return out;
}

class StatusRefreshTest : public SettingsViewFixture {
protected:
    SettingsView& showView(Language language = Language::english)
    {
        SettingsView& view = makeView();
        view.state().setSelectedLanguage(language);
        view.show();
        return view;
    }
    void poll() { clock.advance(SettingsVocabulary::statusPollPeriod); }
};

// --- Battery, Fn lock and microphone --------------------------------------------------------

struct Reading {
    std::optional<bool> battery;
    bool fnLock = false;
    std::optional<bool> mic;
};

// One poll: what is written before it, then the readings it finds.
struct Poll {
    Reading reading;
    std::vector<std::pair<SettingKey, bool>> switches = {};
    std::optional<Language> language = {};
};

struct PollCase {
    const char* name;
    std::vector<Poll> polls; // the first when the view appears, then one every 3.0 s
    QStringList expected;
};

const Reading kNothing{};
const Reading kLow{true, false, std::nullopt};
const Reading kCharged{false, false, std::nullopt};
const Reading kFnOn{std::nullopt, true, std::nullopt};
const Reading kMuted{std::nullopt, false, true};
const Reading kUnmuted{std::nullopt, false, false};
const std::pair<SettingKey, bool> kFnSwitchOn{SettingKey::notifyFCLock, true};

const PollCase kPollCases[] = {
    {"BatteryLowRecoversAndFallsAgain", {{kLow}, {kCharged}, {kLow}}, {"Low Battery: Low battery detected", "Low Battery: Low battery detected"}},
    {"BatteryStillLowIsAnnouncedOnce", {{kLow}, {kLow}, {kLow}}, {"Low Battery: Low battery detected"}},
    {"BatteryUnreadableKeepsWhatWasKnown", {{kLow}, {kNothing}, {kLow}}, {"Low Battery: Low battery detected"}},
    {"BatteryRecoveringIsSilent", {{kCharged}, {kLow}, {kCharged}}, {"Low Battery: Low battery detected"}},
    {"BatteryInSpanish", {{kLow, {}, Language::spanish}}, {QStringLiteral("Low Battery: Batería baja detectada")}},
    {"BatterySwitchOff", {{kLow, {{SettingKey::notifyLowBattery, false}}}}, {}},
    {"FnLockIsSilentWhileItsSwitchIsAtItsDefault", {{kFnOn}, {kNothing}, {kFnOn}}, {}},
    {"FnLockOnIsAnnouncedAndOffIsSilent", {{kFnOn, {kFnSwitchOn}}, {kNothing}, {kFnOn}}, {"FC Lock: FC Lock enabled", "FC Lock: FC Lock enabled"}},
    {"FnLockInSpanish", {{kFnOn, {kFnSwitchOn}, Language::spanish}}, {"FC Lock: FC Lock activado"}},
    {"MicBothWaysInEnglish", {{kMuted}, {kUnmuted}}, {"Mic: Microphone muted", "Mic: Microphone unmuted"}},
    {"MicBothWaysInSpanish", {{kMuted, {}, Language::spanish}, {kUnmuted}}, {"Mic: Microfono silenciado", "Mic: Microfono activado"}},
    {"MicMutedWhenTheViewIsCreatedIsAnnouncedOnce", {{kMuted}, {kMuted}, {kMuted}}, {"Mic: Microphone muted"}},
    {"MicUnmutedAtFirstIsTheStartState", {{kUnmuted}, {kUnmuted}}, {}},
    {"MicUnreadableKeepsWhatWasKnown", {{kMuted}, {kNothing}, {kMuted}, {kUnmuted}}, {"Mic: Microphone muted", "Mic: Microphone unmuted"}},
    {"MicSwitchOff", {{kMuted, {{SettingKey::notifyMicMuteUnmute, false}}}, {kUnmuted}}, {}},
    // A switch turned on again does not announce the present state; the next change is.
    {"SwitchOnAgainAnnouncesOnlyTheNextChange",
     {{kLow, {{SettingKey::notifyLowBattery, false}}}, {kLow, {{SettingKey::notifyLowBattery, true}}}, {kCharged}, {kLow}},
     {"Low Battery: Low battery detected"}},
    // The body is chosen when posted, the title never changes.
    {"LanguageSwitchChangesLaterBodiesNotTitles",
     {{Reading{true, false, true}, {kFnSwitchOn}}, {Reading{false, true, false}, {}, Language::spanish}},
     {"Low Battery: Low battery detected", "Mic: Microphone muted", "FC Lock: FC Lock activado", "Mic: Microfono activado"}},
};

class PollNotices : public StatusRefreshTest, public ::testing::WithParamInterface<PollCase> {};

TEST_P(PollNotices, AnnounceExactlyTheChangesTheirSwitchesAllow)
{
    const PollCase& c = GetParam();
    SettingsView* view = nullptr;
    for (const Poll& p : c.polls) {
        for (const auto& [key, on] : p.switches)
            temp.settings().set(key, on);
        statusProbes.battery = p.reading.battery;
        statusProbes.fnLock = p.reading.fnLock;
        statusProbes.mic = p.reading.mic;
        if (p.language)
            temp.settings().set(SettingKey::generalLanguage, SettingsVocabulary::rawValue(*p.language));
        if (!view)
            view = &showView(p.language.value_or(Language::english));
        else
            poll();
    }
    EXPECT_EQ(notices(notificationCenter), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Readings, PollNotices, ::testing::ValuesIn(kPollCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusRefreshTest, NoticesAreImmediateTimeSensitiveWithTheDefaultSoundUnderFreshIdentifiers)
{
    statusProbes.battery = true;
    statusProbes.mic = true;
    showView();
    const auto& delivered = Recorded::delivered(notificationCenter);
    ASSERT_EQ(delivered.size(), 2u);
    for (const Recorded::Delivered& d : delivered) {
        EXPECT_TRUE(d.request.content.defaultSound);
        EXPECT_EQ(d.request.content.interruptionLevel, Platform::InterruptionLevel::timeSensitive);
        EXPECT_FALSE(QUuid::fromString(d.request.identifier).isNull()) << d.request.identifier.toStdString();
    }
    EXPECT_NE(delivered[0].request.identifier, delivered[1].request.identifier);
}

TEST_F(StatusRefreshTest, TheReadingsAreKeptInTheViewState)
{
    statusProbes.battery = true;
    statusProbes.fnLock = true;
    statusProbes.mic = true;
    SettingsView& view = showView();
    const SettingsViewState& s = view.state();
    EXPECT_TRUE(s.isLowBattery() && s.isFCLockEnabled() && s.isMicMuted());
    statusProbes.battery = std::nullopt;
    statusProbes.fnLock = false;
    statusProbes.mic = false;
    poll();
    EXPECT_TRUE(s.isLowBattery()) << "unknown keeps the last reading";
    EXPECT_FALSE(s.isFCLockEnabled());
    EXPECT_FALSE(s.isMicMuted());
}

TEST_F(StatusRefreshTest, EachShownWindowAnnouncesOnItsOwn)
{
    statusProbes.mic = true;
    showView();
    showView();
    EXPECT_EQ(notices(notificationCenter), (QStringList{"Mic: Microphone muted", "Mic: Microphone muted"}));
}

// --- Focus ------------------------------------------------------------------------------

struct FocusCase {
    const char* name;
    std::vector<std::optional<bool>> readings; // one per poll; every alert is answered "OK" after it
    int alerts;
    bool boxShown;
    const char* stateLine; // English; empty while the box is hidden
};

const std::optional<bool> kUnknown;
const FocusCase kFocusCases[] = {
    {"OnRaisesTheAlertOnce", {true, true, true}, 1, true, "Focus / Do Not Disturb is active"},
    {"OffAndOnAgainRaisesItAgain", {true, false, true}, 2, true, "Focus / Do Not Disturb is active"},
    {"OffNeverShowsAnything", {false, false}, 0, false, ""},
    {"UnreadableFromTheFirstRefresh", {kUnknown, kUnknown}, 0, true, "Unable to detect Focus automatically"},
    {"KnownOnThenUnreadableStillSaysActive", {true, kUnknown}, 1, true, "Focus / Do Not Disturb is active"},
    {"UnreadableBetweenTwoOnsIsNoNewTurn", {true, kUnknown, true}, 1, true, "Focus / Do Not Disturb is active"},
    {"AKnownOffMakesTheBoxVanish", {kUnknown, false}, 0, false, ""},
    {"OnThenOffMakesTheBoxVanish", {true, false}, 1, false, ""},
};

class FocusReadings : public StatusRefreshTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusReadings, RaiseTheAlertWhenFocusTurnsOnAndShowTheBoxWhileOnOrUnreadable)
{
    const FocusCase& c = GetParam();
    int alerts = 0;
    auto answerAll = [&] {
        for (const auto& waiting : Platform::SimulatedAlerts::waiting()) {
            EXPECT_EQ(waiting.alert.title, QStringLiteral("Focus is active"));
            ++alerts;
            Platform::SimulatedAlerts::answer(QStringLiteral("OK"));
        }
    };
    SettingsView* view = nullptr;
    for (const std::optional<bool>& reading : c.readings) {
        statusProbes.focus = reading;
        if (!view) {
            view = &makeView();
            view->state().setSelectedTab(SettingsView::Tab::notifications);
            view->show();
        } else {
            poll();
        }
        answerAll();
        EXPECT_EQ(view->state().canDetectDoNotDisturb(), reading.has_value()) << "set on every refresh";
    }
    EXPECT_EQ(alerts, c.alerts);
    EXPECT_TRUE(Recorded::delivered(notificationCenter).empty()) << "Focus posts no notice";
    QWidget* box = find(*view->currentPage(), QStringLiteral("focusGroupBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->isVisible(), c.boxShown);
    if (c.boxShown) {
        EXPECT_EQ(find<QLabel>(*box, QStringLiteral("focusStateLine"))->text(), QString::fromUtf8(c.stateLine));
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, FocusReadings, ::testing::ValuesIn(kFocusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Caps Lock ----------------------------------------------------------------------------

struct CapsCase {
    const char* name;
    bool onAtStart;
    std::vector<quint64> events; // modifier flags of each event, all before the queue runs
    std::vector<bool> storedAfterEach;
    QStringList expected;
    Language language = Language::english;
    bool switchOn = true;
    bool switchOffBeforeTheQueueRuns = false;
};

const CapsCase kCapsCases[] = {
    {"OnePress", false, {alphaShift}, {true}, {"Caps Lock: Caps Lock enabled"}},
    {"TwoEventsWithTheKeyStillOnAnnounceItOnce", false, {alphaShift, alphaShift}, {true, true}, {"Caps Lock: Caps Lock enabled"}},
    {"OnAndOffAgainAnnouncesBothAndEndsOff", false, {alphaShift, 0}, {true, false},
     {"Caps Lock: Caps Lock enabled", "Caps Lock: Caps Lock disabled"}},
    {"ThreeTurns", false, {alphaShift, 0, alphaShift}, {true, false, true},
     {"Caps Lock: Caps Lock enabled", "Caps Lock: Caps Lock disabled", "Caps Lock: Caps Lock enabled"}},
    {"AlreadyOnAtStartIsNotAnnounced", true, {}, {}, {}},
    {"AlreadyOnAtStartTheFirstPressTurnsItOff", true, {0}, {false}, {"Caps Lock: Caps Lock disabled"}},
    {"OtherModifiersDoNothing", false, {Platform::EventFlags::shift, Platform::EventFlags::command}, {false, false}, {}},
    {"InSpanish", false, {alphaShift, 0}, {true, false}, {"Caps Lock: Caps Lock activado", "Caps Lock: Caps Lock desactivado"},
     Language::spanish},
    {"SwitchOffTheStateStillFollows", false, {alphaShift}, {true}, {}, Language::english, false},
    {"SwitchTurnedOffBeforeTheNoticeGoesOut", false, {alphaShift}, {true}, {}, Language::english, true, true},
};

class CapsLockEvents : public StatusRefreshTest, public ::testing::WithParamInterface<CapsCase> {};

TEST_P(CapsLockEvents, StoreEachStateAtOnceAndAnnounceExactlyWhatHappened)
{
    const CapsCase& c = GetParam();
    temp.settings().set(SettingKey::notifyCapsLock, c.switchOn);
    Platform::SimulatedPlatform::session().setModifierFlags(c.onAtStart ? alphaShift : 0);
    SettingsView& view = showView(c.language);
    turn();
    ASSERT_EQ(view.state().capsLockEnabled(), c.onAtStart);
    Recorded::clearDelivered(notificationCenter); // the poll's, if any

    ASSERT_EQ(c.events.size(), c.storedAfterEach.size());
    for (size_t i = 0; i < c.events.size(); ++i) {
        // Another application's key, seen by the global monitor.
        Platform::SimulatedKeyEvents::deliverOtherApplicationFlagsChanged({c.events[i]});
        EXPECT_EQ(view.state().capsLockEnabled(), c.storedAfterEach[i]) << "event " << i;
    }
    EXPECT_TRUE(notices(notificationCenter).isEmpty()) << "the notices wait for a later turn";
    if (c.switchOffBeforeTheQueueRuns)
        temp.settings().set(SettingKey::notifyCapsLock, false);
    turn();
    EXPECT_EQ(notices(notificationCenter), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sequences, CapsLockEvents, ::testing::ValuesIn(kCapsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusRefreshTest, ACapsLockNoticeOfAWindowClosedBeforeTheQueueRunsIsDropped)
{
    SettingsView& view = showView();
    view.handleFlagsChanged({alphaShift});
    views.clear();
    turn();
    EXPECT_TRUE(notices(notificationCenter).isEmpty());
}

} // namespace
