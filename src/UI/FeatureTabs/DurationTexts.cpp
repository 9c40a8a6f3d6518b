#include "UI/FeatureTabs/DurationTexts.h"

#include <array>
#include <cstdlib>

namespace DurationTexts {
namespace {

bool isSpanish(const QLocale& locale) { return locale.language() == QLocale::Spanish; }

enum class Unit { year, month, week, day, hour, minute, second };

// The abbreviated unit suffixes of a duration ("2h 1m", "2h 1min").
QString durationSuffix(Unit unit, bool spanish)
{
    switch (unit) {
    case Unit::day: return QStringLiteral("d");
    case Unit::hour: return QStringLiteral("h");
    case Unit::minute: return spanish ? QStringLiteral("min") : QStringLiteral("m");
    case Unit::second: return QStringLiteral("s");
    case Unit::year:
    case Unit::month:
    case Unit::week: break;
    }
    return QString();
}

// The short relative forms: the unit word after the count, by count for the one unit whose
// word has a plural.
QString relativeUnit(Unit unit, qint64 count, bool spanish)
{
    if (spanish) {
        switch (unit) {
        case Unit::year: return QStringLiteral("a");
        case Unit::month: return QStringLiteral("m");
        case Unit::week: return QStringLiteral("sem.");
        case Unit::day: return QStringLiteral("d");
        case Unit::hour: return QStringLiteral("h");
        case Unit::minute: return QStringLiteral("min");
        case Unit::second: return QStringLiteral("s");
        }
        return QString();
    }
    switch (unit) {
    case Unit::year: return QStringLiteral("yr.");
    case Unit::month: return QStringLiteral("mo.");
    case Unit::week: return QStringLiteral("wk.");
    case Unit::day: return count == 1 ? QStringLiteral("day") : QStringLiteral("days");
    case Unit::hour: return QStringLiteral("hr.");
    case Unit::minute: return QStringLiteral("min.");
    case Unit::second: return QStringLiteral("sec.");
    }
    return QString();
}

// Whole calendar units from `from` up to `to` (from <= to), truncated, as a calendar counts them.
struct Span {
    qint64 years = 0;
    qint64 months = 0;
    qint64 seconds = 0;
};

Span spanBetween(const QDateTime& from, const QDateTime& to)
{
    Span span;
    QDateTime cursor = from;
    while (cursor.addYears(1) <= to) {
        cursor = cursor.addYears(1);
        ++span.years;
    }
    while (cursor.addMonths(1) <= to) {
        cursor = cursor.addMonths(1);
        ++span.months;
    }
    span.seconds = cursor.secsTo(to);
    return span;
}

} // namespace

QString formattedDuration(int seconds, const QLocale& locale)
{
    const bool spanish = isSpanish(locale);
    const qint64 magnitude = std::llabs(static_cast<qint64>(seconds));
    struct Part {
        Unit unit;
        qint64 value;
    };
    std::array<Part, 3> parts{};
    if (magnitude >= 3600)
        parts = {Part{Unit::day, magnitude / 86400}, Part{Unit::hour, magnitude % 86400 / 3600},
                 Part{Unit::minute, magnitude % 3600 / 60}};
    else
        parts = {Part{Unit::hour, 0}, Part{Unit::minute, magnitude / 60}, Part{Unit::second, magnitude % 60}};

    QString text;
    int shown = 0;
    for (const Part& part : parts) {
        if (part.value == 0 || shown == 2)
            continue;
        if (shown > 0)
            text += QLatin1Char(' ');
        text += QString::number(part.value) + durationSuffix(part.unit, spanish);
        ++shown;
    }
    // Nothing but zeros: the smallest unit, at zero.
    if (shown == 0)
        text = QStringLiteral("0") + durationSuffix(parts.back().unit, spanish);
    return seconds < 0 ? QStringLiteral("-") + text : text;
}

QString relativeTimestamp(const QDateTime& date, const QDateTime& now, const QLocale& locale)
{
    const bool spanish = isSpanish(locale);
    const bool past = date < now;
    const Span span = past ? spanBetween(date, now) : spanBetween(now, date);
    const qint64 weeks = span.seconds / 604800;
    const qint64 days = span.seconds % 604800 / 86400;
    const qint64 hours = span.seconds % 86400 / 3600;
    const qint64 minutes = span.seconds % 3600 / 60;
    const qint64 secs = span.seconds % 60;

    Unit unit = Unit::second;
    qint64 count = secs;
    for (const auto& [candidate, value] : {std::pair{Unit::year, span.years}, std::pair{Unit::month, span.months},
                                           std::pair{Unit::week, weeks}, std::pair{Unit::day, days},
                                           std::pair{Unit::hour, hours}, std::pair{Unit::minute, minutes}}) {
        if (value != 0) {
            unit = candidate;
            count = value;
            break;
        }
    }

    const QString amount = QString::number(count) + QLatin1Char(' ') + relativeUnit(unit, count, spanish);
    if (spanish)
        return (past ? QStringLiteral("hace ") : QStringLiteral("dentro de ")) + amount;
    return past ? amount + QStringLiteral(" ago") : QStringLiteral("in ") + amount;
}

} // namespace DurationTexts
