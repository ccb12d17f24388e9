#pragma once
// The maintenance log: one row of MaintenanceLog per service, appended when the equipment editor
// stores an item whose service date changed (what it had been ridden since its previous date),
// read by the maintenance history report. Rows are never changed by the user; the one rewrite is
// a pass that fills a column derived from the others.
//
// Texts are stored whole (the columns hold 255 characters, as much as any name, brand or info
// text the editors take), so a report's name filter finds every entry of an item. Failing
// operations answer false with the engine's message in LastError(); the caller shows it, since a
// log write is one step of a larger save. Close never closes the shared connection other record
// objects and the caller's transaction live on.

#include "db/Tables.h"

#include <QString>
#include <QVariantList>

struct MaintLogEntry {
    qint32 dateServiced = 0;     // date number of the service; 0 when the date was cleared
    qint32 yearDateServiced = 0; // the same day as a date key, for sorting
    qint32 itemType = 0;         // item type code, 2050..2054
    qint32 itemId = 0;
    QString itemName;
    QString itemBrand;     // whole-item entries only
    QString component;     // the slot's log name or the custom component's name
    QString compInfo;      // component entries only
    double distance = 0.0; // miles since the previous date
    qint32 compTime = 0;   // seconds since the previous date
    QString exFld1Desc;    // "Broken Spokes" or "Flat Tires" with a wheel's or tire's entry
    qint32 exFld1Data = 0;
    QString exFld2Desc;
    qint32 exFld2Data = 0;
    QString exFld3Data;

    // Sets the service date and its date key together.
    void SetDate(qint32 dateNumber);
    bool operator==(const MaintLogEntry&) const = default;
};

class CMaintLog {
public:
    explicit CMaintLog(const QString& connect = QString());

    // Adds one row with every field of the entry; the database gives it its key.
    bool Append(const MaintLogEntry& entry);
    // Opens a query of the log (any SQL text selecting its rows, with bound parameters).
    bool OpenQuery(const QString& sql, const QVariantList& params = {});
    const QString& Query() const { return m_sql; }
    // Copies the current row into the entry and moves on; false at the end or on an error (then
    // LastError() is not empty).
    bool ReadNext(MaintLogEntry* entry);
    // Rewrites the row ReadNext read last with every field of the entry.
    bool RewritePrevious(const MaintLogEntry& entry);
    void Close();
    const QString& LastError() const { return m_error; }

private:
    bool Fail(const QString& error);

    QString m_connect;
    CMaintLogSet m_set;
    QString m_sql;
    qint32 m_lastKey = 0;
    bool m_haveLast = false;
    QString m_moveError;
    QString m_error;
};
