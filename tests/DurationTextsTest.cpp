#include "UI/FeatureTabs/DurationTexts.h"

#include <gtest/gtest.h>

namespace {

const QLocale kEnglish(QStringLiteral("en_US"));
const QLocale kSpanish(QStringLiteral("es_ES"));

struct DurationCase {
    int seconds;
    const char* english;
    const char* spanish;
};

// Below one hour: hours, minutes and seconds; from one hour up: days, hours and minutes.
// At most two units, zero units left out, smaller ones dropped.
const DurationCase kDurations[] = {
    {0, "0s", "0s"},
    {1, "1s", "1s"},
    {59, "59s", "59s"},
    {60, "1m", "1min"},
    {125, "2m 5s", "2min 5s"},
    {180, "3m", "3min"},
    {3599, "59m 59s", "59min 59s"},
    {3600, "1h", "1h"},
    {3661, "1h 1m", "1h 1min"},
    {7261, "2h 1m", "2h 1min"},
    {7200, "2h", "2h"},
    {86399, "23h 59m", "23h 59min"},
    {86400, "1d", "1d"},
    {90000, "1d 1h", "1d 1h"},
    {90061, "1d 1h", "1d 1h"},
    {173100, "2d 5m", "2d 5min"},
};

TEST(FormattedDuration, FollowsTheLocaleUnderTheUnitRules)
{
    for (const DurationCase& c : kDurations) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(DurationTexts::formattedDuration(c.seconds, kEnglish), QString::fromUtf8(c.english));
        EXPECT_EQ(DurationTexts::formattedDuration(c.seconds, kSpanish), QString::fromUtf8(c.spanish));
    }
}

TEST(FormattedDuration, LocalesOtherThanSpanishTakeTheEnglishForms)
{
    EXPECT_EQ(DurationTexts::formattedDuration(125, QLocale(QStringLiteral("de_DE"))), QStringLiteral("2m 5s"));
    EXPECT_EQ(DurationTexts::formattedDuration(125, QLocale(QStringLiteral("es_MX"))), QStringLiteral("2min 5s"));
}

struct RelativeCase {
    const char* label;
    // The date as an offset from now.
    qint64 seconds;
    int months;
    int years;
    const char* english;
    const char* spanish;
};

// The largest calendar unit that is not zero, counted whole; the same moment reads as the future.
const RelativeCase kRelative[] = {
    {"now", 0, 0, 0, "in 0 sec.", "dentro de 0 s"},
    {"1 s ago", -1, 0, 0, "1 sec. ago", "hace 1 s"},
    {"59 s ago", -59, 0, 0, "59 sec. ago", "hace 59 s"},
    {"90 s ago", -90, 0, 0, "1 min. ago", "hace 1 min"},
    {"59 min 59 s ago", -3599, 0, 0, "59 min. ago", "hace 59 min"},
    {"1 h ago", -3600, 0, 0, "1 hr. ago", "hace 1 h"},
    {"5 h ago", -5 * 3600, 0, 0, "5 hr. ago", "hace 5 h"},
    {"1 day ago", -86400, 0, 0, "1 day ago", "hace 1 d"},
    {"6 days ago", -6 * 86400, 0, 0, "6 days ago", "hace 6 d"},
    {"8 days ago", -8 * 86400, 0, 0, "1 wk. ago", "hace 1 sem."},
    {"2 months ago", 0, -2, 0, "2 mo. ago", "hace 2 m"},
    {"3 years ago", 0, 0, -3, "3 yr. ago", "hace 3 a"},
    {"in 5 s", 5, 0, 0, "in 5 sec.", "dentro de 5 s"},
    {"in 2 days", 2 * 86400, 0, 0, "in 2 days", "dentro de 2 d"},
    {"in 1 day", 86400, 0, 0, "in 1 day", "dentro de 1 d"},
};

TEST(RelativeTimestamp, ShortFormsOfTheLargestUnitThatIsNotZero)
{
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0, 0), Qt::UTC);
    for (const RelativeCase& c : kRelative) {
        SCOPED_TRACE(c.label);
        const QDateTime date = now.addYears(c.years).addMonths(c.months).addSecs(c.seconds);
        EXPECT_EQ(DurationTexts::relativeTimestamp(date, now, kEnglish), QString::fromUtf8(c.english));
        EXPECT_EQ(DurationTexts::relativeTimestamp(date, now, kSpanish), QString::fromUtf8(c.spanish));
    }
}

} // namespace
