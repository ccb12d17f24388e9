/*
 * Runs CDbUtils's operations against its one schema connection and status log. ExecuteDbInfoFile
 * opens the file, finds its connect string, opens the database with it, runs each command of the
 * script in turn and closes the connection; the other methods each do one step. OpenDatabase and
 * Execute report to the log, and also to the user when the engine gives an error.
 */
#include "tabwright/DbUtils.h"

#include "platform/com/ResultCodes.h"
#include "tabwright/DbInfoScript.h"
#include "tabwright/UserMessage.h"

#include <QFile>
#include <new>

namespace tabwright {

void CDbUtils::ConnToDbUsingDSN(const QString& connectString, SHORT& ret) {
    ret = 0;
    if (OpenDatabase(connectString))
        ret = 1;
}

void CDbUtils::CloseDBConn() {
    if (m_db.IsOpen()) {
        m_db.Close();
        Log(QStringLiteral("Database Closed"));
    } else {
        Log(QStringLiteral("CloseDBConn() called but Database is already closed."));
    }
}

void CDbUtils::ExecuteDbInfoFile(const QString& path, SHORT& ret) {
    ret = 0;
    Log(QStringLiteral("Preparing to Open - ") + path + QStringLiteral(" for reading"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowUserMessage(file.errorString());
        ShowUserMessage(QStringLiteral("Error Opening DBInfo File"));
        Log(QStringLiteral("ERROR - Could not open DBInfoFile - ") + path);
        return;
    }
    Log(QStringLiteral("DbInfoFile now opened for reading\n"));
    CDbInfoScript script(file, m_log);
    QString connectString;
    // With no connect string or no connection, ret stays 0 and no command runs.
    if (!script.FindConnectString(connectString) || !OpenDatabase(connectString))
        return;
    while (RunNextCommand(script)) {
    }
    CloseDBConn();
    // ret becomes 1 once the script reaches its end, even when some commands failed.
    ret = 1;
}

void CDbUtils::RunSchemaCommand(ESchemaCommand command, std::span<const QString> args, SHORT& ret) {
    // Only failure writes ret, so the caller sets its starting value.
    if (!Execute(SchemaCommand(command), args))
        ret = 1;
}

void CDbUtils::CheckTableExist(const QString& table, SHORT& ret) {
    ret = 0;
    QString error;
    // A bracketed name ends at the first closing bracket; a name holding one names no table and
    // must not reach the statement.
    if (table.contains(u']'))
        error = QStringLiteral("Invalid table name: %1").arg(table);
    else if (m_db.QueryOpens(QStringLiteral("SELECT * FROM [") + table + u']', &error)) {
        // The query, for example SELECT * FROM [Rides] for table Rides, opened, so the table
        // exists.
        ShowUserMessage(QStringLiteral("Recordset Is Open"), platform::com::MessageInformation);
        ret = 1;
        return;
    }
    ShowUserMessage(QStringLiteral("CDBException"));
    ShowUserMessage(error);
}

bool CDbUtils::OpenDatabase(const QString& connectString) {
    try {
        QString error;
        switch (m_db.Open(connectString, &error)) {
        case CSchemaConnection::EOpen::Opened:
            Log(QStringLiteral("Database opened."));
            return true;
        // Refused is only logged; Failed also shows the engine's message to the user.
        case CSchemaConnection::EOpen::Refused:
            Log(QStringLiteral("Database open failed."));
            return false;
        case CSchemaConnection::EOpen::Failed:
            ShowUserMessage(error);
            Log(QStringLiteral("DB Exception opening Database.\nDatabase open failed."));
            return false;
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory while opening closes the connection before reporting.
        m_db.Close();
        ShowUserMessage(platform::com::ResultCodeMessage(E_OUTOFMEMORY));
        Log(QStringLiteral("Memory Exception opening Database.\nDatabase open failed."));
    }
    // Reached after the out-of-memory report, or when Open returns none of the three outcomes.
    return false;
}

bool CDbUtils::RunNextCommand(CDbInfoScript& script) {
    SScriptCommand next;
    if (!script.NextCommand(next))
        return false;
    // A failed statement is reported and the script goes on.
    Execute(*next.command, next.Arguments());
    return true;
}

bool CDbUtils::Execute(const SSchemaCommand& command, std::span<const QString> args) {
    QString error;
    // The statement and both log lines are filled with the same arguments, so the log line names
    // what the command touched.
    if (m_db.Execute(FillSchemaText(command.statement, args), &error)) {
        Log(FillSchemaText(command.doneLine, args));
        return true;
    }
    ShowUserMessage(error);
    Log(FillSchemaText(command.failedLine, args));
    return false;
}

} // namespace tabwright
