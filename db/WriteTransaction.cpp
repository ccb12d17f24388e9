/*
 * Carries one transaction from start to end: a constructor opens or adopts a connection and
 * begins, Commit or Rollback ends it, and the destructor rolls back whatever is still begun. Every
 * step tests m_begun, and each failure stores the engine's text in m_error.
 */
#include "db/WriteTransaction.h"

#include "db/Recordset.h"
#include "platform/DataSource.h"

#include <QSqlError>
#include <QtDebug>

CWriteTransaction::CWriteTransaction(const QString& connect) {
    const QString source =
        connect.isEmpty() ? QString::fromLatin1(CRecordset::kDefaultConnect) : connect;
    if (platform::OpenConnection(source, &m_db, &m_error))
        Begin();
}

CWriteTransaction::CWriteTransaction(const QSqlDatabase& db) : m_db(db) {
    if (m_db.isOpen())
        Begin();
    else
        m_error = QStringLiteral("The database connection is not open.");
}

void CWriteTransaction::Begin() {
    m_begun = m_db.transaction();
    if (!m_begun)
        m_error = platform::SqlErrorText(m_db.lastError());
}

CWriteTransaction::~CWriteTransaction() {
    if (m_begun && !Rollback())
        qWarning() << "Rolling back a transaction failed:" << m_error;
}

bool CWriteTransaction::Commit() {
    if (!m_begun) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("No transaction is open.");
        return false;
    }
    if (!m_db.commit()) {
        const QString reason = platform::SqlErrorText(m_db.lastError());
        // Rollback overwrites m_error when it fails, so the commit's reason is saved before the
        // call and put back after it.
        Rollback();
        m_error = reason; // the refused commit is what the caller reports
        return false;
    }
    m_begun = false;
    return true;
}

bool CWriteTransaction::Rollback() {
    if (!m_begun)
        return true;
    // Cleared before the engine call, so a refused rollback is not tried again by the destructor.
    m_begun = false;
    if (m_db.rollback())
        return true;
    m_error = platform::SqlErrorText(m_db.lastError());
    return false;
}
