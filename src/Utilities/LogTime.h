#pragma once

#include <cstdint>
#include <limits>

// The time of a log line, "HH:mm:ss.SSS" on the user's local clock, for the price of a read
// of the clock (no system call).
//
// Asking the C library for local time costs a look at the time-zone file each time, so the
// offset from UTC is kept per thread and asked again only when a line falls in a new minute
// of the UTC clock. Every zone changes its offset (daylight saving, new rules) on a whole
// minute, so a minute never straddles a change and the cached offset is always the right
// one. The minute's first line also looks again at TZ and the zone file (one stat), so a
// new time zone shows from the next minute on.
namespace LogTime {

constexpr int textLength = 12;

// Writes the 12 characters of the time `offsetSeconds` east of UTC; no terminator.
void format(char* out, std::int64_t utcSeconds, long nanoseconds, int offsetSeconds);

// The local offset from UTC, looked up once per UTC minute.
class OffsetCache {
public:
    int offsetAt(std::int64_t utcSeconds);

private:
    std::int64_t m_minute = std::numeric_limits<std::int64_t>::min();
    int m_offset = 0;
};

// The current time on this thread's cache.
void formatNow(char* out);

} // namespace LogTime
