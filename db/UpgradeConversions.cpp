/*
 * Upgrade steps that run on a database given by its connect string. They seed the ride-type,
 * difficulty and weather lists with their built-in names, turn legacy built-in codes in Rides into
 * Ids of list rows, zero the new counter columns of the equipment tables, mark unrecorded
 * temperatures and winds, and fill the MaintenanceLog date keys. Each step opens its own write
 * transaction, walks a record object with WalkRows and commits after the walk. The temperature and
 * maintenance steps add their upgrade mark in that same transaction, so the mark and the data are
 * committed together. Errors go either to *error or to the platform prompts.
 */
#include "db/UpgradeConversions.h"

#include "core/DateTimeUtil.h"
#include "db/LayoutHistory.h"
#include "db/Tables.h"
#include "db/WriteTransaction.h"
#include "platform/DataSource.h"
#include "platform/Prompts.h"
#include "platform/SafeFile.h"
#include "resources/StringTable.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <vector>

namespace db {

namespace {

// Temperatures and wind speeds that were not recorded hold this marker.
constexpr double kNotRecorded = -9999.0;

struct LookupDef {
    TableId table;
    const char* nameColumn;
    int first, last;                      // the built-in codes (string numbers)
    std::vector<const char*> rideColumns; // the Rides columns holding the codes
};

// The array is indexed by the enum's value, so its order must match LookupList's order.
const LookupDef& Def(LookupList list) {
    static const LookupDef defs[] = {
        {TableId::RideTypes, "RideType", 1200, 1220, {"RideType"}},
        {TableId::RideDifficulty, "RatingName", 1300, 1306, {"DifficultyRating"}},
        {TableId::WeatherTypes, "Weather", 1400, 1413, {"StartWx", "MaxWx", "EndWx"}},
    };
    return defs[static_cast<int>(list)];
}

// Walks every row of an open record object: step(rs) handles the current row and answers false
// to stop. False with *error when moving on fails.
template <typename Step> bool WalkRows(CRecordset& rs, QString* error, Step step) {
    // step handles the current row before moving on. When step answers false, *error is left
    // untouched, so step must set its own message. error must not be null.
    while (!rs.IsEOF()) {
        if (!step())
            return false;
        if (!rs.MoveNext()) {
            *error = rs.LastError();
            return false;
        }
    }
    return true;
}

// An update that fails for a reason; an edit that changed nothing is no failure.
bool UpdateFailed(CRecordset& rs) {
    // Only Failed counts as a failure. An edit that wrote nothing is not one.
    return rs.Update() == CRecordset::UpdateResult::Failed;
}

// The counter columns the version-2 data conversion clears in one equipment table.
std::vector<int> ClearedColumns(const TableDef& table) {
    // Matches names ending in "UserMod", or C plus a single digit plus Replace, Distance or Time.
    // For example "C1Replace" and "c3time" match, but "C10Time" does not.
    static const QRegularExpression cleared(
        QStringLiteral("UserMod$|^C\\d(Replace|Distance|Time)$"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<int> columns;
    for (int c = 0; c < static_cast<int>(table.columns.size()); ++c)
        if (cleared.match(table.columns[c].name).hasMatch())
            columns.push_back(c);
    return columns;
}

// True only when all three columns are exactly 0.0. A single nonzero value makes the row count as
// recorded.
bool AllZero(const CRecordset& rs, const int (&columns)[3]) {
    for (int c : columns)
        if (rs.GetDouble(c) != 0.0)
            return false;
    return true;
}

} // namespace

int FirstBuiltInCode(LookupList list) {
    return Def(list).first;
}

int LastBuiltInCode(LookupList list) {
    return Def(list).last;
}

// A list that cannot be opened counts as needing seed. The rows are walked to the end before the
// count is read; a failed move stops the walk early, and the count is then read at that point.
bool LookupTableNeedsSeed(LookupList list, const QString& connect) {
    const TableDef& table = Table(Def(list).table);
    CRecordset names(table, connect);
    if (!names.Open(CRecordset::snapshot, QStringLiteral("SELECT * FROM ") + table.name))
        return true;
    while (!names.IsEOF())
        if (!names.MoveNext())
            break;
    return names.GetRecordCount() == 0;
}

// The answer is the number of rows stored, and 0 on failure. A row whose update fails records its
// message and the loop goes on.
int SeedLookupTable(LookupList list, const QString& connect, QString* error) {
    const LookupDef& def = Def(list);
    CWriteTransaction transaction(connect);
    if (!transaction.Begun()) {
        *error = transaction.Error();
        return 0;
    }
    CRecordset names(Table(def.table), connect);
    if (!names.Open(CRecordset::dynaset)) {
        *error = names.LastError();
        return 0;
    }
    const int nameColumn = names.ColumnIndex(QLatin1String(def.nameColumn));
    const int rankColumn = names.ColumnIndex(QStringLiteral("Rank"));
    int stored = 0;
    for (int code = def.first; code <= def.last; ++code) {
        const QString name = LoadString(code);
        if (name.isEmpty())
            continue; // no built-in name to add
        names.AddNew();
        names.SetText(nameColumn, name);
        // Rank counts from 1 at the first built-in code. For example, difficulty code 1300 gets
        // Rank 1 and 1306 gets Rank 7.
        names.SetLong(rankColumn, code - def.first + 1);
        if (names.Update() == CRecordset::UpdateResult::Written)
            ++stored;
        else
            *error = names.LastError();
    }
    names.Close();
    // The commit happens only when something was stored. When nothing was stored, the transaction
    // is never committed.
    if (stored > 0 && !transaction.Commit()) {
        *error = transaction.Error();
        return 0;
    }
    return stored;
}

// Lists are seeded in order. The first list that stores nothing stops the sequence with false, and
// the lists after it are not seeded.
bool SeedLookupTables(const QString& connect, QString* error) {
    for (LookupList list : {LookupList::RideTypes, LookupList::Difficulty, LookupList::Weather})
        if (SeedLookupTable(list, connect, error) == 0)
            return false;
    return true;
}

// For each built-in code, finds the list row whose name is that code's built-in string. It then
// writes that row's Id over the code in every Rides column that holds the code.
bool RemapLegacyCodes(LookupList list, const QString& connect, QString* error) {
    const LookupDef& def = Def(list);
    CWriteTransaction transaction(connect);
    if (!transaction.Begun()) {
        *error = transaction.Error();
        return false;
    }
    const TableDef& lookup = Table(def.table);
    const QString byName = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                               .arg(lookup.name, QLatin1String(def.nameColumn));
    CRecordset names(lookup, connect);
    CCranksheetSet rides(connect);
    const QString byId = QStringLiteral("SELECT * FROM %1 WHERE Id = ?").arg(lookup.name);
    for (int code = def.first; code <= def.last; ++code) {
        // A code that is the Id of a row of the list is a reference already, not a legacy code:
        // so a re-run after an interrupted upgrade changes only the rides still left to convert.
        if (!names.Open(CRecordset::snapshot, byId, {code})) {
            *error = names.LastError();
            return false;
        }
        const bool isId = !names.IsEOF();
        names.Close();
        if (isId)
            continue;
        // A built-in name the table lacks leaves its rides with no entry.
        if (!names.Open(CRecordset::snapshot, byName, {LoadString(code)})) {
            *error = names.LastError();
            return false;
        }
        // When no row has the name, the rides holding the code get 0.
        const qint32 id = names.IsEOF() ? 0 : names.GetLong(QStringLiteral("Id"));
        names.Close();
        // Each column is queried on its own because one ride can hold the same weather code in its
        // StartWx, MaxWx and EndWx.
        for (const char* column : def.rideColumns) {
            const QString sql = QStringLiteral("SELECT * FROM Rides WHERE %1 = %2")
                                    .arg(QLatin1String(column))
                                    .arg(code);
            if (!rides.Open(CRecordset::dynaset, sql)) {
                *error = rides.LastError();
                return false;
            }
            const int c = rides.ColumnIndex(QLatin1String(column));
            const bool walked = WalkRows(rides, error, [&] {
                rides.Edit();
                rides.SetLong(c, id);
                if (UpdateFailed(rides)) {
                    *error = rides.LastError();
                    return false;
                }
                return true;
            });
            rides.Close();
            if (!walked)
                return false;
        }
    }
    // The commit comes only after every code and every column has been walked, so the whole list
    // converts in one transaction.
    if (!transaction.Commit()) {
        *error = transaction.Error();
        return false;
    }
    return true;
}

// Each of the five equipment tables gets its own transaction. A failure is shown, the loop moves
// on to the next table, and the answer is false if any step failed.
bool ConvertVersion2Data(const QString& connect) {
    static const char* const kSql[] = {"SELECT * FROM Fork", "SELECT * FROM Cassette",
                                       "SELECT * FROM Tires", "SELECT * FROM Wheels",
                                       "SELECT * FROM Bikes"};
    static const TableId kTables[] = {TableId::Fork, TableId::Cassette, TableId::Tires,
                                      TableId::Wheels, TableId::Bikes};
    bool allDone = true;
    const auto fail = [&](const QString& error) {
        platform::ShowError(error);
        allDone = false;
    };
    // 5 is the length of both kSql and kTables, which run in parallel: entry t of one matches
    // entry t of the other.
    for (int t = 0; t < 5; ++t) {
        CWriteTransaction transaction(connect);
        if (!transaction.Begun()) {
            fail(transaction.Error());
            continue;
        }
        CRecordset equipment(Table(kTables[t]), connect);
        if (!equipment.Open(CRecordset::dynaset, QLatin1String(kSql[t]))) {
            fail(equipment.LastError());
            continue;
        }
        const std::vector<int> cleared = ClearedColumns(equipment.Table());
        QString error;
        const bool walked = WalkRows(equipment, &error, [&] {
            equipment.Edit();
            // The columns the script added hold no value yet; a value already there was set by
            // an earlier pass or by the user and stays.
            for (int c : cleared)
                if (equipment.IsColumnNull(c))
                    equipment.SetLong(c, 0);
            if (UpdateFailed(equipment))
                fail(equipment.LastError()); // the walk goes on with the next row
            return true;
        });
        equipment.Close();
        if (!walked)
            fail(error);
        if (!transaction.Commit())
            fail(transaction.Error());
    }
    return allDone;
}

// A ride whose three temperatures are all 0 gets kNotRecorded in all three, and winds are handled
// the same way. Each converted group writes one log line. For example, temperatures 0, 0, 0 with
// winds 5, 0, 0 change only the temperatures and log one line.
bool ConvertTemperaturesAndWinds(const QString& logPath, const QString& connect) {
    // Written beside and moved into place only when complete.
    platform::CSafeFile log(logPath);
    // When the log cannot be opened, only a warning is shown and the conversion runs without a
    // log.
    const bool logging = log.Open();
    if (!logging)
        platform::ShowWarning(QStringLiteral("%1 could not be created:\n%2")
                                  .arg(QDir::toNativeSeparators(logPath), log.ErrorReason()));
    bool logFailed = false;
    // After the first failed write no more lines are attempted. Each line ends with CR LF.
    const auto writeLine = [&](const char* format, qint32 date, qint32 id) {
        if (!logging || logFailed)
            return;
        const QByteArray line = QString::asprintf(format, date, id).toUtf8() + "\r\n";
        logFailed = !log.Write(line);
    };

    CWriteTransaction transaction(connect);
    if (!transaction.Begun()) {
        platform::ShowError(transaction.Error());
        return false;
    }
    CCranksheetSet rides(connect);
    if (!rides.Open(CRecordset::dynaset)) {
        platform::ShowError(rides.LastError());
        return false;
    }
    const int temps[3] = {rides.ColumnIndex(QStringLiteral("StartTemp")),
                          rides.ColumnIndex(QStringLiteral("MaxTemp")),
                          rides.ColumnIndex(QStringLiteral("EndTemp"))};
    const int winds[3] = {rides.ColumnIndex(QStringLiteral("StartWind")),
                          rides.ColumnIndex(QStringLiteral("MaxWind")),
                          rides.ColumnIndex(QStringLiteral("EndWind"))};
    const int date = rides.ColumnIndex(QStringLiteral("StartDate"));
    const int id = rides.ColumnIndex(QStringLiteral("ID"));
    QString error;
    const bool walked = WalkRows(rides, &error, [&] {
        const bool noTemps = AllZero(rides, temps);
        const bool noWinds = AllZero(rides, winds);
        if (!noTemps && !noWinds)
            return true;
        rides.Edit();
        for (int c : temps)
            if (noTemps)
                rides.SetDouble(c, kNotRecorded);
        for (int c : winds)
            if (noWinds)
                rides.SetDouble(c, kNotRecorded);
        if (UpdateFailed(rides)) {
            error = rides.LastError();
            return false;
        }
        if (noTemps)
            writeLine("Converted Temperatures on Date: %d (Ride ID [%d])", rides.GetLong(date),
                      rides.GetLong(id));
        if (noWinds)
            writeLine("Converted Wind Speeds on Date: %d (Ride ID [%d])", rides.GetLong(date),
                      rides.GetLong(id));
        // A failed log write stops the walk here.
        return !logFailed;
    });
    rides.Close();
    // A walk stopped by the log is reported by the next check. This branch reports only update and
    // move failures.
    if (!walked && !logFailed) {
        platform::ShowError(error);
        return false;
    }
    // The log is complete before the conversion is: a run stopped in between converts again
    // and writes the same log.
    if (logFailed || (logging && !log.Commit())) {
        platform::ShowError(QStringLiteral("Error Writing to the log file"));
        return false;
    }
    // error is still empty here unless AddUpgradeMark failed. That decides whether its message or
    // the transaction's message is shown.
    if (!AddUpgradeMark(transaction.Database(), mark::kTemperaturesConverted, &error) ||
        !transaction.Commit()) {
        platform::ShowError(error.isEmpty() ? transaction.Error() : error);
        return false;
    }
    return true;
}

// Every MaintenanceLog row gets YearDateServiced computed from DateServiced, whatever the key held
// before. Running it again therefore writes the same keys.
bool ConvertMaintLogDates(const QString& connect) {
    CWriteTransaction transaction(connect);
    if (!transaction.Begun()) {
        platform::ShowError(transaction.Error());
        return false;
    }
    CMaintLogSet services(connect);
    if (!services.Open(CRecordset::dynaset, QStringLiteral("SELECT * FROM MaintenanceLog"))) {
        platform::ShowError(services.LastError());
        return false;
    }
    const int serviced = services.ColumnIndex(QStringLiteral("DateServiced"));
    const int key = services.ColumnIndex(QStringLiteral("YearDateServiced"));
    QString error;
    const bool walked = WalkRows(services, &error, [&] {
        services.Edit();
        services.SetLong(key, CDateTimeUtil::DateKeyFromDateNumber(services.GetLong(serviced)));
        if (UpdateFailed(services)) {
            error = services.LastError();
            return false;
        }
        return true;
    });
    services.Close();
    // The mark is added only after a complete walk. An empty error means the commit failed, so the
    // transaction's message is shown.
    if (!walked || !AddUpgradeMark(transaction.Database(), mark::kMaintDatesConverted, &error) ||
        !transaction.Commit()) {
        platform::ShowError(error.isEmpty() ? transaction.Error() : error);
        return false;
    }
    return true;
}

} // namespace db
