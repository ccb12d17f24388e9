/*
 * Holds one setup list's entries in memory, read in list-query order from the table its ListDef
 * names, and carries out the list's actions on them. AddNew and Edit first write the hand-over
 * values into CAppState (edit flag, selected name and key, new key), then call the caller's edit
 * runner. An OK from the runner sets m_reReadPending, and ReRead calls Fill until Fill meets the
 * hand-over name and clears the flag, or the re-read limit runs out. Delete removes a row by its
 * key inside a write transaction and then refills. Every Fill replaces the vector, so pointers
 * from Find, FindKey or Entries must not be kept past the next read.
 */
#include "forms/SetupList.h"

#include "core/AppState.h"
#include "db/Recordset.h"
#include "db/WriteTransaction.h"
#include "platform/DataSource.h"
#include "platform/SqlEngine.h"

#include <QSqlError>
#include <QSqlQuery>

#include <QThread>
#include <algorithm>
#include <limits>

namespace {

// Either OK or Yes counts as consent, so the delete question may offer OK/Cancel or Yes/No, as its
// definition's deleteButtons choose.
bool Accepted(platform::MsgResult answer) {
    return answer == platform::MsgResult::Ok || answer == platform::MsgResult::Yes;
}

} // namespace

// The definition is held by reference and must outlive the list. The default pause sleeps the
// calling thread for the given milliseconds; SetPause replaces it.
CSetupList::CSetupList(const setup::ListDef& def, CAppState& state, const QString& connect)
    : m_def(def), m_state(state), m_connect(connect),
      m_pause([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }) {}

bool CSetupList::Open() {
    m_reReadPending = false;
    QString error;
    if (Fill(&error))
        return true;
    m_def.openFailed.Show(error, platform::MsgIcon::Error);
    return false;
}

QStringList CSetupList::Names() const {
    QStringList names;
    for (const SetupEntry& e : m_entries)
        names << e.name;
    return names;
}

// A stable sort on a copy: names that differ only in case, such as "bob" and "Bob", keep their
// list-query order, and m_entries is left as it was.
std::vector<SetupEntry> CSetupList::SortedByName() const {
    std::vector<SetupEntry> sorted = m_entries;
    std::stable_sort(sorted.begin(), sorted.end(), [](const SetupEntry& a, const SetupEntry& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return sorted;
}

// An exact, case-sensitive comparison; of two entries with one name, the first in list order is
// found.
const SetupEntry* CSetupList::Find(const QString& name) const {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const SetupEntry& e) { return e.name == name; });
    return it == m_entries.end() ? nullptr : &*it;
}

const SetupEntry* CSetupList::FindKey(qint32 key) const {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const SetupEntry& e) { return e.key == key; });
    return it == m_entries.end() ? nullptr : &*it;
}

// Walks the list query into the entries. While a re-read is pending, meeting the hand-over name
// (the name just saved) ends it.
bool CSetupList::Fill(QString* error) {
    // The entries are emptied before the read, so a read that fails part way leaves only the rows
    // met before the failure.
    m_entries.clear();
    CRecordset set(db::Table(m_def.table), m_connect);
    const int keyColumn = set.Table().KeyIndex();
    const int nameColumn = set.ColumnIndex(QString::fromLatin1(m_def.nameColumn));
    // Lists without a rank column get -1 here, and every entry's rank is then 0.
    const int rankColumn =
        m_def.rankColumn ? set.ColumnIndex(QString::fromLatin1(m_def.rankColumn)) : -1;
    // The hand-over name is fetched once, before the walk, and compared with every row read.
    const QString handOver = m_state.SelectedName(m_def.kind);
    bool ok = set.Open(CRecordset::useDefaultType, QString::fromLatin1(m_def.listSql));
    // An empty result is at BOF, so MoveFirst is skipped and the loop ends at once with ok still
    // true.
    if (ok && !set.IsBOF())
        ok = set.MoveFirst();
    while (ok && !set.IsEOF()) {
        SetupEntry entry{set.GetText(nameColumn), set.GetLong(keyColumn),
                         rankColumn >= 0 ? set.GetLong(rankColumn) : 0};
        // Meeting the name clears the flag, but the walk goes on, so the list is complete either
        // way.
        if (m_reReadPending && entry.name == handOver)
            m_reReadPending = false;
        m_entries.push_back(std::move(entry));
        ok = set.MoveNext();
    }
    *error = set.LastError();
    set.Close();
    return ok;
}

// Reads the list again until the saved name is in it. The first read that fails is reported and
// tried again, as a passing lock would deserve; every later failure counts as one of the re-reads,
// so a table that cannot be read at all ends the loop like a name that never shows.
void CSetupList::ReRead(const setup::Message& failure) {
    // Reset before the pending test, so LastReReadAttempts reports 0 when the edit dialog was
    // cancelled.
    m_lastAttempts = 0;
    if (!m_reReadPending)
        return;
    platform::CWaitCursor wait; // while the list is read again
    int reReads = 0;
    bool reported = false;
    // Traced with kMaxReReads at 100. If every read succeeds but the name never shows, the loop
    // makes 100 reads with 99 pauses. If the first read fails, it is shown and not counted, so a
    // table that can never be read gives 101 reads and one message.
    while (m_reReadPending && reReads < kMaxReReads) {
        ++m_lastAttempts;
        QString error;
        if (!Fill(&error)) {
            if (reported) {
                ++reReads;
            } else {
                failure.Show(error, platform::MsgIcon::Error);
                reported = true;
            }
        } else if (m_reReadPending) {
            ++reReads;
        }
        // There is no pause after the last read, or once the name has shown.
        if (m_reReadPending && reReads < kMaxReReads)
            m_pause(kReReadPauseMs);
    }
    m_reReadPending = false;
}

// Each reference is a MAX over one column of another table, optionally limited to rows whose type
// column holds the reference's type value; the largest result over all references is kept.
bool CSetupList::HighestReference(qint64* highest, QString* error) const {
    *highest = -1;
    if (m_def.keyReferences.empty())
        return true;
    QSqlDatabase db;
    // An empty connection name falls back to CRecordset's default connection name.
    const QString connect =
        m_connect.isEmpty() ? QString::fromLatin1(CRecordset::kDefaultConnect) : m_connect;
    if (!platform::OpenConnection(connect, &db, error))
        return false;
    for (const setup::KeyReference& ref : m_def.keyReferences) {
        // Table and column names come from the program's own tables, never from the user.
        QString sql = QStringLiteral("SELECT MAX(%1) FROM %2")
                          .arg(db::TableDef::Quoted(QString::fromLatin1(ref.column)),
                               db::TableDef::Quoted(db::Table(ref.table).name));
        QVariantList params;
        if (ref.typeColumn) {
            sql += QStringLiteral(" WHERE %1 = ?")
                       .arg(db::TableDef::Quoted(QString::fromLatin1(ref.typeColumn)));
            params << ref.typeValue;
        }
        QSqlQuery q(db);
        // Values are bound even when preparing failed, but the && then skips exec and the engine's
        // error is reported.
        bool ok = platform::PrepareSql(q, db, sql);
        for (const QVariant& p : params)
            q.addBindValue(p);
        ok = ok && q.exec();
        if (!ok) {
            *error = platform::SqlErrorText(q.lastError());
            return false;
        }
        // MAX over no rows gives NULL, and that reference then leaves the highest unchanged.
        if (q.next() && !q.value(0).isNull())
            *highest = std::max(*highest, q.value(0).toLongLong());
    }
    return true;
}

std::optional<qint32> CSetupList::NextKey() {
    CRecordset set(db::Table(m_def.table), m_connect);
    const int keyColumn = set.Table().KeyIndex();
    bool ok = set.Open(CRecordset::useDefaultType, QString::fromLatin1(m_def.keySql));
    qint64 last = -1;
    if (ok && !set.IsBOF())
        ok = set.MoveFirst();
    while (ok && !set.IsEOF()) {
        // Only the last row's key is kept, so the key query's ordering decides which key counts as
        // last.
        last = set.GetLong(keyColumn);
        ok = set.MoveNext();
    }
    QString error = set.LastError();
    set.Close();
    qint64 referenced = -1;
    // References are read only when the key query succeeded; a failure in either shows its text
    // under the list's open failure message.
    if (ok)
        ok = HighestReference(&referenced, &error);
    if (!ok) {
        m_def.openFailed.Show(error, platform::MsgIcon::Error);
        return std::nullopt;
    }
    // For example, a last key of 120 and a highest reference of 150 give 151. An empty table with
    // no references gives -1 + 1 = 0, which is raised to setup::kFirstKey.
    const qint64 next = std::max<qint64>(std::max(last, referenced) + 1, setup::kFirstKey);
    // A key past the largest number is 0, which the edit dialog refuses to store.
    return next > std::numeric_limits<qint32>::max() ? 0 : static_cast<qint32>(next);
}

// Runs the edit dialog and re-reads after OK.
void CSetupList::Run(const EditRunner& edit, const setup::Message& failure) {
    // The runner's answer becomes the pending flag: OK starts the re-read, and Cancel makes ReRead
    // return at once.
    m_reReadPending = edit();
    ReRead(failure);
}

void CSetupList::ExplainNothingChosen(const QString& action) const {
    // The first message uses the action word as passed; the second names any action other than
    // "edit" as Delete.
    const QString text =
        m_entries.empty()
            ? QStringLiteral("The list is empty, so there is nothing to %1. Click Add New to add "
                             "an entry.")
                  .arg(action)
            : QStringLiteral("No entry is selected. Select one in the list, then click %1.")
                  .arg(action == u"edit" ? QStringLiteral("Edit") : QStringLiteral("Delete"));
    platform::ShowInformation(text);
}

void CSetupList::AddNew(const EditRunner& edit) {
    // The hand-over is reset before the dialog runs: the row is not an existing one, and no key is
    // selected.
    m_state.SetEditExisting(m_def.kind, false);
    m_state.SetSelectedKey(m_def.kind, std::nullopt);
    // Only lists with a key query get a key chosen here. When NextKey fails, its message has
    // already been shown and the dialog is not run.
    if (m_def.keySql) {
        std::optional<qint32> key = NextKey();
        if (!key)
            return;
        m_state.SetNewKey(m_def.kind, *key);
    }
    Run(edit, m_def.reReadAfterAdd);
}

bool CSetupList::Edit(const SetupEntry* selected, const EditRunner& edit) {
    if (!selected) {
        ExplainNothingChosen(QStringLiteral("edit"));
        return false;
    }
    // Name, key and edit flag are handed over before the runner runs, because the edit dialog
    // reads them from the state.
    m_state.SetSelectedName(m_def.kind, selected->name);
    m_state.SetSelectedKey(m_def.kind, selected->key);
    m_state.SetEditExisting(m_def.kind, true);
    Run(edit, m_def.reReadAfterEdit);
    return true;
}

// Writes the current cyclist's name and ID whatever the list's kind.
void CSetupList::SelectCurrent(const QString& name, qint32 key) {
    m_state.SetCurCyclistName(name);
    m_state.SetCurCyclistID(key);
}

bool CSetupList::Delete(const SetupEntry* selected) {
    if (!selected) {
        ExplainNothingChosen(QStringLiteral("delete"));
        return false;
    }
    if (!Accepted(
            m_def.deleteQuestion.Show(QString(), platform::MsgIcon::Question, m_def.deleteButtons)))
        return false;

    // By its key, so that of two entries of one name the chosen one goes.
    bool deleted = false;
    QString error;
    {
        // The block bounds the transaction and the recordset, so both are gone before the error is
        // shown and the list is read again.
        CWriteTransaction transaction(m_connect);
        CRecordset set(db::Table(m_def.table), m_connect);
        const QString sql = setup::RowQuery(m_def.table, set.Table().keyColumn);
        // The row is opened by its key as a bound parameter, and only once the transaction has
        // begun.
        bool ok = transaction.Begun() && set.Open(CRecordset::useDefaultType, sql, {selected->key});
        // A key no longer in the table leaves ok true and deleted false: nothing is removed, and
        // the transaction is still committed.
        if (ok && !set.IsEOF()) {
            ok = set.Delete();
            deleted = ok;
        }
        // The error comes from the transaction when it never began, and otherwise from the
        // recordset.
        error = transaction.Begun() ? set.LastError() : transaction.Error();
        set.Close();
        // The rows the list owns are removed through the same transaction's database, only after
        // the list's own row went. If that step fails, the commit is skipped and no delete is
        // reported.
        if (deleted && m_def.deleteOwned &&
            !m_def.deleteOwned(transaction.Database(), selected->key, &error))
            ok = deleted = false;
        if (ok && !transaction.Commit()) {
            ok = deleted = false;
            error = transaction.Error();
        }
    }
    if (!error.isEmpty())
        platform::ShowError(error);
    // The flag is sticky across calls, so the dialog can tell on Exit whether any delete happened.
    m_deletedAny = m_deletedAny || deleted;

    // The list is read again after any outcome, as a plain read that awaits no hand-over name.
    m_reReadPending = false;
    QString fillError;
    if (!Fill(&fillError))
        m_def.reOpenAfterDelete.Show(fillError, platform::MsgIcon::Error);
    return deleted;
}
