#pragma once
// The database connection of one DbUtilsObj. It is the object's own named connection, never the
// program's shared one, so that schema changes run apart from the program's record objects, and it
// is removed again when closed so that the program can reopen the file.
//
// A connect string is resolved through the data sources (platform/DataSource.h): a DSN names an
// entry, DBQ and DRIVER given in the string override the entry's file and driver.

#include <QSqlDatabase>
#include <QString>

namespace tabwright {

class CSchemaConnection {
public:
    enum class EOpen {
        Opened,
        Refused, // the connect string names no known data source
        Failed,  // the data source is known but the database cannot be opened
    };

    CSchemaConnection();
    ~CSchemaConnection() { Close(); }
    CSchemaConnection(const CSchemaConnection&) = delete;
    CSchemaConnection& operator=(const CSchemaConnection&) = delete;

    // Closes any current connection first; *error tells why when the result is not Opened.
    EOpen Open(const QString& connectString, QString* error);
    void Close();
    bool IsOpen() const { return m_open; }

    // Runs one statement directly; false with the engine's message in *error.
    bool Execute(const QString& sql, QString* error);
    // True when a read-only query of the whole table opens.
    bool QueryOpens(const QString& sql, QString* error);

private:
    // Either the statement can run here, or false with the reason.
    bool CanRun(const QString& sql, QString* error) const;
    EOpen OpenResolved(const QString& driver, const QString& file, QString* error);

    QString m_name;
    QSqlDatabase m_db;
    bool m_open = false;
};

} // namespace tabwright
