#pragma once
// The ride editor's document: it owns the record object over the Rides table that the editor's
// view opens day by day; the shown ride is its current row.

#include "core/Document.h"
#include "db/Tables.h"

class CCranksheetDoc : public CDocument {
    Q_OBJECT
public:
    // The connect string of the data source the rides are read from ("ODBC;DSN=Cranksheet").
    explicit CCranksheetDoc(const QString& connect = QString(), QObject* parent = nullptr);

    CCranksheetSet& Rides() { return m_rides; }

private:
    CCranksheetSet m_rides;
};
