/*
 * Opens the printed database through its own read-only SQLite connection and reads a cyclist's
 * facts from the Rides table. Each ride ID carries its date, so dividing the ID groups rides by
 * year, month or day. OpenFacts must succeed before ReadCyclistFacts, because every query looks
 * the connection up by its name. If any lookup finds no rows, the facts are returned empty.
 */
#include "tests/tools/ReportFacts.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cstdio>

namespace {

// Column finds the connection only by this name, so it exists only after OpenFacts has added it.
const QString kConnection = QStringLiteral("report-pdfs-facts");

// The first column of every row of the query over the cyclist's rides (every parameter is the
// cyclist). A ride ID is the date key
// (yyyymmdd) times 100 plus the ride's number in its day.
QList<qint64> Column(const QString& sql, qint32 cyclistId) {
    QSqlQuery query(QSqlDatabase::database(kConnection));
    QList<qint64> out;
    if (!query.prepare(sql)) {
        std::fprintf(stderr, "%s\n", qPrintable(query.lastError().text()));
        return out;
    }
    // Binds the cyclist once for each '?' in the text, so the two halves of the UNION query both
    // get it.
    for (qsizetype i = sql.count(u'?'); i > 0; --i)
        query.addBindValue(cyclistId);
    // A failed exec is only reported; next() then yields no rows and the list comes back empty.
    if (!query.exec())
        std::fprintf(stderr, "%s\n", qPrintable(query.lastError().text()));
    while (query.next())
        out << query.value(0).toLongLong();
    return out;
}

// The period (the ride ID divided by `per`) with the most rides, ties to the earliest.
QString Busiest(qint64 per) {
    // For ID 2026031402, a per of 1000000 gives 2026, 10000 gives 202603 and 100 gives the day key
    // 20260314.
    return QStringLiteral("SELECT ID / %1 AS p FROM Rides WHERE CyclistID = ? GROUP BY p "
                          "ORDER BY COUNT(*) DESC, p LIMIT 1")
        .arg(per);
}

QDate DayOfKey(qint64 key) {
    // 20260314 gives year 2026, month 3, day 14.
    return QDate(int(key / 10000), int(key / 100 % 100), int(key % 100));
}

} // namespace

QString OpenFacts(const QString& database) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(database);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open())
        return db.lastError().text();
    return QString();
}

CyclistFacts ReadCyclistFacts(qint32 cyclistId) {
    CyclistFacts facts;
    const QList<qint64> busyYear = Column(Busiest(1000000), cyclistId);
    const QList<qint64> busyMonth = Column(Busiest(10000), cyclistId);
    const QList<qint64> busyDay = Column(Busiest(100), cyclistId);
    const QList<qint64> ends =
        Column(QStringLiteral("SELECT MIN(ID) / 100 FROM Rides WHERE CyclistID = ? UNION ALL "
                              "SELECT MAX(ID) / 100 FROM Rides WHERE CyclistID = ?"),
               cyclistId);
    // MIN and MAX give a row each even with no rides, so the grouped queries, which then give
    // none, are what detect a cyclist without rides.
    if (busyYear.isEmpty() || busyMonth.isEmpty() || busyDay.isEmpty() || ends.size() != 2)
        return facts;
    facts.years << int(busyYear[0]);
    // ends[1] is the last ride's day key, so /10000 is its year; it is added only when it differs
    // from the busiest year.
    if (ends[1] / 10000 != busyYear[0])
        facts.years << int(ends[1] / 10000);
    // 202603 * 100 + 1 = 20260301, the first of the busiest month.
    facts.calendarMonths << DayOfKey(busyMonth[0] * 100 + 1);
    for (qint64 key : ends)
        if (const QDate month = DayOfKey(key / 100 * 100 + 1);
            !facts.calendarMonths.contains(month))
            facts.calendarMonths << month;
    facts.busyDay = DayOfKey(busyDay[0]);
    // Rides with Course 0 or below are left out; ties go to the lower course number.
    for (qint64 course : Column(QStringLiteral("SELECT Course FROM Rides WHERE CyclistID = ? AND "
                                               "Course > 0 GROUP BY Course "
                                               "ORDER BY COUNT(*) DESC, Course LIMIT 2"),
                                cyclistId))
        facts.courses << qint32(course);
    return facts;
}
