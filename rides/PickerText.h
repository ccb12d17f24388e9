#pragma once
// How the ride editor's date and time pickers read what the user types into them, and the texts
// they show. A typed text is taken as typed: a text that names no real date or time is never
// turned into another value; it gets the code of the date or time check that says what is wrong.

#include <QDate>
#include <QString>
#include <QTime>

class CPickerText {
public:
    // "M/D/YYYY": month and day with one or two digits, the year with four, 1900 to 9999. The date
    // code of the text (CDateTimeUtil::DateCode; DateEmpty for an empty text) and, when it is 0,
    // the day.
    static short ReadDate(const QString& text, QDate* day = nullptr);
    // "H:MM" or "H:MM:SS", hours 0 to 23, or 1 to 12 followed by AM or PM (any case, a blank before
    // it or not, "A" and "P" alone too). The time code of the text (CDateTimeUtil::TimeCode;
    // TimeEmpty for an empty text) and, when it is 0, the time of day.
    static short ReadTime(const QString& text, QTime* time = nullptr);

    // "M/DD/YYYY", as the program writes dates.
    static QString DateText(const QDate& day);
    // "H:MM:SS AM" on a twelve-hour clock, else "H:MM:SS".
    static QString TimeText(const QTime& time, bool twelveHour);
};
