#pragma once
// Which rides a report reads, and the one SQL text that reads them. Every value reaches SQL as a
// bound parameter; the column names are fixed names, never typed text.

#include "core/RideIdRange.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>
#include <optional>

// The rides that used one component: any of its ride columns holds its ID. They are the rides of
// every cyclist, except those kept out of maintenance.
struct ComponentRides {
    QStringList columns;
    qint32 id = 0;

    bool operator==(const ComponentRides&) const = default;
};

// An SQL text and its bound parameters, in order.
struct RideQuery {
    QString sql;
    QVariantList params;

    bool operator==(const RideQuery&) const = default;
};

// One cyclist's rides (or a component's), with IDs in a range, optionally of one course. Each
// report keeps the bounds it was given: the period reports bound a period by "ID > first", the
// calendar and the component lists by "ID >= first". The two select the same rides, as no ride
// has the day sequence 00, but each report keeps its own query.
struct RideSelection {
    qint32 cyclistId = 0;
    RideIdRange ids;         // every ID unless bounded
    bool afterFirst = false; // the lower bound is "ID > ids.first"
    std::optional<qint32> course;
    std::optional<ComponentRides> component; // every cyclist's rides with the component
    bool byBike = false;                     // ordered by bike, then ride ID; otherwise by ride ID

    bool operator==(const RideSelection&) const = default;

    // Every ride of the cyclist.
    static RideSelection AllYears(qint32 cyclistId);
    // The rides of a year as the period tables and charts bound it: IDs above year x 1000000 and
    // below the end of its December.
    static RideSelection Year(qint32 cyclistId, int year);
    // The rides of a period of a list or of the rider statistics: IDs above ids.first and
    // below ids.end.
    static RideSelection Period(qint32 cyclistId, const RideIdRange& ids);
    // The rides with IDs in the range.
    static RideSelection Within(qint32 cyclistId, const RideIdRange& ids);
    // The rides on a course from a day on: IDs above the day's date key x 100.
    static RideSelection Course(qint32 cyclistId, qint32 course, const QDate& from);
    // Every cyclist's rides with the component from the day of a date key on, that day's first
    // ride included.
    static RideSelection Component(const ComponentRides& rides, int fromDateKey);

    // "SELECT <columns> FROM Rides WHERE ... ORDER BY ..." with its parameters.
    RideQuery Query(const QString& columns) const;
};
