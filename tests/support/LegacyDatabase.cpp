/*
 * Builds a database file in an older layout through the SQLite driver on a connection of its own,
 * creating for each known table only the columns that layout version had; a table with no columns
 * in that version is left out.
 */
#include "tests/support/LegacyDatabase.h"

#include "db/BlankDatabase.h"
#include "db/LayoutHistory.h"
#include "platform/DataSource.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

bool CreateLegacyDatabase(const QString& path, int version, QString* error) {
    // Naming the connection after the path keeps it apart from the program's connections and from
    // a fixture built on another file.
    const QString name = QStringLiteral("legacy-fixture:") + path;
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        if (!ok)
            *error = platform::SqlErrorText(db.lastError());
        for (const db::TableDef* table : db::AllTables()) {
            const auto columns = db::ColumnsOfVersion(table->id, version);
            // After a failure the loop keeps running but creates nothing more, so *error keeps the
            // first error.
            if (!ok || columns.empty())
                continue;
            QStringList defs;
            for (const db::ColumnDef& c : columns)
                defs << db::ColumnSql(*table, c);
            ok = platform::ExecSql(
                db,
                QStringLiteral("CREATE TABLE %1 (%2)")
                    .arg(db::TableDef::Quoted(table->name), defs.join(QStringLiteral(", "))),
                error);
        }
        db.close();
    }
    // The handle is out of scope by now, which Qt needs before it removes a connection.
    QSqlDatabase::removeDatabase(name);
    return ok;
}
