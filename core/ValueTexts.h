#pragma once
// The texts every window, report and message shows for a day, a clock time, a length of time and a
// distance, so that a value reads the same wherever it appears. Figures cut for display go through
// DisplayText (core/DisplayRounding.h); the integer encodings are in core/DateTimeUtil.h.

#include <QString>
#include <QtGlobal>

class CUnitPrefs;
class QDate;
class QTime;

namespace core {

// "M/DD/YYYY": the month as it is, the day in two digits, the year in four (7/04/2003).
QString DayText(int year, int month, int day);
QString DayText(const QDate& day);
// The day text of a date number (CDateTimeUtil::FormatDateNumber), blank for no date (0).
QString DateOrBlank(int dateNumber);

// "H:MM:SS": the hours in as many digits as they need, minutes and seconds in two. The parts are
// shown as given, so a text built from typed fields shows what was typed ("1:75:00").
QString ClockText(qint64 hours, qint64 minutes, qint64 seconds);
QString ClockText(const QTime& time);
// A length of time in whole hours (days not split off), minutes and seconds; "-" before a
// negative length.
QString ClockText(qint64 seconds);

// A distance stored in miles, in the user's unit rounded to two decimals, with the unit's label
// ("12.35 km").
QString DistanceWithUnit(double miles, const CUnitPrefs& units);

} // namespace core
