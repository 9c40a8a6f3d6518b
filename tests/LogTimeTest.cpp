#include "Utilities/LogTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

namespace {

std::string formatted(std::int64_t utcSeconds, long nanoseconds, int offsetSeconds)
{
    char text[LogTime::textLength];
    LogTime::format(text, utcSeconds, nanoseconds, offsetSeconds);
    return std::string(text, sizeof text);
}

// 2024-03-31 01:00:00 UTC and 2024-10-27 01:00:00 UTC: central Europe's changes that year.
constexpr std::int64_t springForward = 1711846800;
constexpr std::int64_t fallBack = 1729990800;

// Sets TZ for the test and puts the process's own back afterwards.
class TimeZone : public ::testing::Test {
protected:
    TimeZone()
    {
        if (const char* zone = std::getenv("TZ"))
            m_saved = zone;
    }
    ~TimeZone() override
    {
        if (m_saved)
            setenv("TZ", m_saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void use(const char* zone) { setenv("TZ", zone, 1); }

private:
    std::optional<std::string> m_saved;
};

} // namespace

TEST(LogTimeFormat, LocalTimeOfDayWithMilliseconds)
{
    struct Case {
        std::int64_t utcSeconds;
        long nanoseconds;
        int offset;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, 0, "00:00:00.000"},
        {86399, 999'999'999, 0, "23:59:59.999"},       // milliseconds truncated, never rounded up
        {5 * 3600, 123'456'789, -5 * 3600, "00:00:00.123"},
        {1800, 7'000'000, -3600, "23:30:00.007"},      // west of UTC, back over midnight
        {0, 40'000'000, 5 * 3600 + 45 * 60, "05:45:00.040"},
        {12 * 3600, 0, 14 * 3600, "02:00:00.000"},     // east of UTC, into the next day
        {-1, 500'000'000, 0, "23:59:59.500"},          // before 1970
        {springForward + 3723, 0, 7200, "04:02:03.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatted(c.utcSeconds, c.nanoseconds, c.offset), c.expected) << c.utcSeconds << " " << c.offset;
}

TEST_F(TimeZone, OffsetFollowsDaylightSavingAtTheMinuteItChanges)
{
    use("CET-1CEST,M3.5.0,M10.5.0/3");
    LogTime::OffsetCache cache;
    struct Case {
        std::int64_t utcSeconds;
        int offset;
    };
    const Case cases[] = {
        {springForward - 1, 3600},
        {springForward, 7200},
        {springForward + 59, 7200},
        {fallBack - 1, 7200},
        {fallBack, 3600},
        {springForward - 60, 3600}, // the clock stepped back
    };
    for (const Case& c : cases)
        EXPECT_EQ(cache.offsetAt(c.utcSeconds), c.offset) << c.utcSeconds;
}

TEST_F(TimeZone, ANewTimeZoneShowsFromTheNextMinute)
{
    use("UTC0");
    LogTime::OffsetCache cache;
    const std::int64_t minute = fallBack + 600;
    EXPECT_EQ(cache.offsetAt(minute), 0);

    use("<+0545>-5:45");
    EXPECT_EQ(cache.offsetAt(minute + 59), 0) << "the minute keeps its offset";
    EXPECT_EQ(cache.offsetAt(minute + 60), 5 * 3600 + 45 * 60);

    use("<-03>3");
    EXPECT_EQ(cache.offsetAt(minute + 120), -3 * 3600);
}

TEST_F(TimeZone, NowIsTheLocalClock)
{
    use("<+0530>-5:30");
    // Read on the clock the format reads: std::time may lag it by a tick, across a second.
    const auto now = [] {
        std::timespec t;
        clock_gettime(CLOCK_REALTIME, &t);
        return static_cast<std::int64_t>(t.tv_sec);
    };
    // A fresh thread has a fresh cache, so the zone set here is the one it reads.
    std::string text;
    std::int64_t before = 0;
    std::int64_t after = 0;
    std::thread([&] {
        before = now();
        char buffer[LogTime::textLength];
        LogTime::formatNow(buffer);
        after = now();
        text.assign(buffer, sizeof buffer);
    }).join();
    // Some second between both ends of the call, as the format would show it.
    bool shown = false;
    for (std::int64_t second = before; second <= after && !shown; ++second)
        shown = text.substr(0, 8) == formatted(second, 0, 5 * 3600 + 30 * 60).substr(0, 8);
    EXPECT_TRUE(shown) << text << " between " << formatted(before, 0, 5 * 3600 + 30 * 60) << " and "
                       << formatted(after, 0, 5 * 3600 + 30 * 60);
}
