/*
 * Derives the layout history from the current schema instead of keeping a separate list:
 * TableSince and ColumnSince date each table and column, and ColumnsOfVersion, the upgrade
 * scripts, ExamineLayout and AddMissingParts all follow from that dating. ExamineLayout and
 * AddMissingParts compare it with the file's real tables and columns, read without regard to case
 * through FileColumns. The mark functions store upgrade progress as a single integer through the
 * platform layer, and AddUpgradeMark reads that integer before writing it back.
 */
#include "db/LayoutHistory.h"

#include "db/BlankDatabase.h"
#include "db/WriteTransaction.h"
#include "platform/DataSource.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

namespace {

bool IsEquipment(TableId t) {
    return t == TableId::Bikes || t == TableId::Fork || t == TableId::Wheels ||
           t == TableId::Tires || t == TableId::Cassette;
}

// Columns version 3 added to tables that existed before.
const char* const kVersion3Rides[] = {"HRTimeAbove", "HRTimeIn",  "HRTimeBelow", "CaloriesBurned",
                                      "NotesExt",    "NotesExt2", "NotesExt3",   "NotesExt4"};

} // namespace

int TableSince(TableId table) {
    switch (table) {
    case TableId::RideTypes:
    case TableId::RideDifficulty:
    case TableId::WeatherTypes:
        return 3;
    default:
        return 1;
    }
}

// A table of version 3 dates all its columns 3. Equipment columns are dated by name pattern, so a
// name ending in "Info" or "UserMod", or like "C1Replace", gives 2. Rides and the maintenance log
// list their version-3 columns by name.
int ColumnSince(TableId table, const QString& column) {
    if (TableSince(table) == 3)
        return 3;
    if (IsEquipment(table)) {
        // The user-modified flags, the info texts and the user-defined groups (Comp1, C1Replace,
        // C1Distance, C1Time, C1Info, C1UserMod, ...).
        static const QRegularExpression version2(
            QStringLiteral("(UserMod|Info)$|^Comp\\d$|^C\\d(Replace|Distance|Time)$"));
        return version2.match(column).hasMatch() ? 2 : 1;
    }
    if (table == TableId::Rides) {
        for (const char* c : kVersion3Rides)
            if (column.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
                return 3;
    }
    if (table == TableId::MaintenanceLog &&
        column.compare(QStringLiteral("YearDateServiced"), Qt::CaseInsensitive) == 0)
        return 3;
    return 1;
}

std::vector<ColumnDef> ColumnsOfVersion(TableId table, int version) {
    std::vector<ColumnDef> out;
    // A table newer than the version yields an empty list, so asking for RideTypes at version 1
    // returns nothing.
    if (TableSince(table) > version)
        return out;
    for (const ColumnDef& c : Table(table).columns)
        if (ColumnSince(table, c.name) <= version)
            out.push_back(c);
    return out;
}

QString UpgradeScriptFileName(int toVersion) {
    return toVersion == 2 ? QStringLiteral("dbinfo.new") : QStringLiteral("dbinfoVer3.new");
}

QString UpgradeScript(int toVersion, const QString& connect) {
    const QString eol = QStringLiteral("\r\n");
    // The script starts with the connect command and its string. Each table new in toVersion is
    // then added whole, and each older table gets one "new field" per column that toVersion added.
    QString script = QStringLiteral("connect") + eol + connect + eol;
    for (const TableDef* table : AllTables()) {
        if (TableSince(table->id) == toVersion) {
            // "new table" takes the name and the column list on one line.
            const QString create = CreateTableSql(*table);
            // Cutting the "CREATE TABLE " prefix leaves the name and column list that the "new
            // table" command expects.
            script += QStringLiteral("new table") + eol +
                      create.mid(QStringLiteral("CREATE TABLE ").size()) + eol;
            continue;
        }
        // Skipping newer tables keeps the version-2 script from touching any version-3 table.
        if (TableSince(table->id) > toVersion)
            continue;
        for (const ColumnDef& c : table->columns) {
            if (ColumnSince(table->id, c.name) != toVersion)
                continue;
            script += QStringLiteral("new field") + eol + TableDef::Quoted(table->name) + eol +
                      QStringLiteral("COLUMN ") + ColumnSql(*table, c) + eol;
        }
    }
    return script;
}

namespace {

// Lower-case column names of every table the file has, by lower-case table name.
QHash<QString, QSet<QString>> FileColumns(const QSqlDatabase& db) {
    QHash<QString, QSet<QString>> out;
    for (const QString& table : db.tables()) {
        // operator[] creates the entry first, so a table with no columns still appears, with an
        // empty set.
        QSet<QString>& columns = out[table.toLower()];
        const QSqlRecord record = db.record(table);
        for (int i = 0; i < record.count(); ++i)
            columns.insert(record.fieldName(i).toLower());
    }
    return out;
}

} // namespace

LayoutFacts ExamineLayout(const QSqlDatabase& db) {
    const QHash<QString, QSet<QString>> file = FileColumns(db);
    LayoutFacts facts;
    // The first part of each version that the file lacks.
    QString missing[4];
    for (const TableDef* table : AllTables()) {
        const auto columns = file.constFind(table->name.toLower());
        for (const ColumnDef& c : table->columns) {
            const int since = ColumnSince(table->id, c.name);
            const bool present = columns != file.constEnd() && columns->contains(c.name.toLower());
            if (present)
                facts.partsOf |= 1 << since;
            // A missing part counts against its own version and every later one, because a later
            // layout includes it. A missing version-2 column therefore sets missing[2] and
            // missing[3].
            for (int v = since; v <= 3; ++v)
                if (!present && missing[v].isEmpty())
                    missing[v] = table->name + u'.' + c.name;
        }
    }
    // complete climbs only while nothing is missing: missing[1] empty and missing[2] set gives
    // complete 1.
    for (int v = 1; v <= 3 && missing[v].isEmpty(); ++v)
        facts.complete = v;
    if (facts.complete == 0)
        facts.missing = missing[1];
    // Shifting out bits 0 to complete leaves only later versions' bits. For example, with complete
    // 1 and partsOf 0b1010 (bits 1 and 3), 0b1010 >> 2 is 2, so laterParts is true.
    facts.laterParts = (facts.partsOf >> (facts.complete + 1)) != 0;
    return facts;
}

bool AddMissingParts(const QSqlDatabase& db, int version, QString* error) {
    const QHash<QString, QSet<QString>> file = FileColumns(db);
    // Every CREATE and ALTER below runs inside this transaction, which is committed only after the
    // whole walk succeeds.
    CWriteTransaction transaction(db);
    if (!transaction.Begun()) {
        *error = transaction.Error();
        return false;
    }
    for (const TableDef* table : AllTables()) {
        const auto columns = file.constFind(table->name.toLower());
        if (columns == file.constEnd()) {
            // Only a table of this version is made; an older one that is missing is not.
            if (TableSince(table->id) == version &&
                !platform::ExecSql(db, CreateTableSql(*table, platform::EngineOf(db)), error))
                return false;
            continue;
        }
        // Only columns dated to this version that the file lacks, matched by lower-case name, are
        // added; columns of other versions are left untouched.
        for (const ColumnDef& c : table->columns)
            if (ColumnSince(table->id, c.name) == version && !columns->contains(c.name.toLower()) &&
                !platform::ExecSql(db,
                                   QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                       .arg(TableDef::Quoted(table->name),
                                            ColumnSql(*table, c, platform::EngineOf(db))),
                                   error))
                return false;
    }
    if (!transaction.Commit()) {
        *error = transaction.Error();
        return false;
    }
    return true;
}

bool ReadUpgradeMark(const QSqlDatabase& db, int* value, QString* error) {
    QVariant mark;
    if (!platform::ReadMark(db, platform::DatabaseMark::UpgradeMark, &mark, error))
        return false;
    *value = mark.toInt();
    return true;
}

bool WriteUpgradeMark(const QSqlDatabase& db, int value, QString* error) {
    return platform::WriteMark(db, platform::DatabaseMark::UpgradeMark, value, error);
}

bool AddUpgradeMark(const QSqlDatabase& db, int bits, QString* error) {
    // Reading first keeps bits already set, so mark 0x402 with bits 0x100 becomes 0x502. A failed
    // read stops the write through &&.
    int value = 0;
    return ReadUpgradeMark(db, &value, error) && WriteUpgradeMark(db, value | bits, error);
}

} // namespace db
