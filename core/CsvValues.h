#pragma once
// The values of a table read from comma-separated text: column headers matched by name whatever
// their case, spacing or unit, and the dates, clock times, durations and numbers spreadsheets and
// other ride logs write.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

class CCsvValues {
public:
    // A header as it is matched: lower case, the unit in brackets or as its last word taken off,
    // "_" and "-" as spaces, spaces collapsed. "Distance (km)", "distance_km" and "DISTANCE [Km]"
    // are all "distance" with the unit "km".
    struct Header {
        QString name;
        QString unit; // lower case, empty when the header names none
    };
    static Header SplitHeader(const QString& header);

    // The date forms of a file: ISO (2024-05-31), month first (5/31/2024) and day first
    // (31.5.2024), the form told by the separator.
    enum class DateForm { Iso, MonthFirst, DayFirst };
    // The form a date text is written in; none for a text that is none of them.
    static std::optional<DateForm> FormOf(const QString& date);
    // The date of a text written in its form; invalid when it is no real date.
    static QDate ParseDate(const QString& text);
    // Whether a file's dates can be read only one way. Dates with "/" whose first number is
    // above 12 are written day first, so none of the file's "/" dates can be taken month first:
    // the file is refused with a message asking for ISO dates. `firstBad` is the first such date.
    static bool DatesUnambiguous(const QStringList& dates, QString* firstBad);
    static QString AmbiguousDatesText(const QString& date);

    // A clock time: H:MM or H:MM:SS, on the 24 hour clock or followed by AM or PM.
    static std::optional<QTime> ParseTime(const QString& text);
    // A duration: H:MM:SS, H:MM, or a plain number of seconds.
    static std::optional<qint64> ParseDuration(const QString& text);
    // A number written with a decimal point; none for anything else (a decimal comma among
    // comma-separated values is a quoted text no spreadsheet writes for a number).
    static std::optional<double> ParseNumber(const QString& text);

    // The written forms: a stored date number as YYYY-MM-DD and a time number as HH:MM:SS; empty
    // for a value that is no real date or time.
    static QString DateText(int dateNumber);
    static QString ClockText(int timeNumber);
};
