/*
 * Builds ride selections from small factories, each starting from a simpler one, and turns a
 * selection into a single SQL text. Query appends each condition together with its value, so
 * placeholders and bound parameters always line up.
 */
#include "reports/stats/RideSelection.h"

RideSelection RideSelection::AllYears(qint32 cyclistId) {
    RideSelection s;
    s.cyclistId = cyclistId;
    return s;
}

RideSelection RideSelection::Year(qint32 cyclistId, int year) {
    // The lower bound is the year's first ID and the upper bound is the end of its December, with
    // Period making the lower bound exclusive.
    return Period(cyclistId,
                  {RideIdRange::ForYear(year).first, RideIdRange::ForMonth(year, 12).end});
}

RideSelection RideSelection::Period(qint32 cyclistId, const RideIdRange& ids) {
    RideSelection s = Within(cyclistId, ids);
    s.afterFirst = true;
    return s;
}

RideSelection RideSelection::Within(qint32 cyclistId, const RideIdRange& ids) {
    RideSelection s = AllYears(cyclistId);
    s.ids = ids;
    return s;
}

RideSelection RideSelection::Course(qint32 cyclistId, qint32 course, const QDate& from) {
    // From gives only a lower bound, and Period makes it exclusive.
    RideSelection s = Period(cyclistId, RideIdRange::From(from));
    s.course = course;
    return s;
}

RideSelection RideSelection::Component(const ComponentRides& rides, int fromDateKey) {
    RideSelection s;
    s.component = rides;
    // afterFirst stays false, so the lower bound is inclusive; cyclistId stays 0 because the
    // component branch never uses it.
    s.ids = RideIdRange::From(fromDateKey);
    return s;
}

RideQuery RideSelection::Query(const QString& columns) const {
    RideQuery q;
    q.sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Rides WHERE ");
    if (component) {
        QStringList uses;
        for (const QString& column : component->columns) {
            // There is one placeholder per column, all bound to the same component ID: two columns
            // A and B give "(A = ? OR B = ?)" with params [id, id].
            uses << column + QStringLiteral(" = ?");
            q.params << component->id;
        }
        q.sql += QStringLiteral("(") + uses.join(QStringLiteral(" OR ")) +
                 QStringLiteral(") AND (DisableMaintenance IS NULL OR DisableMaintenance = 0)");
    } else {
        q.sql += QStringLiteral("CyclistID = ?");
        q.params << cyclistId;
    }
    // Each bound is added only when set, so a range with neither bound adds no ID condition.
    if (ids.HasFirst()) {
        q.sql += afterFirst ? QStringLiteral(" AND ID > ?") : QStringLiteral(" AND ID >= ?");
        q.params << ids.first;
    }
    if (ids.HasEnd()) {
        q.sql += QStringLiteral(" AND ID < ?");
        q.params << ids.end;
    }
    if (course) {
        q.sql += QStringLiteral(" AND Course = ?");
        q.params << *course;
    }
    // byBike sorts by bike first, which breaks the pure ride ID order that CRideUnits relies on.
    q.sql += byBike ? QStringLiteral(" ORDER BY BikeID, ID") : QStringLiteral(" ORDER BY ID");
    return q;
}
