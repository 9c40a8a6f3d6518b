#include "Utilities/LogTime.h"

#include <ctime>

namespace LogTime {
namespace {

constexpr std::int64_t secondsPerDay = 86400;

std::int64_t floorDivide(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor < 0) ? quotient - 1 : quotient;
}

void twoDigits(char* out, int value)
{
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
}

} // namespace

void format(char* out, std::int64_t utcSeconds, long nanoseconds, int offsetSeconds)
{
    const std::int64_t local = utcSeconds + offsetSeconds;
    const auto ofDay = static_cast<int>(local - floorDivide(local, secondsPerDay) * secondsPerDay);
    const auto milliseconds = static_cast<int>(nanoseconds / 1'000'000);
    twoDigits(out, ofDay / 3600);
    out[2] = ':';
    twoDigits(out + 3, ofDay / 60 % 60);
    out[5] = ':';
    twoDigits(out + 6, ofDay % 60);
    out[8] = '.';
    out[9] = static_cast<char>('0' + milliseconds / 100);
    twoDigits(out + 10, milliseconds % 100);
}

int OffsetCache::offsetAt(std::int64_t utcSeconds)
{
    const std::int64_t minute = floorDivide(utcSeconds, 60);
    if (minute != m_minute) {
        m_minute = minute;
        // localtime_r alone keeps the zone it first read; tzset looks at TZ and the file again.
        tzset();
        const auto seconds = static_cast<std::time_t>(utcSeconds);
        std::tm local;
        m_offset = localtime_r(&seconds, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
    }
    return m_offset;
}

void formatNow(char* out)
{
    std::timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    thread_local OffsetCache cache;
    format(out, now.tv_sec, now.tv_nsec, cache.offsetAt(now.tv_sec));
}

} // namespace LogTime
