#pragma once
// The one way this program writes in a transaction: a guard on a connection that begins the
// transaction when built and rolls it back when it ends without Commit. Record objects of one data
// source write through its shared connection, so everything they write while the guard lives
// commits together or not at all. Every step is checked: a transaction that could not begin, a
// refused commit and a refused rollback all leave the engine's message in Error().
//
// Close the queries of record objects before committing: the engine refuses to commit while a
// statement is still running on the connection.

#include <QSqlDatabase>
#include <QString>

class CWriteTransaction {
public:
    // On the shared connection of a data source ("ODBC;DSN=Cranksheet"; empty means that one).
    explicit CWriteTransaction(const QString& connect);
    // On a connection the caller opened itself (a file being built or checked).
    explicit CWriteTransaction(const QSqlDatabase& db);
    ~CWriteTransaction();
    CWriteTransaction(const CWriteTransaction&) = delete;
    CWriteTransaction& operator=(const CWriteTransaction&) = delete;

    // False, with the reason in Error(), when the transaction could not begin.
    bool Begun() const { return m_begun; }
    // Makes the writes lasting. A refused commit rolls them back; false with the reason then.
    bool Commit();
    // Undoes the writes now; false with the reason when the engine refused.
    bool Rollback();
    const QString& Error() const { return m_error; }
    // The connection the transaction runs on.
    const QSqlDatabase& Database() const { return m_db; }

private:
    void Begin();

    QSqlDatabase m_db;
    bool m_begun = false;
    QString m_error;
};
