/*
 * Creates new database files and adds the program's own indexes and tables to existing ones.
 * CreateBlankDatabase reserves the path, and Build opens it through SQLite and sets the journal
 * and sync modes. Build then runs CreateSchema inside one write transaction: the tables from the
 * layout definitions, the program parts, the application id and the upgrade mark. ColumnSql and
 * CreateTableSql turn table definitions into SQL.
 */
#include "db/BlankDatabase.h"

#include "db/LayoutHistory.h"
#include "db/Schema.h"
#include "db/ServiceIntervals.h"
#include "db/WriteTransaction.h"
#include "platform/DataSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace db {

namespace {

// Long and Int both map to INTEGER, and text columns get a VARCHAR sized by kMaxTextLength. A
// value not listed yields an empty type.
QString SqlType(ColumnType type) {
    switch (type) {
    case ColumnType::Long:
    case ColumnType::Int:
        return QStringLiteral("INTEGER");
    case ColumnType::Byte:
        return QStringLiteral("TINYINT");
    case ColumnType::Bool:
        return QStringLiteral("TINYINT(1)");
    case ColumnType::Double:
        return QStringLiteral("DOUBLE");
    case ColumnType::Text:
        return QStringLiteral("VARCHAR(%1)").arg(kMaxTextLength);
    }
    return QString();
}

// The ride queries select by cyclist, by the equipment used and by start date.
const char* const kRideIndexColumns[] = {
    "CyclistID",  "BikeID",      "ForkID",     "FrontWheelID", "RearWheelID",
    "CassetteID", "FrontTireID", "RearTireID", "StartDate",
};

} // namespace

bool AddMissingRideIndexes(const QSqlDatabase& db, QString* error) {
    const QString rides = Table(TableId::Rides).name;
    // The columns that lead an index of the rides already, under whatever name.
    QSqlQuery q(db);
    // Lists the first column (seqno 0) of every index on the rides table, lowercased so the match
    // below ignores case.
    if (!q.exec(QStringLiteral("SELECT lower(i.name) FROM pragma_index_list('%1') l, "
                               "pragma_index_info(l.name) i WHERE i.seqno = 0")
                    .arg(rides))) {
        *error = platform::SqlErrorText(q.lastError());
        return false;
    }
    QSet<QString> leading;
    while (q.next())
        leading.insert(q.value(0).toString());
    // Ends the read before any index is created, so no statement on the table is left active.
    q.finish();
    for (const char* column : kRideIndexColumns) {
        // An index already led by this column, such as one on StartDate then CyclistID, serves as
        // is and is not duplicated. Columns that appear only later in an index do not count.
        if (leading.contains(QString::fromLatin1(column).toLower()))
            continue;
        // Named IX_<table>_<column>. IF NOT EXISTS also skips an index of that name even when it
        // leads with another column.
        const QString sql =
            QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                .arg(TableDef::Quoted(QStringLiteral("IX_%1_%2").arg(rides, QLatin1String(column))),
                     TableDef::Quoted(rides), TableDef::Quoted(QLatin1String(column)));
        if (!platform::ExecSql(db, sql, error))
            return false;
    }
    return true;
}

bool AddMissingProgramParts(const QSqlDatabase& db, QString* error) {
    return AddMissingRideIndexes(db, error) && AddServiceIntervalsTable(db, error);
}

namespace {

bool CreateSchema(const QSqlDatabase& db, QString* error) {
    for (const TableDef* table : AllTables()) {
        if (!platform::ExecSql(db, CreateTableSql(*table), error))
            return false;
    }
    // Runs only after every table exists, since the indexes need the rides table.
    if (!AddMissingProgramParts(db, error))
        return false;
    // A new file needs no upgrade: it is marked as complete at the current layout.
    return platform::ExecSql(
               db, QStringLiteral("PRAGMA application_id=%1").arg(platform::kApplicationId),
               error) &&
           WriteUpgradeMark(db, 3, error);
}

bool Build(const QString& connectionName, const QString& path, QString* error) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    // mode=rw opens the file already reserved without creating a new one. QSQLITE_OPEN_URI makes
    // the driver read the name as a URI.
    db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                       QStringLiteral("?mode=rw"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    if (!db.open()) {
        *error = platform::SqlErrorText(db.lastError());
        return false;
    }
    bool ok = platform::ExecSql(db, QStringLiteral("PRAGMA journal_mode=DELETE"), error) &&
              platform::ExecSql(db, QStringLiteral("PRAGMA synchronous=FULL"), error);
    if (ok) {
        CWriteTransaction transaction(db);
        ok = transaction.Begun() && CreateSchema(db, error);
        if (ok && !transaction.Commit())
            ok = false;
        // When the transaction has an error of its own, it replaces any text from the schema step.
        if (!transaction.Error().isEmpty())
            *error = transaction.Error();
    }
    db.close();
    return ok;
}

} // namespace

QString ColumnSql(const TableDef& table, const ColumnDef& c) {
    // The key column is an integer primary key. A counter key adds AUTOINCREMENT so SQLite never
    // reuses a number, and any other key must be supplied with each row.
    if (c.name == table.keyColumn)
        return TableDef::Quoted(c.name) +
               (table.counterKey ? QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT")
                                 : QStringLiteral(" INTEGER PRIMARY KEY NOT NULL"));
    return TableDef::Quoted(c.name) + u' ' + SqlType(c.type);
}

QString CreateTableSql(const TableDef& table) {
    QStringList columns;
    for (const ColumnDef& c : table.columns)
        columns << ColumnSql(table, c);
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(TableDef::Quoted(table.name), columns.join(QStringLiteral(", ")));
}

bool CreateBlankDatabase(const QString& path, QString* error) {
    QString localError;
    // error may be null; failures are then written to a local string.
    QString* err = error ? error : &localError;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Creating the file exclusively refuses an existing one, even one that appears meanwhile.
    QFile file(absolute);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *err = file.exists() ? QStringLiteral("The file %1 already exists")
                                   .arg(QDir::toNativeSeparators(absolute))
                             : QStringLiteral("Could not create %1: %2")
                                   .arg(QDir::toNativeSeparators(absolute), file.errorString());
        return false;
    }
    file.close();
    // Uses a connection name unique to the path. It is removed only after Build has returned and
    // its connection object is gone.
    const QString connectionName = QStringLiteral("Cranksheet:create:") + absolute;
    const bool ok = Build(connectionName, absolute, err);
    QSqlDatabase::removeDatabase(connectionName);
    if (!ok) {
        *err = QStringLiteral("Could not create the database %1: %2")
                   .arg(QDir::toNativeSeparators(absolute), *err);
        // Deletes the reserved file so a failed build leaves nothing at the path.
        QFile::remove(absolute);
    }
    return ok;
}

} // namespace db
