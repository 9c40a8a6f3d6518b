#include "Core/SyntheticInput/SyntheticInput.h"

#include "support/HeldInput.h"
#include "support/MapperFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace MapperTesting;
using Platform::EventField;
using Platform::InputEvent;
using Platform::SimulatedSession;
namespace EventFlags = Platform::EventFlags;

namespace {

// "hid 55↓": where a key event went and which way, without its flags.
QString keyStep(const PostedEvent& posted)
{
    return locationName(posted.location) + QLatin1Char(' ')
        + QString::number(posted.event.integerValueField(EventField::keyboardEventKeycode))
        + (posted.event.type() == EventType::keyDown ? QStringLiteral("↓") : QStringLiteral("↑"));
}

// Whether `posted` is the start of `whole` followed by the releases of the keys that start
// left down, newest first: a sequence cut short takes back what it pressed, in reverse.
bool isCutShortCleanly(const QStringList& posted, const QStringList& whole)
{
    for (qsizetype length = 0; length <= whole.size(); ++length) {
        QStringList expected = whole.first(length);
        QStringList down;
        for (const QString& step : expected) {
            const QString key = step.chopped(1);
            if (step.endsWith(QStringLiteral("↓")))
                down.append(key);
            else
                down.removeOne(key);
        }
        for (qsizetype i = down.size(); i-- > 0;)
            expected.append(down[i] + QStringLiteral("↑"));
        if (posted == expected)
            return true;
    }
    return false;
}

class KeySequence : public ::testing::Test {
protected:
    void SetUp() override { resetPlatform(); }
    void TearDown() override
    {
        Platform::Dispatch::waitForGlobalQueue();
        resetPlatform();
    }

    static QStringList postedKeySteps()
    {
        QStringList steps;
        for (const PostedEvent& posted : SimulatedSession::shared().postedEvents())
            steps.append(keyStep(posted));
        return steps;
    }
};

} // namespace

// Whichever event of a sequence cannot be made, no key is left down: the keys already posted
// down come up again, newest first, and nothing after the failure is pressed.
TEST_F(KeySequence, AnEventThatCannotBeMadeLeavesNoKeyDown)
{
    struct Case {
        const char* name;
        std::function<void()> post;
    };
    const Case cases[] = {
        {"command + C", [] { SyntheticInput::simulateKey(SyntheticInput::KeyCodes::c, EventFlags::command); }},
        {"control + option + A", [] { SyntheticInput::simulateKey(0, EventFlags::control | EventFlags::option); }},
        {"a session shortcut", [] { SyntheticInput::simulateSessionShortcut(SyntheticInput::KeyCodes::returnKey, 0); }},
        {"a desktop switch", [] { SyntheticInput::simulateDesktopSwitch(SyntheticInput::KeyCodes::rightArrow); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPlatform();
        c.post();
        Platform::Dispatch::waitForGlobalQueue();
        const QStringList whole = postedKeySteps();
        ASSERT_FALSE(whole.isEmpty());

        // Each key of the sequence, its press or its release failing wherever it is made.
        QStringList failures;
        for (const QString& step : whole) {
            if (!failures.contains(step.section(QLatin1Char(' '), 1)))
                failures.append(step.section(QLatin1Char(' '), 1));
        }
        for (const QString& failing : failures) {
            SCOPED_TRACE(failing.toStdString());
            resetPlatform();
            const qint64 keyCode = failing.chopped(1).toLongLong();
            const EventType type = failing.endsWith(QStringLiteral("↓")) ? EventType::keyDown : EventType::keyUp;
            SimulatedSession::shared().setEventCreationRule([keyCode, type](const InputEvent& wouldBe) {
                return wouldBe.type() == type && wouldBe.integerValueField(EventField::keyboardEventKeycode) == keyCode;
            });
            c.post();
            Platform::Dispatch::waitForGlobalQueue();
            const QStringList posted = postedKeySteps();
            EXPECT_EQ(HeldInput::stillHeld(SimulatedSession::shared().postedEvents()), "");
            EXPECT_TRUE(isCutShortCleanly(posted, whole)) << posted.join(QLatin1Char(' ')).toStdString();
        }
    }
}
