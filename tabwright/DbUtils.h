#pragma once
// The work of one DbUtilsObj: a database connection and a status log, independent of each other,
// the DB info file runner and the schema commands. Every outcome is reported through the out values
// and the log; database and file errors also go to the user.

#include "platform/com/ComTypes.h"
#include "tabwright/SchemaCommand.h"
#include "tabwright/SchemaConnection.h"
#include "tabwright/StatusLog.h"

#include <QString>

namespace tabwright {

class CDbInfoScript;

class CDbUtils {
public:
    // Sets ret to 0, then to 1 when connected.
    void ConnToDbUsingDSN(const QString& connectString, SHORT& ret);
    void CloseDBConn();
    // Sets ret to 0, then to 1 when the script was opened, connected and run to its end.
    void ExecuteDbInfoFile(const QString& path, SHORT& ret);
    void LogToFile(const QString& path, SHORT logTrue) { m_log.LogToFile(path, logTrue != 0); }
    void CloseLogFile() { m_log.Close(); }
    // A schema command on the current connection: ret set to 1 on failure, left alone on success.
    void RunSchemaCommand(ESchemaCommand command, std::span<const QString> args, SHORT& ret);
    // Sets ret to 0, then to 1 when a query of the table opens.
    void CheckTableExist(const QString& table, SHORT& ret);

    bool IsConnected() const { return m_db.IsOpen(); }

private:
    bool OpenDatabase(const QString& connectString);
    // Runs the next command of the script; false at its end.
    bool RunNextCommand(CDbInfoScript& script);
    bool Execute(const SSchemaCommand& command, std::span<const QString> args);
    void Log(const QString& text) { m_log.WriteLogLine(text); }

    // The connection is declared last so that it closes before the log.
    CStatusLog m_log;
    CSchemaConnection m_db;
};

} // namespace tabwright
