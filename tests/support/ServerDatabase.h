#pragma once
// A fresh, empty database on the PostgreSQL server the tests are given, behind the data source
// "Cranksheet" of a temporary settings store; the database is dropped at the end. The server is
// named by CRANKSHEET_PG_HOST, CRANKSHEET_PG_PORT, CRANKSHEET_PG_USER and CRANKSHEET_PG_DB (a
// database the user may connect to for creating others), as `scripts/pg-cluster start` prints
// them; without them a test that needs the server is skipped.

#include "tests/support/TempEnvironment.h"

#include <QString>

class TestServerDatabase {
public:
    // True when the environment names a server.
    static bool Configured();
    // The message a skipped test gives.
    static const char* SkipReason();

    TestServerDatabase();
    ~TestServerDatabase();
    TestServerDatabase(const TestServerDatabase&) = delete;
    TestServerDatabase& operator=(const TestServerDatabase&) = delete;

    // Creates the database and points the data source "Cranksheet" at it.
    bool Create(QString* error);
    QString Name() const { return m_name; }

    TempEnvironment env;

private:
    bool Admin(const QString& sql, QString* error);
    QString m_name;
};
