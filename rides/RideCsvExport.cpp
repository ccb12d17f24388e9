/*
 * Writes rides to a CSV file in steps. It counts the selected rides for progress, loads cyclist
 * names when every cyclist is exported, and writes a header from the column table. It then reads
 * the rides in ID order and turns each stored value into text in the user's units. The Selection's
 * WHERE text and bound values are shared by the count and the read. Any failure stores the
 * engine's or writer's message in error and stops; a cancel from progress stops with error left
 * empty.
 */
#include "rides/RideCsvExport.h"

#include "core/CsvValues.h"
#include "core/DateTimeUtil.h"
#include "core/DisplayRounding.h"
#include "core/RideIdRange.h"
#include "core/UnitPrefs.h"
#include "db/Tables.h"
#include "platform/SqlEngine.h"
#include "rides/RideCsvColumns.h"
#include "rides/RideNotes.h"
#include "rides/WeatherData.h"

#include <QHash>
#include <QSqlQuery>
#include <array>
#include <limits>

namespace {

using Field = CRideCsvColumns::Field;

// How often the progress is told, in rows.
constexpr int kProgressStep = 500;

// Zero or less counts as not recorded and gives an empty cell.
QString CountText(qint64 value) {
    return value > 0 ? QString::number(value) : QString();
}

// The ID bounds of the chosen days, and the rest of the selection.
struct Selection {
    // The WHERE text starts with a space so it can be appended straight after "FROM Rides". params
    // follow the order of its ? marks.
    QString where;
    QVariantList params;
};

Selection SelectionOf(const CsvExportChoice& choice) {
    Selection s;
    RideIdRange range;
    // A set from-day raises the lower bound to that day's first ID, and a set to-day lowers the
    // end to that day's end. An unset side keeps RideIdRange's default. The end is exclusive,
    // matching "ID < ?".
    if (choice.from.isValid())
        range.first = RideIdRange::ForDay(choice.from).first;
    if (choice.to.isValid())
        range.end = RideIdRange::ForDay(choice.to).end;
    s.where = QStringLiteral(" WHERE ID >= ? AND ID < ?");
    s.params << range.first << range.end;
    // A cyclist ID of 0 or less means every cyclist, so no CyclistID filter is added.
    if (choice.cyclistId > 0) {
        s.where += QStringLiteral(" AND CyclistID = ?");
        s.params << choice.cyclistId;
    }
    return s;
}

// The count exists only for progress reporting. It uses its own connection, and error is set only
// when preparing or running the query fails.
bool Count(const QString& connect, const Selection& s, qint64* count, QString* error) {
    CCranksheetSet rides(connect);
    QSqlDatabase db;
    if (!rides.Connection(&db, error))
        return false;
    QSqlQuery q(db);
    if (!platform::PrepareSql(q, db, QStringLiteral("SELECT COUNT(*) FROM Rides") + s.where)) {
        *error = q.lastError().text();
        return false;
    }
    for (const QVariant& p : s.params)
        q.addBindValue(p);
    if (!q.exec() || !q.next()) {
        *error = q.lastError().text();
        return false;
    }
    *count = q.value(0).toLongLong();
    return true;
}

bool CyclistNames(const QString& connect, QHash<qint64, QString>* names, QString* error) {
    CCyclistSet cyclists(connect);
    if (!cyclists.Open(QStringLiteral("SELECT * FROM Cyclist ORDER BY ID"))) {
        *error = cyclists.LastError();
        return false;
    }
    // Names are keyed by cyclist ID. A missing ID later looks up as an empty string.
    for (; !cyclists.IsEOF(); cyclists.MoveNext())
        names->insert(cyclists.GetLong(QStringLiteral("ID")),
                      cyclists.GetText(QStringLiteral("Cyclist")));
    *error = cyclists.LastError();
    // Success is judged by the last error after the walk, since IsEOF also ends the loop on a
    // failed read.
    return error->isEmpty();
}

QString TemperatureText(double stored, const CUnitPrefs& units) {
    // A stored value at or below kNoValue marks a reading that was not taken and gives an empty
    // cell. Any other value is written with one decimal.
    if (stored <= CWeatherData::kNoValue)
        return {};
    return DisplayText(units.ToDisplay(stored, kUnitTemperature), 1);
}

// The columns the export reads, by their place in the table, found once.
enum Read {
    // The order here must match kReadColumns, and kReadCount sizes both arrays.
    kCyclist,
    kStartDate,
    kStartTime,
    kFinishDate,
    kFinishTime,
    kRidingTime,
    kDistance,
    kElevation,
    kHrAvg,
    kHrMax,
    kHrMin,
    kCalories,
    kStartTemp,
    kMaxTemp,
    kEndTemp,
    kReadCount
};
constexpr const char* kReadColumns[kReadCount] = {
    "CyclistID",    "StartDate",      "StartTime",     "FinishDate",   "FinishTime",
    "RidingTime",   "Distance",       "ElevationGain", "HeartRateAvg", "HeartRateMax",
    "HeartRateMin", "CaloriesBurned", "StartTemp",     "MaxTemp",      "EndTemp"};
// The five columns a ride's note is stored over, in order.
constexpr const char* kNoteColumns[] = {"Notes", "NotesExt", "NotesExt2", "NotesExt3", "NotesExt4"};

// Looks up column indexes by name once, so each row's values are read by index.
struct Columns {
    std::array<int, kReadCount> at{};
    std::array<int, std::size(kNoteColumns)> notes{};
    explicit Columns(const CCranksheetSet& rides) {
        for (int i = 0; i < kReadCount; ++i)
            at[i] = rides.ColumnIndex(QLatin1String(kReadColumns[i]));
        for (size_t i = 0; i < notes.size(); ++i)
            notes[i] = rides.ColumnIndex(QLatin1String(kNoteColumns[i]));
    }
    // A long note continues from one column into the next, so joining the five in order rebuilds
    // the full stored text.
    QString Note(const CCranksheetSet& rides) const {
        QString stored;
        for (int column : notes)
            stored += rides.GetText(column);
        return stored;
    }
};

// Only the columns exported are read, with the ID they are ordered by and the note's columns.
QString SelectSql(const Selection& s) {
    // The result looks like "SELECT ID, CyclistID, ..., NotesExt4 FROM Rides WHERE ID >= ? AND ID
    // < ? ORDER BY ID".
    QStringList names{QStringLiteral("ID")};
    for (const char* column : kReadColumns)
        names << QLatin1String(column);
    for (const char* column : kNoteColumns)
        names << QLatin1String(column);
    return QStringLiteral("SELECT %1 FROM Rides").arg(names.join(QStringLiteral(", "))) + s.where +
           QStringLiteral(" ORDER BY ID");
}

// The value of one exported column of the ride at the row.
QString ValueOf(Field field, const CCranksheetSet& r, const Columns& c, const CUnitPrefs& units) {
    // Each Field maps to one stored column. ElapsedTime is not exported and gives empty text.
    switch (field) {
    case Field::Date:
        return CCsvValues::DateText(r.GetLong(c.at[kStartDate]));
    case Field::Start:
        return CCsvValues::ClockText(r.GetLong(c.at[kStartTime]));
    case Field::FinishDate:
        return CCsvValues::DateText(r.GetLong(c.at[kFinishDate]));
    case Field::Finish:
        return CCsvValues::ClockText(r.GetLong(c.at[kFinishTime]));
    case Field::RidingTime:
        return CDateTimeUtil::FormatSpan(
            TimeSpan::FromSeconds(std::max(0, r.GetLong(c.at[kRidingTime]))));
    case Field::ElapsedTime:
        return {};
    case Field::Distance:
        // Distance uses DisplayText's default decimals, while elevation and temperature use one.
        return DisplayText(units.ToDisplay(r.GetDouble(c.at[kDistance]), kUnitDistance));
    case Field::Elevation:
        return DisplayText(units.ToDisplay(r.GetDouble(c.at[kElevation]), kUnitElevation), 1);
    case Field::AvgHr:
        return CountText(r.GetByte(c.at[kHrAvg]));
    case Field::MaxHr:
        return CountText(r.GetByte(c.at[kHrMax]));
    case Field::MinHr:
        return CountText(r.GetByte(c.at[kHrMin]));
    case Field::Calories:
        return CountText(r.GetLong(c.at[kCalories]));
    case Field::StartTemp:
        return TemperatureText(r.GetDouble(c.at[kStartTemp]), units);
    case Field::MaxTemp:
        return TemperatureText(r.GetDouble(c.at[kMaxTemp]), units);
    case Field::EndTemp:
        return TemperatureText(r.GetDouble(c.at[kEndTemp]), units);
    case Field::Notes:
        // The note's stored text is turned back into the typed form before it is written.
        return CRideNotes::ToTyped(c.Note(r));
    }
    return {};
}

} // namespace

bool CRideCsvExport::Write(const QString& connect, const CsvExportChoice& choice,
                           const CUnitPrefs& units, CCsvFile& out,
                           const CsvExportProgress& progress, QString* error) {
    error->clear();
    const Selection selection = SelectionOf(choice);
    qint64 total = 0;
    QHash<qint64, QString> cyclists;
    const bool everyCyclist = choice.cyclistId <= 0;
    // The count and names are loaded before anything is written, so a database failure leaves the
    // file without a header.
    if (!Count(connect, selection, &total, error) ||
        (everyCyclist && !CyclistNames(connect, &cyclists, error)))
        return false;

    QList<Field> fields;
    QStringList header;
    if (everyCyclist)
        header << QStringLiteral("Cyclist");
    // Fields and header names are collected together, so each row's values line up with the header
    // column for column. The Cyclist column, when present, comes first in both.
    for (const CRideCsvColumns::Column& column : CRideCsvColumns::Columns()) {
        if (column.exported) {
            fields << column.field;
            header << CRideCsvColumns::Header(column, units);
        }
    }
    auto writeFailed = [&] {
        *error = out.ErrorText();
        return false;
    };
    if (!out.Add(header))
        return writeFailed();

    CCranksheetSet rides(connect);
    const Columns columns(rides);
    // Rows are read once, in order, so a forward-only recordset is enough.
    if (!rides.Open(CRecordset::forwardOnly, SelectSql(selection), selection.params)) {
        *error = rides.LastError();
        return false;
    }
    qint64 done = 0;
    QStringList values;
    for (; !rides.IsEOF(); rides.MoveNext()) {
        values.clear();
        if (everyCyclist)
            values << cyclists.value(rides.GetLong(columns.at[kCyclist]));
        for (Field field : fields)
            values << ValueOf(field, rides, columns, units);
        if (!out.Add(values))
            return writeFailed();
        // Progress is reported every 500 rows and the callback can cancel. With 1200 rides it is
        // called at 500 and 1000, then once more with 1200 after the loop, where its result is
        // ignored.
        if (++done % kProgressStep == 0 && progress && !progress(done, total))
            return false;
    }
    // The loop also ends on a failed read, which only the last error tells apart from the end of
    // the rides.
    if (!rides.LastError().isEmpty()) {
        *error = rides.LastError();
        return false;
    }
    if (progress)
        progress(done, total);
    return true;
}
