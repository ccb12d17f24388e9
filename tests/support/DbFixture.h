#pragma once
// A blank database of the current layout in a temporary folder behind the data source
// "Cranksheet" (the one every record object uses by default); every connection is closed at the
// end.

#include "core/RideEditState.h"
#include "db/BlankDatabase.h"
#include "platform/DataSource.h"
#include "tests/support/TempEnvironment.h"

#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The ride edit state lives for the whole run: every test starts and ends with it clear.
        RideEditState().Clear();
        QString error;
        ASSERT_TRUE(db::CreateBlankDatabase(path, &error)) << error.toStdString();
        ASSERT_TRUE(platform::CreateDataSource(QStringLiteral("Cranksheet"), path));
        ASSERT_TRUE(platform::OpenConnection(connect, &database, &error)) << error.toStdString();
    }
    void TearDown() override {
        RideEditState().Clear();
        database = QSqlDatabase();
        platform::CloseAllConnections();
    }

    // Runs a statement that must succeed.
    void Exec(const QString& sql, const QVariantList& params = {}) {
        QString error;
        ASSERT_TRUE(platform::ExecSql(database, sql, &error, params))
            << sql.toStdString() << ": " << error.toStdString();
    }
    QVariant Scalar(const QString& sql, const QVariantList& params = {}) {
        QSqlQuery q(database);
        q.prepare(sql);
        for (const QVariant& p : params)
            q.addBindValue(p);
        if (!q.exec() || !q.next())
            return {};
        return q.value(0);
    }
    // A walk left running on the connection would refuse the removal of a table: a reading that
    // closes what it opened leaves none.
    void ExpectNothingLeftOpen() {
        Exec(QStringLiteral("CREATE TABLE Spare (X INTEGER)"));
        Exec(QStringLiteral("DROP TABLE Spare"));
    }
    int Count(const QString& table) {
        return Scalar(QStringLiteral("SELECT count(*) FROM [%1]").arg(table)).toInt();
    }

    TempEnvironment env;
    const QString path = env.FilePath(QStringLiteral("Cranksheet.mdb"));
    const QString connect = QStringLiteral("ODBC;DSN=Cranksheet");
    QSqlDatabase database;
};
