/*
 * Readies a shared server database under a set-up lock held for the whole run.
 * PrepareServerDatabase opens the connection, takes the lock and reads the upgrade mark. Without
 * the mark, LayDown builds the log; with it, only AddMissingProgramParts runs, in one transaction.
 * LayDown writes the marks last, so a run cut short leaves no ready mark and is redone.
 */
#include "db/ServerDatabase.h"

#include "db/BlankDatabase.h"
#include "db/LayoutHistory.h"
#include "db/UpgradeConversions.h"
#include "db/WriteTransaction.h"
#include "platform/DataSource.h"

#include <QSqlDatabase>
#include <QVariant>

namespace db {

namespace {

constexpr int kCurrentLayout = 3;

// Holds the database's set-up lock for its lifetime.
class CSetupLock {
public:
    // Held stays false when the lock was not taken, and the destructor releases only a lock it
    // holds.
    CSetupLock(const QSqlDatabase& db, QString* error) : m_db(db) {
        m_held = platform::TakeSetupLock(m_db, error);
    }
    ~CSetupLock() {
        if (m_held)
            platform::ReleaseSetupLock(m_db);
    }
    CSetupLock(const CSetupLock&) = delete;
    CSetupLock& operator=(const CSetupLock&) = delete;
    bool Held() const { return m_held; }

private:
    QSqlDatabase m_db;
    bool m_held = false;
};

// Any stored upgrade mark counts as ready; its value is not compared with the current layout.
bool Ready(const QSqlDatabase& db, bool* ready, QString* error) {
    QVariant mark;
    if (!platform::ReadMark(db, platform::DatabaseMark::UpgradeMark, &mark, error))
        return false;
    *ready = mark.isValid();
    return true;
}

// Runs one step in a transaction of its own.
template <typename Step> bool InTransaction(const QSqlDatabase& db, QString* error, Step step) {
    CWriteTransaction transaction(db);
    if (!transaction.Begun()) {
        *error = transaction.Error();
        return false;
    }
    // A failing step returns before Commit and leaves *error as the step set it.
    if (!step())
        return false;
    if (!transaction.Commit()) {
        *error = transaction.Error();
        return false;
    }
    return true;
}

bool HasLayoutTables(const QSqlDatabase& db) {
    // Only the Rides table decides whether the schema exists; the other tables are not checked.
    return db.tables().contains(Table(TableId::Rides).name, Qt::CaseInsensitive);
}

bool LayDown(const QSqlDatabase& db, const QString& connect, QString* error) {
    if (!HasLayoutTables(db) && !InTransaction(db, error, [&] { return CreateSchema(db, error); }))
        return false;
    // A list is seeded only when it needs it, and a seed result of 0 counts as failure.
    for (LookupList list : {LookupList::RideTypes, LookupList::Difficulty, LookupList::Weather})
        if (LookupTableNeedsSeed(list, connect) && SeedLookupTable(list, connect, error) == 0)
            return false;
    return InTransaction(db, error, [&] {
        return platform::AddMarksTable(db, error) &&
               platform::WriteMark(db, platform::DatabaseMark::ProgramVersion,
                                   QStringLiteral(CRANKSHEET_VERSION), error) &&
               WriteUpgradeMark(db, kCurrentLayout, error);
    });
}

} // namespace

bool PrepareServerDatabase(const QString& connect, QString* error) {
    QSqlDatabase db;
    if (!platform::OpenConnection(connect, &db, error))
        return false;
    const CSetupLock lock(db, error);
    if (!lock.Held())
        return false;
    bool ready = false;
    if (!Ready(db, &ready, error))
        return false;
    if (!ready)
        return LayDown(db, connect, error);
    return InTransaction(db, error, [&] { return AddMissingProgramParts(db, error); });
}

QString ServerDatabaseVersion(const QString& connect, QString* error) {
    QSqlDatabase db;
    QVariant version;
    if (!platform::OpenConnection(connect, &db, error) ||
        !platform::ReadMark(db, platform::DatabaseMark::ProgramVersion, &version, error))
        return QString();
    return version.toString();
}

} // namespace db
