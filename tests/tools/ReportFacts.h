#pragma once
// What the report-pdfs tool asks its reports for, read from the database it prints (opened
// read-only, through a connection of its own): for a cyclist, the years, months, day and courses
// with the most rides, so that the reports printed are full ones.

#include <QDate>
#include <QList>
#include <QString>

struct CyclistFacts {
    QList<int> years;            // the busiest year, then the last year with rides
    QList<QDate> calendarMonths; // the busiest month first, then those of the first and last ride
    QDate busyDay;               // the day with the most rides
    QList<qint32> courses;       // the two courses ridden most
};

// Opens the database read-only; the error, or empty.
QString OpenFacts(const QString& database);
CyclistFacts ReadCyclistFacts(qint32 cyclistId);
