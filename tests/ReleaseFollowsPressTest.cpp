#include "Core/Mapping/ButtonMapper.h"

#include "support/EventMonitorFixture.h"
#include "support/HeldInput.h"
#include "support/MapperFixture.h"

#include <functional>

using namespace Platform;

namespace {

const RunningApplication systemUIServer{QStringLiteral("com.apple.systemuiserver"), QStringLiteral("SystemUIServer")};

// The event tap wired to a real button mapper over a profile the test edits, as the program
// wires them, so mapped actions post what they post.
class ReleaseFollowsPress : public EventMonitorFixture {
protected:
    ReleaseFollowsPress()
    {
        MapperTesting::resetPlatform();
        monitor.onButtonEvent = [this](qint64 number, quint64 flags) { return mapper->execute(number, flags); };
    }
    ~ReleaseFollowsPress() override
    {
        Dispatch::waitForGlobalQueue();
        MapperTesting::resetPlatform();
    }

    void SetUp() override { startMonitor(); }

    TrackballProfile profile;
    std::shared_ptr<ButtonMapper> mapper
        = ButtonMapper::create([this]() -> const TrackballProfile& { return profile; }, nullptr);
};

} // namespace

// A press that reached the system must see its release reach it too, whatever changed in
// between; otherwise the system keeps the button held down.
TEST_F(ReleaseFollowsPress, EveryButtonThatWentDownAtTheSystemComesUp)
{
    const QPointF open{500, 500};
    const QPointF inBottomBand{500, 1050};

    const auto press = [this](QPointF at) { return [this, at] { inject(button(EventType::otherMouseDown, 3, at)); }; };
    const auto release = [this](QPointF at) { return [this, at] { inject(button(EventType::otherMouseUp, 3, at)); }; };
    const auto map = [this](ButtonAction action) {
        return [this, action] { profile.mappings = {ButtonMapping{.buttonNumber = 3, .action = action}}; };
    };
    const auto mapCopyBehindShift = [this] {
        profile.mappings = {ButtonMapping{.buttonNumber = 3,
                                          .action = ButtonAction::none,
                                          .functionSlots = 2,
                                          .secondaryTrigger1 = ButtonModifierTrigger::shift,
                                          .secondaryAction = ButtonAction::copy}};
    };
    const auto holdShift = [this] { session.setModifierFlags(EventFlags::shift); };
    const auto frontmost = [this](std::optional<RunningApplication> application) {
        return [this, application] { session.setFrontmostApplication(application); };
    };
    const auto stopTap = [this] {
        monitor.stop();
        turn();
    };
    const auto startTap = [this] { startMonitor(); };

    struct Case {
        const char* name;
        std::vector<std::function<void()>> steps;
    };
    const std::vector<Case> cases = {
        {"unmapped at the press, mapped before the release", {press(open), map(ButtonAction::copy), release(open)}},
        {"Shift pressed between the press and the release of a Shift-gated slot",
         {mapCopyBehindShift, press(open), holdShift, release(open)}},
        {"pressed in the bottom band, released above it", {map(ButtonAction::copy), press(inBottomBand), release(open)}},
        {"pressed while the system UI was frontmost, released after",
         {map(ButtonAction::copy), frontmost(systemUIServer), press(open), frontmost(std::nullopt), release(open)}},
        {"the tap stopped at the press and came back before the release",
         {map(ButtonAction::copy), stopTap, press(open), startTap, release(open)}},
        {"a left click mapped before the release", {press(open), map(ButtonAction::leftClick), release(open)}},
        {"a middle click mapped before the release", {press(open), map(ButtonAction::middleClick), release(open)}},
        // The ordinary roads, for contrast: both events go to the system, or neither does.
        {"unmapped throughout", {press(open), release(open)}},
        {"mapped throughout", {map(ButtonAction::copy), press(open), release(open)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.reset();
        profile = TrackballProfile();
        for (const auto& step : c.steps)
            step();
        Dispatch::waitForGlobalQueue();
        turn();
        EXPECT_EQ(HeldInput::stillHeld(session.deliveries()), "");
        EXPECT_TRUE(monitor.handledOtherButtonsOnDown().empty());
    }
}
