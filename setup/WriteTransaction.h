#pragma once
// The writes of one user action as one transaction on the data source's shared connection: begun
// when built, rolled back when it ends without Commit. Record objects of the same data source
// write through that connection, so everything they write in between commits together or not at
// all. Close their queries before committing.

#include <QSqlDatabase>
#include <QString>

class CWriteTransaction {
public:
    explicit CWriteTransaction(const QString& connect);
    ~CWriteTransaction();
    CWriteTransaction(const CWriteTransaction&) = delete;
    CWriteTransaction& operator=(const CWriteTransaction&) = delete;

    // False, with the engine's message in Error(), when the transaction could not begin.
    bool Begun() const { return m_begun; }
    bool Commit();
    void Rollback();
    const QString& Error() const { return m_error; }

private:
    QSqlDatabase m_db;
    bool m_begun = false;
    QString m_error;
};
