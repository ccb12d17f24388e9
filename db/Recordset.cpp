/*
 * Implements CRecordset. Open turns SQL text into a row source, RunQuery starts it and maps result
 * columns to table columns by name, and Fetch with ReadRow converts each streamed row into the
 * typed Row storage. The getters and setters convert between the stored type and the requested
 * one, keeping whole numbers within the column type's range. AddNew and Edit save the current row
 * in m_saved. Update then either inserts every column or updates only the columns that differ from
 * m_saved, in both cases through Write on the shared connection. m_mode, m_bof, m_eof and
 * m_deleted decide which calls are allowed at any moment.
 */
#include "db/Recordset.h"

#include "core/LeadingNumber.h"
#include "db/RowSource.h"
#include "platform/DataSource.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>
#include <cmath>
#include <cstring>
#include <limits>

using db::ColumnType;

namespace {

// Keeps a whole number within the range of the column's type.
qint32 Narrow(ColumnType type, qint64 v) {
    // For example, 40000 in an Int column becomes 32767, -5 in a Byte column becomes 0, and 7 in a
    // Bool column becomes 1.
    switch (type) {
    case ColumnType::Int:
        return static_cast<qint32>(std::clamp<qint64>(v, -32768, 32767));
    case ColumnType::Byte:
        return static_cast<qint32>(std::clamp<qint64>(v, 0, 255));
    case ColumnType::Bool:
        return v != 0 ? 1 : 0;
    default:
        // Long and every other type land here, in the full qint32 range.
        return static_cast<qint32>(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(),
                                                      std::numeric_limits<qint32>::max()));
    }
}

// A double cut to a whole number, as assigning it to an integer member would; NaN reads as 0.
qint64 Whole(double d) {
    if (std::isnan(d))
        return 0;
    // The limit sits below the qint64 maximum, so the cast stays defined; 1e20 becomes 9e18, and
    // 3.9 or -3.9 truncate toward zero to 3 or -3.
    constexpr double kLimit = 9.0e18;
    return static_cast<qint64>(std::clamp(d, -kLimit, kLimit));
}

// Text in a number column: its number when it is one, otherwise 0.
double ParseNumber(const QString& text) {
    // Whatever WholeTextNumber yields no value for reads as 0.
    return core::WholeTextNumber(text).value_or(0.0);
}

QString NumberText(double d) {
    // This gives the shortest text that reads back as the same double: 2.0 becomes "2" and 0.1
    // becomes "0.1".
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// Qt binds a null QString as NULL; stored text is never NULL.
QString NonNull(const QString& s) {
    return s.isNull() ? QString::fromLatin1("") : s;
}

QString SelectAll(const db::TableDef& table) {
    return QStringLiteral("SELECT * FROM ") + db::TableDef::Quoted(table.name);
}

} // namespace

// The row starts as empty values that are not NULL, and every column starts unmapped until a query
// runs.
CRecordset::CRecordset(const db::TableDef& table, const QString& connect)
    : m_table(table),
      m_connect(connect.isEmpty() ? QString::fromLatin1(kDefaultConnect) : connect) {
    ClearRow(m_row, false);
    m_resultIndex.assign(m_table.columns.size(), -1);
}

CRecordset::~CRecordset() = default;

QString CRecordset::GetDefaultSQL() const {
    return db::TableDef::Quoted(m_table.name);
}

CRecordset::OpenType CRecordset::GetDefaultOpenType() const {
    switch (m_table.defaultOpenType) {
    case db::OpenType::Dynaset:
        return dynaset;
    case db::OpenType::Snapshot:
        return snapshot;
    case db::OpenType::ForwardOnly:
        return forwardOnly;
    }
    // Reached only when defaultOpenType holds none of the three listed values.
    return snapshot;
}

bool CRecordset::Connection(QSqlDatabase* out, QString* error) const {
    return platform::OpenConnection(m_connect, out, error);
}

bool CRecordset::Fail(const QString& message) {
    m_lastError = message;
    return false;
}

bool CRecordset::Open(OpenType type, const QString& sql, const QVariantList& params) {
    Close();
    m_lastError.clear();
    Q_UNUSED(type); // every open type reads the same way: a streamed query over one connection
    QSqlDatabase db;
    if (!Connection(&db, &m_lastError))
        return false;
    QString text = sql.trimmed();
    // Both "Rides" and "[Rides]", compared without regard to case, mean the whole table.
    if (text.isEmpty() || text.compare(m_table.name, Qt::CaseInsensitive) == 0 ||
        text.compare(GetDefaultSQL(), Qt::CaseInsensitive) == 0)
        text = SelectAll(m_table);

    m_source = PrepareRowSource(db, text, params, &m_lastError);
    if (!m_source)
        return false;
    // The source is dropped on failure, so IsOpen is false after any failed Open.
    if (!RunQuery(true)) {
        m_source.reset();
        return false;
    }
    return true;
}

// Close leaves LastError and the current row's values as they are.
void CRecordset::Close() {
    m_source.reset();
    m_mode = Mode::None;
    m_bof = m_eof = true;
    m_deleted = false;
    m_position = -1;
    m_count = 0;
    m_resultIndex.assign(m_table.columns.size(), -1);
    m_mapped.clear();
    m_unmapped.clear();
}

bool CRecordset::Requery() {
    if (!IsOpen())
        return Fail(QStringLiteral("The %1 recordset is not open").arg(m_table.name));
    m_lastError.clear();
    return RunQuery(true);
}

bool CRecordset::RunQuery(bool resetCount) {
    m_mode = Mode::None;
    m_deleted = false;
    m_position = -1;
    // Requery resets the count. MoveFirst keeps it, and because Fetch only raises it, 5 rows
    // walked and a rerun still count 5.
    if (resetCount)
        m_count = 0;
    if (!m_source->Start(&m_lastError))
        return false;

    // Result columns are matched to table columns by name, once per run.
    m_resultIndex.assign(m_table.columns.size(), -1);
    m_mapped.clear();
    const QStringList names = m_source->ColumnNames();
    for (int i = 0; i < names.size(); ++i) {
        const int c = m_table.ColumnIndex(names[i]);
        // If the result repeats a name, as a join selecting two ID columns would, the first
        // occurrence is the one mapped.
        if (c >= 0 && m_resultIndex[c] < 0) {
            m_resultIndex[c] = i;
            m_mapped.emplace_back(c, i);
        }
    }
    m_unmapped.clear();
    for (int c = 0; c < ColumnCount(); ++c) {
        if (m_resultIndex[c] < 0)
            m_unmapped.push_back(c);
    }
    // m_eof is cleared so that the first Fetch can set it; an empty result then leaves both m_bof
    // and m_eof true.
    m_bof = m_eof = false;
    if (!Fetch())
        return false;
    m_bof = m_eof;
    return true;
}

bool CRecordset::Fetch() {
    m_deleted = false;
    QString error;
    // An empty error with no row is the normal end of the result; only a message from the source
    // counts as failure.
    if (m_source->Next(&error)) {
        ++m_position;
        m_count = std::max(m_count, m_position + 1);
        ReadRow();
        return true;
    }
    m_eof = true;
    // Past the end, every column reads as NULL and empty.
    ClearRow(m_row, true);
    return error.isEmpty() || Fail(error);
}

// Unmapped columns are reset on every row because setters after Edit or AddNew may have filled
// them.
void CRecordset::ReadRow() {
    for (int c : m_unmapped) { // empty and NULL, whatever was set on the previous row
        m_row.null[c] = 1;
        m_row.num[c].d = 0.0;
        m_row.text[c].clear();
    }
    SourceValue& v = m_value;
    for (const auto& [c, ri] : m_mapped) {
        m_source->Read(ri, v);
        const ColumnType type = m_table.columns[c].type;
        m_row.null[c] = v.kind == SourceValue::Null;
        switch (v.kind) {
        case SourceValue::Null:
            // A NULL in a non-text column zeroes the number and leaves that column's text slot
            // untouched.
            m_row.num[c].d = 0.0;
            if (type == ColumnType::Text)
                m_row.text[c].clear();
            break;
        case SourceValue::Integer:
            if (type == ColumnType::Text)
                m_row.text[c] = QString::number(v.integer);
            else if (type == ColumnType::Double)
                m_row.num[c].d = static_cast<double>(v.integer);
            else
                m_row.num[c].i = Narrow(type, v.integer);
            break;
        case SourceValue::Real:
            if (type == ColumnType::Text)
                m_row.text[c] = NumberText(v.real);
            else if (type == ColumnType::Double)
                m_row.num[c].d = v.real;
            else
                m_row.num[c].i = Narrow(type, Whole(v.real));
            break;
        case SourceValue::Text:
            if (type == ColumnType::Text) {
                m_row.text[c] = v.text;
            } else {
                // Text in a number column is parsed, and text that is not a number reads as 0.
                const double d = ParseNumber(v.text);
                if (type == ColumnType::Double)
                    m_row.num[c].d = d;
                else
                    m_row.num[c].i = Narrow(type, Whole(d));
            }
            break;
        }
    }
}

void CRecordset::ClearRow(Row& row, bool null) const {
    const size_t n = m_table.columns.size();
    row.num.assign(n, Number{.d = 0.0});
    row.null.assign(n, null ? 1 : 0);
    // When the sizes already match, the existing strings are cleared in place instead of being
    // replaced.
    if (row.text.size() != n)
        row.text.assign(n, QString());
    else
        for (QString& s : row.text)
            s.clear();
}

bool CRecordset::MoveFirst() {
    if (!IsOpen())
        return Fail(QStringLiteral("The %1 recordset is not open").arg(m_table.name));
    m_lastError.clear();
    if (m_mode != Mode::None)
        CancelUpdate();
    // Rerunning the query is skipped only when the cursor is still on the first row and that row
    // was not deleted.
    if (m_position == 0 && !m_eof && !m_deleted)
        return true; // already on the first row
    // The source only streams forward, so returning to the first row means running the query
    // again.
    return RunQuery(false);
}

bool CRecordset::MoveNext() {
    if (!IsOpen())
        return Fail(QStringLiteral("The %1 recordset is not open").arg(m_table.name));
    // Moving off the last row succeeds and sets IsEOF; only a move made while already at the end
    // fails.
    if (m_eof)
        return Fail(
            QStringLiteral("Attempt to move past the end of the %1 records").arg(m_table.name));
    m_lastError.clear();
    if (m_mode != Mode::None)
        CancelUpdate();
    return Fetch();
}

bool CRecordset::HasCurrentRow(const char* operation) {
    if (!IsOpen())
        return Fail(QStringLiteral("%1: the %2 recordset is not open")
                        .arg(QLatin1String(operation), m_table.name));
    if (m_eof || m_bof)
        return Fail(
            QStringLiteral("%1: no current %2 record").arg(QLatin1String(operation), m_table.name));
    if (m_deleted)
        return Fail(QStringLiteral("%1: the current %2 record was deleted")
                        .arg(QLatin1String(operation), m_table.name));
    // Edit and Delete both target the row by its key, so a query that did not select the key
    // column cannot change rows.
    const int key = m_table.KeyIndex();
    if (key < 0 || m_resultIndex[key] < 0)
        return Fail(QStringLiteral("%1: the query did not read the key column %2 of %3")
                        .arg(QLatin1String(operation), m_table.keyColumn, m_table.name));
    return true;
}

bool CRecordset::AddNew() {
    m_lastError.clear();
    if (!IsOpen())
        return Fail(QStringLiteral("AddNew: the %1 recordset is not open").arg(m_table.name));
    if (m_mode != Mode::None)
        CancelUpdate();
    // The current row is saved so that Insert can restore it. The new row starts as empty values
    // that are not NULL, so any column left unset is written as 0 or "".
    m_saved = m_row;
    ClearRow(m_row, false);
    m_mode = Mode::Adding;
    return true;
}

bool CRecordset::Edit() {
    m_lastError.clear();
    // A pending edit is cancelled before the check, so the check runs against the restored row.
    if (m_mode != Mode::None)
        CancelUpdate();
    if (!HasCurrentRow("Edit"))
        return false;
    m_saved = m_row;
    m_mode = Mode::Editing;
    return true;
}

void CRecordset::CancelUpdate() {
    // In Adding mode this restores the row that was current before AddNew; in Editing mode it
    // restores the row as read.
    if (m_mode != Mode::None)
        m_row = m_saved;
    m_mode = Mode::None;
}

CRecordset::UpdateResult CRecordset::Update() {
    m_lastError.clear();
    switch (m_mode) {
    case Mode::Adding:
        return Insert() ? UpdateResult::Written : UpdateResult::Failed;
    case Mode::Editing:
        return UpdateChanged();
    case Mode::None:
        break;
    }
    Fail(QStringLiteral("Update without AddNew or Edit on %1").arg(m_table.name));
    return UpdateResult::Failed;
}

// NULL flags are not consulted, so a NULL column is written as its empty value. Long, Int, Byte
// and Bool columns are all bound as qint32.
QVariant CRecordset::BoundValue(int column) const {
    switch (m_table.columns[column].type) {
    case ColumnType::Double:
        return m_row.num[column].d;
    case ColumnType::Text:
        return NonNull(m_row.text[column]);
    default:
        return m_row.num[column].i;
    }
}

// Only the columns about to be written are checked, and the first text that is too long stops the
// write.
bool CRecordset::CheckTextLengths(const std::vector<int>& columns) {
    for (int c : columns) {
        if (m_table.columns[c].type == ColumnType::Text &&
            m_row.text[c].size() > db::kMaxTextLength)
            return Fail(QStringLiteral("The text for %1 is longer than %2 characters")
                            .arg(m_table.columns[c].name)
                            .arg(db::kMaxTextLength));
    }
    return true;
}

bool CRecordset::Write(const QString& sql, const QVariantList& values, const char* vanished) {
    QSqlDatabase db;
    if (!Connection(&db, &m_lastError))
        return false;
    const platform::SqlEngine engine = platform::EngineOf(db);
    // A new row whose key the database assigns hands that key back.
    const bool newKey = !vanished && m_table.counterKey;
    QSqlQuery q(db);
    if (!platform::PrepareSql(
            q, db, newKey ? platform::InsertReturningKey(engine, sql, m_table.keyColumn) : sql))
        return Fail(platform::SqlErrorText(q.lastError()));
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        return Fail(platform::SqlErrorText(q.lastError()));
    // For an update or delete that matched no row, the message names the action, as in "The Rides
    // record to update no longer exists".
    if (vanished && q.numRowsAffected() == 0)
        return Fail(QStringLiteral("The %1 record to %2 no longer exists")
                        .arg(m_table.name, QLatin1String(vanished)));
    // Without a returned key, the driver's lastInsertId is used, and an invalid value converts to
    // 0.
    m_lastInsertId = newKey ? platform::InsertedKey(engine, q) : q.lastInsertId().toLongLong();
    return true;
}

bool CRecordset::Insert() {
    std::vector<int> columns;
    QStringList names, marks;
    QVariantList values;
    for (int c = 0; c < ColumnCount(); ++c) {
        // A counter key is left out so that the database assigns it.
        if (m_table.counterKey && c == m_table.KeyIndex())
            continue;
        columns.push_back(c);
        names << db::TableDef::Quoted(m_table.columns[c].name);
        marks << QStringLiteral("?");
        values << BoundValue(c);
    }
    if (!CheckTextLengths(columns) ||
        !Write(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(db::TableDef::Quoted(m_table.name), names.join(u','), marks.join(u',')),
               values, nullptr))
        return false;
    // As after any add, the row that was current before AddNew is current again.
    m_row = m_saved;
    m_mode = Mode::None;
    return true;
}

bool CRecordset::Changed(int c) const {
    if (m_row.null[c] != m_saved.null[c])
        return true;
    switch (m_table.columns[c].type) {
    case ColumnType::Double:
        // The bitwise compare counts a NaN equal to itself as unchanged and counts 0.0 against
        // -0.0 as changed.
        return std::memcmp(&m_row.num[c].d, &m_saved.num[c].d, sizeof(double)) != 0;
    case ColumnType::Text:
        return m_row.text[c] != m_saved.text[c];
    default:
        return m_row.num[c].i != m_saved.num[c].i;
    }
}

CRecordset::UpdateResult CRecordset::UpdateChanged() {
    std::vector<int> columns;
    QStringList sets;
    QVariantList values;
    for (int c = 0; c < ColumnCount(); ++c) {
        if (Changed(c)) {
            columns.push_back(c);
            sets << db::TableDef::Quoted(m_table.columns[c].name) + QStringLiteral("=?");
            values << BoundValue(c);
        }
    }
    // An edit that changed no column sends no SQL and leaves edit mode.
    if (columns.empty()) {
        m_mode = Mode::None;
        return UpdateResult::NothingToWrite;
    }
    // The key is taken from the row as read, so an edit that changes the key column still targets
    // the original row.
    values << m_saved.num[m_table.KeyIndex()].i; // the key as read
    if (!CheckTextLengths(columns) ||
        !Write(QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
                   .arg(db::TableDef::Quoted(m_table.name), sets.join(u','),
                        db::TableDef::Quoted(m_table.keyColumn)),
               values, "update"))
        return UpdateResult::Failed;
    m_mode = Mode::None;
    return UpdateResult::Written;
}

bool CRecordset::Delete() {
    m_lastError.clear();
    if (m_mode != Mode::None)
        CancelUpdate();
    if (!HasCurrentRow("Delete") || !Write(QStringLiteral("DELETE FROM %1 WHERE %2=?")
                                               .arg(db::TableDef::Quoted(m_table.name),
                                                    db::TableDef::Quoted(m_table.keyColumn)),
                                           {m_row.num[m_table.KeyIndex()].i}, "delete"))
        return false;
    // The values stay readable, but HasCurrentRow refuses Edit and Delete until the next move.
    m_deleted = true;
    return true;
}

// An unknown name logs a warning and returns -1, so getters return their empty value and setters
// do nothing.
int CRecordset::Checked(const QString& name) const {
    const int c = m_table.ColumnIndex(name);
    if (c < 0)
        qWarning() << "No column" << name << "in table" << m_table.name;
    return c;
}

bool CRecordset::ValidColumn(int column) const {
    return column >= 0 && column < ColumnCount();
}

bool CRecordset::IsColumnNull(int column) const {
    // An invalid column index counts as NULL.
    return !ValidColumn(column) || m_row.null[column] != 0;
}

bool CRecordset::IsColumnNull(const QString& name) const {
    return IsColumnNull(Checked(name));
}

QString CRecordset::GetColumnText(int column) const {
    if (IsColumnNull(column))
        return QString();
    switch (m_table.columns[column].type) {
    case ColumnType::Double:
        return NumberText(m_row.num[column].d);
    case ColumnType::Text:
        return m_row.text[column];
    default:
        return QString::number(m_row.num[column].i);
    }
}

QString CRecordset::GetColumnText(const QString& name) const {
    return GetColumnText(Checked(name));
}

qint32 CRecordset::GetLong(int column) const {
    if (!ValidColumn(column))
        return 0;
    switch (m_table.columns[column].type) {
    case ColumnType::Double:
        // A stored 2.7 reads as 2, and 3e10 reads as the qint32 maximum.
        return Narrow(ColumnType::Long, Whole(m_row.num[column].d));
    case ColumnType::Text:
        return Narrow(ColumnType::Long, Whole(ParseNumber(m_row.text[column])));
    default:
        return m_row.num[column].i;
    }
}

qint16 CRecordset::GetInt(int column) const {
    // A stored Long of 40000 reads as 32767 through GetInt.
    return static_cast<qint16>(Narrow(ColumnType::Int, GetLong(column)));
}

quint8 CRecordset::GetByte(int column) const {
    return static_cast<quint8>(Narrow(ColumnType::Byte, GetLong(column)));
}

bool CRecordset::GetBool(int column) const {
    return GetLong(column) != 0;
}

double CRecordset::GetDouble(int column) const {
    if (!ValidColumn(column))
        return 0.0;
    switch (m_table.columns[column].type) {
    case ColumnType::Double:
        return m_row.num[column].d;
    case ColumnType::Text:
        return ParseNumber(m_row.text[column]);
    default:
        return m_row.num[column].i;
    }
}

QString CRecordset::GetText(int column) const {
    return ValidColumn(column) ? GetColumnText(column) : QString();
}

void CRecordset::SetLong(int column, qint32 value) {
    if (!ValidColumn(column))
        return;
    const ColumnType type = m_table.columns[column].type;
    m_row.null[column] = 0;
    if (type == ColumnType::Double)
        m_row.num[column].d = value;
    else if (type == ColumnType::Text)
        m_row.text[column] = QString::number(value);
    else
        m_row.num[column].i = Narrow(type, value);
}

void CRecordset::SetDouble(int column, double value) {
    if (!ValidColumn(column))
        return;
    const ColumnType type = m_table.columns[column].type;
    m_row.null[column] = 0;
    if (type == ColumnType::Double)
        m_row.num[column].d = std::isfinite(value) ? value : 0.0;
    else if (type == ColumnType::Text)
        m_row.text[column] = NumberText(value);
    else
        m_row.num[column].i = Narrow(type, Whole(value));
}

void CRecordset::SetText(int column, const QString& value) {
    if (!ValidColumn(column))
        return;
    const ColumnType type = m_table.columns[column].type;
    // Number columns parse the text, so text that is not a number stores 0 and marks the column as
    // not NULL.
    if (type == ColumnType::Text) {
        m_row.null[column] = 0;
        m_row.text[column] = value;
    } else if (type == ColumnType::Double) {
        SetDouble(column, ParseNumber(value));
    } else {
        m_row.null[column] = 0;
        m_row.num[column].i = Narrow(type, Whole(ParseNumber(value)));
    }
}
