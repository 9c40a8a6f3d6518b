#include "Platform/Clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

using Platform::Clock;
using Platform::Timer;

namespace {

double secondsSince(const QDateTime& start, const Clock& clock) { return start.msecsTo(clock.now()) / 1000.0; }

} // namespace

TEST(ManualClock, FiresTimersInDeadlineOrderEachAtItsOwnDeadline)
{
    Clock clock(Clock::Mode::manual);
    const QDateTime start = clock.now();
    std::vector<std::pair<char, double>> fired;
    Timer poll = clock.schedule(0.4, true, [&] { fired.push_back({'p', secondsSince(start, clock)}); });
    Timer once = clock.schedule(1.0, false, [&] { fired.push_back({'o', secondsSince(start, clock)}); });

    clock.advance(1.2);
    const std::vector<std::pair<char, double>> expected = {{'p', 0.4}, {'p', 0.8}, {'o', 1.0}, {'p', 1.2}};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(secondsSince(start, clock), 1.2);
    EXPECT_TRUE(poll.isValid());
    EXPECT_FALSE(once.isValid()); // a one-shot is spent once it fired
    EXPECT_EQ(clock.activeTimerCount(), 1);
}

TEST(ManualClock, TimersScheduledOrCancelledWhileFiringAreHonoured)
{
    Clock clock(Clock::Mode::manual);
    int repeats = 0;
    int chained = 0;
    Timer follow;
    Timer self;
    self = clock.schedule(1.0, true, [&] {
        if (++repeats == 2)
            self.invalidate();
        follow = clock.schedule(0.5, false, [&] { ++chained; });
    });
    clock.advance(10);
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(chained, 2);
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST(ManualClock, DroppingOrReplacingAHandleCancelsItsTimer)
{
    Clock clock(Clock::Mode::manual);
    int fired = 0;
    {
        Timer dropped = clock.schedule(1.0, true, [&] { ++fired; });
    }
    Timer replaced = clock.schedule(1.0, true, [&] { fired += 10; });
    replaced = clock.schedule(1.0, false, [&] { fired += 100; });
    Timer moved = std::move(replaced);
    EXPECT_FALSE(replaced.isValid());
    clock.advance(5);
    EXPECT_EQ(fired, 100);
}

TEST(SystemClock, RunsItsTimersFromTheEventLoop)
{
    Clock clock(Clock::Mode::system);
    int fired = 0;
    Timer timer = clock.schedule(0.0, false, [&] { ++fired; });
    EXPECT_TRUE(timer.isValid());
    for (int i = 0; i < 100 && fired == 0; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.isValid());
}
