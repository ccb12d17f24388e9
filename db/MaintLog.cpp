/*
 * Maps MaintLogEntry fields to MaintenanceLog columns through one column table used for both
 * writing and reading, and wraps a CMaintLogSet cursor to append rows, stream a query and rewrite
 * the row read last. OpenQuery starts a walk and ReadNext copies the current row, remembers its
 * key, then moves on. RewritePrevious uses that key to open a second cursor on the same connect
 * string. Every public operation clears LastError first and reports failure through Fail.
 */
#include "db/MaintLog.h"

#include "core/DateTimeUtil.h"

#include <utility>

namespace {

// The entry's fields by column, one table for reading and writing.
struct Field {
    // Exactly one of number and text is set for each entry, and that choice decides whether the
    // recordset's Long or Text accessors carry the value.
    const char* column;
    qint32 MaintLogEntry::*number;
    QString MaintLogEntry::*text;
};
// Distance is not in this table because it is a double; WriteRow and ReadRow handle it on its own
// under kDistance.
const Field kFields[] = {
    {"DateServiced", &MaintLogEntry::dateServiced, nullptr},
    {"YearDateServiced", &MaintLogEntry::yearDateServiced, nullptr},
    {"ItemType", &MaintLogEntry::itemType, nullptr},
    {"ItemID", &MaintLogEntry::itemId, nullptr},
    {"ItemName", nullptr, &MaintLogEntry::itemName},
    {"ItemBrand", nullptr, &MaintLogEntry::itemBrand},
    {"Component", nullptr, &MaintLogEntry::component},
    {"CompInfo", nullptr, &MaintLogEntry::compInfo},
    {"CompTime", &MaintLogEntry::compTime, nullptr},
    {"ExFld1Desc", nullptr, &MaintLogEntry::exFld1Desc},
    {"ExFld1Data", &MaintLogEntry::exFld1Data, nullptr},
    {"ExFld2Desc", nullptr, &MaintLogEntry::exFld2Desc},
    {"ExFld2Data", &MaintLogEntry::exFld2Data, nullptr},
    {"ExFld3Data", nullptr, &MaintLogEntry::exFld3Data},
};
const QString kDistance = QStringLiteral("Distance");

// Values are set by column name, so the recordset converts each one to the column's stored type
// and range.
void WriteRow(CRecordset& set, const MaintLogEntry& entry) {
    for (const Field& f : kFields) {
        const QString column = QString::fromLatin1(f.column);
        if (f.number)
            set.SetLong(column, entry.*f.number);
        else
            set.SetText(column, entry.*f.text);
    }
    set.SetDouble(kDistance, entry.distance);
}

void ReadRow(const CRecordset& set, MaintLogEntry* entry) {
    for (const Field& f : kFields) {
        const QString column = QString::fromLatin1(f.column);
        if (f.number)
            entry->*f.number = set.GetLong(column);
        else
            entry->*f.text = set.GetText(column);
    }
    entry->distance = set.GetDouble(kDistance);
}

} // namespace

// Keeps both date columns consistent; a date number of 0 or below gives a date key of 0 without
// calling the conversion.
void MaintLogEntry::SetDate(qint32 dateNumber) {
    dateServiced = dateNumber;
    yearDateServiced = dateNumber > 0 ? CDateTimeUtil::DateKeyFromDateNumber(dateNumber) : 0;
}

// The connect string is kept so that RewritePrevious can open its own cursor on the same data
// source.
CMaintLog::CMaintLog(const QString& connect) : m_connect(connect), m_set(connect) {}

bool CMaintLog::Fail(const QString& error) {
    m_error = error;
    return false;
}

bool CMaintLog::Append(const MaintLogEntry& entry) {
    m_error.clear();
    // This ends any walk started by OpenQuery, so ReadNext returns false and RewritePrevious fails
    // until OpenQuery runs again.
    Close();
    // No row is read: the query only gives the new row a table to go into.
    if (!m_set.Open(CRecordset::dynaset,
                    QStringLiteral("SELECT * FROM MaintenanceLog WHERE 1 = 0")))
        return Fail(m_set.LastError());
    m_set.AddNew();
    WriteRow(m_set, entry);
    // After AddNew, an Update result is either Written or Failed, and the message is captured
    // before Close.
    const bool written = m_set.Update() == CRecordset::UpdateResult::Written;
    const QString error = m_set.LastError();
    m_set.Close();
    // When Update failed without an engine message, a fixed text stands in so that LastError is
    // never empty on failure.
    return written || Fail(error.isEmpty() ? QStringLiteral("The maintenance log entry was not "
                                                            "written")
                                           : error);
}

bool CMaintLog::OpenQuery(const QString& sql, const QVariantList& params) {
    m_error.clear();
    m_sql = sql;
    // Clearing m_haveLast stops RewritePrevious from targeting a row of the previous query.
    m_haveLast = false;
    m_moveError.clear();
    Close();
    return m_set.Open(CRecordset::dynaset, sql, params) || Fail(m_set.LastError());
}

// Three matching rows make three calls return true; the fourth returns false with an empty
// LastError, which marks a clean end.
bool CMaintLog::ReadNext(MaintLogEntry* entry) {
    m_error.clear();
    if (!m_moveError.isEmpty()) { // the move past the entry read last failed
        // The exchange hands the held error over and clears it, so it is reported exactly once.
        m_error = std::exchange(m_moveError, QString());
        return false;
    }
    if (!m_set.IsOpen() || m_set.IsEOF())
        return false;
    ReadRow(m_set, entry);
    m_lastKey = m_set.GetLong(m_set.Table().KeyIndex());
    m_haveLast = true;
    // A failed move is held back rather than returned, so the entry already copied still comes
    // back as true.
    if (!m_set.MoveNext())
        m_moveError = m_set.LastError();
    return true;
}

bool CMaintLog::RewritePrevious(const MaintLogEntry& entry) {
    m_error.clear();
    if (!m_set.IsOpen() || !m_haveLast)
        return Fail(QStringLiteral("No maintenance log entry has been read to rewrite"));
    // The open query streams forward, so the row read last is rewritten through a cursor of its
    // own, by its key.
    CMaintLogSet row(m_connect);
    if (!row.Open(CRecordset::dynaset, QStringLiteral("SELECT * FROM MaintenanceLog WHERE ID = ?"),
                  {m_lastKey}))
        return Fail(row.LastError());
    if (row.IsEOF())
        return Fail(QStringLiteral("The maintenance log entry %1 no longer exists").arg(m_lastKey));
    row.Edit();
    WriteRow(row, entry);
    // NothingToWrite means the entry equals the stored row, so nothing was rewritten.
    const bool ok = row.Update() != CRecordset::UpdateResult::Failed; // unchanged is no failure
    const QString error = row.LastError();
    row.Close();
    return ok || Fail(error);
}

void CMaintLog::Close() {
    m_set.Close();
}
