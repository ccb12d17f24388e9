/*
 * Opens the data source's connection, using the recordset default when the connect string is
 * empty, and begins a transaction on it, keeping the engine's message when either step fails.
 * Commit ends the transaction; a failed commit keeps the error and rolls back, and the destructor
 * rolls back anything still begun.
 */
#include "setup/WriteTransaction.h"

#include "db/Recordset.h"
#include "platform/DataSource.h"

#include <QSqlError>

CWriteTransaction::CWriteTransaction(const QString& connect) {
    const QString source =
        connect.isEmpty() ? QString::fromLatin1(CRecordset::kDefaultConnect) : connect;
    if (!platform::OpenConnection(source, &m_db, &m_error))
        return;
    m_begun = m_db.transaction();
    if (!m_begun)
        m_error = platform::SqlErrorText(m_db.lastError());
}

CWriteTransaction::~CWriteTransaction() {
    Rollback();
}

bool CWriteTransaction::Commit() {
    if (!m_begun)
        return false;
    if (!m_db.commit()) {
        m_error = platform::SqlErrorText(m_db.lastError());
        Rollback();
        return false;
    }
    m_begun = false;
    return true;
}

void CWriteTransaction::Rollback() {
    if (m_begun)
        m_db.rollback();
    m_begun = false;
}
