/*
 * Gives each test a throwaway PostgreSQL database. Configured checks the four environment
 * variables. Create makes a database with a random name through a short-lived admin connection to
 * the database named by CRANKSHEET_PG_DB, then points the data source at it. The destructor closes
 * the program's connections and then drops that database.
 */
#include "tests/support/ServerDatabase.h"

#include "platform/DataSource.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

namespace {

// Variable reads this array by index: 0 is the host, 1 the port, 2 the user and 3 the database.
const char* const kVariables[] = {"CRANKSHEET_PG_HOST", "CRANKSHEET_PG_PORT", "CRANKSHEET_PG_USER",
                                  "CRANKSHEET_PG_DB"};

QString Variable(int i) {
    return qEnvironmentVariable(kVariables[i]);
}

} // namespace

bool TestServerDatabase::Configured() {
    for (const char* v : kVariables)
        if (qEnvironmentVariableIsEmpty(v))
            return false;
    return true;
}

const char* TestServerDatabase::SkipReason() {
    return "No PostgreSQL server for the tests: set CRANKSHEET_PG_HOST, CRANKSHEET_PG_PORT, "
           "CRANKSHEET_PG_USER and CRANKSHEET_PG_DB (eval \"$(scripts/pg-cluster start DIR)\")";
}

TestServerDatabase::TestServerDatabase() = default;

// The program's connections are closed first because a database with sessions on it cannot be
// dropped; FORCE also ends any other sessions, and a failure here is ignored.
TestServerDatabase::~TestServerDatabase() {
    platform::CloseAllConnections();
    // The name is empty when Create never ran or failed, so nothing is dropped.
    if (!m_name.isEmpty())
        Admin(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_name), nullptr);
}

bool TestServerDatabase::Admin(const QString& sql, QString* error) {
    const QString connection = QStringLiteral("test-server-admin");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(Variable(0));
        db.setPort(Variable(1).toInt());
        db.setUserName(Variable(2));
        db.setDatabaseName(Variable(3));
        // The statement runs only when the connection opened; an open failure sets *error to the
        // driver's text, while a failed statement keeps the text ExecSql gave.
        ok = db.open() && platform::ExecSql(db, sql, error);
        if (!db.isOpen() && error)
            *error = platform::SqlErrorText(db.lastError());
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

bool TestServerDatabase::Create(QString* error) {
    // One database per test, so that test programs run side by side never meet.
    m_name = QStringLiteral("cranksheet_test_%1")
                 .arg(QUuid::createUuid().toString(QUuid::Id128).left(16));
    // The name is quoted, and it holds only lowercase letters, digits and underscores. It is
    // cleared on failure, so the destructor drops nothing.
    if (!Admin(QStringLiteral("CREATE DATABASE \"%1\"").arg(m_name), error)) {
        m_name.clear();
        return false;
    }
    platform::DataSourceEntry location;
    location.host = Variable(0);
    location.port = Variable(1);
    location.user = Variable(2);
    location.database = m_name;
    // The data source takes the host, port and user from the environment, but the database it
    // names is the new one.
    if (!platform::CreateServerDataSource(QStringLiteral("Cranksheet"), location)) {
        *error = QStringLiteral("Could not write the data source");
        return false;
    }
    return true;
}
