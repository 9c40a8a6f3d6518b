#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The keep-awake read-outs' time texts. They follow the system's locale, not the window's
// language: the abbreviated unit words and the short relative forms the desktop's own
// formatters use. Spanish locales get the Spanish forms, every other locale the English ones.
namespace DurationTexts {

// A whole number of seconds in at most two abbreviated units, largest first, zero units left
// out: days, hours and minutes from 3600 s up (so no seconds from one hour on), else hours,
// minutes and seconds. Smaller units are dropped, not rounded: 7261 → "2h 1m", 0 → "0s".
QString formattedDuration(int seconds, const QLocale& locale = QLocale::system());

// `date` relative to `now` in the largest calendar unit that is not zero (years, months,
// weeks, days, hours, minutes, seconds), short style: "5 min. ago", "hace 5 min". The same
// moment counts as the future, as the formatters have it: "in 0 sec.".
QString relativeTimestamp(const QDateTime& date, const QDateTime& now, const QLocale& locale = QLocale::system());

} // namespace DurationTexts
