#pragma once
// A blank database in a temporary folder behind the data source "Cranksheet" (the one every
// record object uses by default), scripted prompts, and the application state and units.

#include "core/AppState.h"
#include "core/UnitPrefs.h"
#include "db/BlankDatabase.h"
#include "platform/DataSource.h"
#include "setup/SetupDefs.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"

#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

class SetupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(db::CreateBlankDatabase(path, &error)) << error.toStdString();
        ASSERT_TRUE(platform::CreateDataSource(QStringLiteral("Cranksheet"), path));
        ASSERT_TRUE(platform::OpenConnection(connect, &database, &error)) << error.toStdString();
    }
    void TearDown() override {
        database = QSqlDatabase();
        platform::CloseAllConnections();
    }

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
    int Count(const QString& table) {
        return Scalar(QStringLiteral("SELECT count(*) FROM [%1]").arg(table)).toInt();
    }
    void AddCourse(qint32 id, const QString& name, double miles, const QString& descr = {}) {
        Exec(QStringLiteral("INSERT INTO Course (CourseID, CourseName, CourseDescription, "
                            "[Course Distance]) VALUES (?, ?, ?, ?)"),
             {id, name, descr, miles});
    }
    void AddCyclist(qint32 id, const QString& name) {
        Exec(QStringLiteral("INSERT INTO Cyclist (ID, Cyclist) VALUES (?, ?)"), {id, name});
    }
    bool MessageShown(const QString& start) const {
        for (const QString& t : prompts.Texts()) {
            if (t.startsWith(start))
                return true;
        }
        return false;
    }

    TempEnvironment env;
    ScriptedPrompts prompts;
    CAppState state;
    CUnitPrefs units;
    const QString path = env.FilePath(QStringLiteral("Cranksheet.mdb"));
    const QString connect = QStringLiteral("ODBC;DSN=Cranksheet");
    QSqlDatabase database;
};
