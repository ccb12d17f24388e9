#pragma once
// A registered Tabwright, one DbUtilsObj created through the component run time, a blank database
// of the current layout in a temporary folder reached through the data source "TabTest", and a
// message sink that records what the server shows.

#include "db/BlankDatabase.h"
#include "platform/DataSource.h"
#include "platform/com/BStr.h"
#include "platform/com/ComRuntime.h"
#include "tabwright/IDbUtilsObj.h"
#include "tests/support/TempEnvironment.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <string>

inline const QString kTabwrightLibrary = QStringLiteral(TABWRIGHT_LIBRARY);
inline const QString kTestConnect = QStringLiteral("ODBC;DSN=TabTest");

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// What the server showed through the message sink, texts only.
inline QStringList g_shown;
extern "C" inline void RecordShown(const char16_t* text, const char16_t*, int) {
    g_shown.append(QString::fromUtf16(text));
}

// Log lines as the log file holds them: each followed by a carriage return and a line feed.
inline QByteArray LogLines(std::initializer_list<QString> lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

class TabwrightFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        g_shown.clear();
        platform::com::SetMessageSink(&RecordShown);
        const platform::com::SServerCallResult r =
            platform::com::RegisterServerLibrary(kTabwrightLibrary);
        ASSERT_EQ(r.status, platform::com::SServerCallResult::EStatus::Called);
        ASSERT_EQ(r.result, S_OK);
        QString error;
        ASSERT_TRUE(db::CreateBlankDatabase(databasePath, &error)) << error.toStdString();
        ASSERT_TRUE(platform::CreateDataSource(QStringLiteral("TabTest"), databasePath));
        ASSERT_EQ(
            CoCreateInstance(CLSID_DbUtilsObj, IID_IDbUtilsObj, reinterpret_cast<void**>(&obj)),
            S_OK);
    }
    void TearDown() override {
        if (obj)
            obj->Release();
        platform::CloseAllConnections();
        platform::com::SetMessageSink(nullptr);
        CoUninitialize();
    }

    // Writes a script file of exactly these bytes.
    QString Script(const QByteArray& bytes, const QString& name = QStringLiteral("dbinfo.new")) {
        const QString path = env.FilePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    void OpenLog() { EXPECT_EQ(obj->LogToFile(Bstr(logPath).Get(), 1), S_OK); }
    QByteArray Log() {
        QFile file(logPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no log>");
    }

    SHORT Execute(const QString& scriptPath) {
        SHORT ret = -1;
        EXPECT_EQ(obj->ExecuteDbInfoFile(Bstr(scriptPath).Get(), &ret), S_OK);
        return ret;
    }

    // The lines every run of an existing script logs first.
    static QByteArray Opening(const QString& scriptPath) {
        return LogLines(
            {QStringLiteral("Preparing to Open - ") + scriptPath + QStringLiteral(" for reading"),
             QStringLiteral("DbInfoFile now opened for reading\n")});
    }

    static platform::com::CBstr Bstr(const QString& text) { return platform::com::CBstr(text); }

    // The column names of a table, read through the program's own connection; empty when the
    // table is missing.
    QStringList Columns(const QString& table) {
        QSqlDatabase db;
        QString error;
        EXPECT_TRUE(platform::OpenConnection(kTestConnect, &db, &error)) << error.toStdString();
        QSqlQuery q(db);
        QStringList names;
        if (q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
            while (q.next())
                names.append(q.value(1).toString());
        return names;
    }

    // The connections the server holds open in this process.
    static QStringList ServerConnections() {
        return QSqlDatabase::connectionNames().filter(QStringLiteral("Tabwright:"));
    }

    TempEnvironment env;
    const QString databasePath = env.FilePath(QStringLiteral("Cranksheet.mdb"));
    const QString logPath = env.FilePath(QStringLiteral("status.txt"));
    IDbUtilsObj* obj = nullptr;
};
