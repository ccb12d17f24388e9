/*
 * Loads one setup row into display texts keyed by control number, checks what the user typed, and
 * writes the row back through a recordset inside a write transaction. Load must run first: it sets
 * m_adding, m_key, m_shown and m_remembered, which Ok, Save and the duplicate test compare
 * against. Ok runs the name and number checks and then calls Save. Save writes every field of a
 * new row, or only the changed fields of an edited one, and hands the saved name and key back to
 * the application state.
 */
#include "forms/RecordEditor.h"

#include "core/AppState.h"
#include "core/UnitPrefs.h"
#include "db/Recordset.h"
#include "db/WriteTransaction.h"
#include "forms/FieldText.h"
#include "forms/NameRules.h"

#include <limits>

using setup::FieldDef;
using setup::FieldKind;

namespace {

// String-table numbers of the closing message, chosen by whether Update wrote the row.
constexpr int kChangesSaved = 12004;
constexpr int kNoChangesToSave = 12005;
const setup::Message kMustHaveName{.literal = "Must have a valid Name"};
const setup::Message kNotFound{.literal = "Record Not Found"};
const setup::Message kInvalidKey{.literal = "Invalid ID of 0 - Cannot Save Record"};

QString Column(const FieldDef& f) {
    return QString::fromLatin1(f.column);
}

bool IsNumber(const FieldDef& f) {
    return f.kind == FieldKind::Measure || f.kind == FieldKind::Byte ||
           f.kind == FieldKind::Integer;
}

// The typed value of a number field, in display units; nothing, with the message, when the text
// is no number of the field's range.
std::optional<double> ParseField(const FieldDef& f, const QString& text, QString* message) {
    if (f.kind == FieldKind::Measure)
        return CFieldText::ParseNumber(text, f.minimum, f.maximum, message);
    // A Byte takes 0 to 255. An Integer whose minimum and maximum are both 0 takes the whole
    // qint32 range; otherwise it takes minimum..maximum cut to whole numbers, so 1.0 and 10.0 give
    // 1 to 10.
    qint32 low = std::numeric_limits<qint32>::min(), high = std::numeric_limits<qint32>::max();
    if (f.kind == FieldKind::Byte) {
        low = 0;
        high = 255;
    } else if (f.minimum != 0.0 || f.maximum != 0.0) {
        low = static_cast<qint32>(f.minimum);
        high = static_cast<qint32>(f.maximum);
    }
    if (auto v = CFieldText::ParseWhole(text, low, high, message))
        return *v;
    return std::nullopt;
}

void ShowError(const QString& error) {
    platform::ShowError(error);
}

} // namespace

CRecordEditor::CRecordEditor(const setup::EditDef& def, CAppState& state, const CUnitPrefs& units,
                             QStringList listed, const QString& connect)
    : m_def(def), m_state(state), m_units(units), m_listed(std::move(listed)), m_connect(connect) {}

const FieldDef* CRecordEditor::NameField() const {
    for (const FieldDef& f : m_def.fields) {
        if (f.kind == FieldKind::Name)
            return &f;
    }
    return nullptr;
}

QString CRecordEditor::Shown(int controlId) const {
    auto it = m_shown.find(controlId);
    return it == m_shown.end() ? QString() : it->second;
}

QString CRecordEditor::Text(const Texts& typed, int controlId) const {
    auto it = typed.find(controlId);
    return it == typed.end() ? Shown(controlId) : it->second;
}

QString CRecordEditor::UnitLabel(const FieldDef& field) const {
    if (field.fixedUnit)
        return QString::fromUtf8(field.fixedUnit);
    return field.unitKind >= 0 ? m_units.UnitLabel(field.unitKind) : QString();
}

CRecordEditor::LoadResult CRecordEditor::Load() {
    m_adding = !m_state.EditExisting(m_def.kind);
    m_shown.clear();
    CRecordset set(db::Table(m_def.table), m_connect);
    // The entry is found by its key when the list handed one over, so that each of two entries
    // of one name opens itself; by its name otherwise.
    const std::optional<qint32> key = m_state.SelectedKey(m_def.kind);
    const QString sql = setup::RowQuery(m_def.table, key ? set.Table().keyColumn
                                                         : QString::fromLatin1(m_def.nameColumn));
    const QVariant wanted = key ? QVariant(*key) : QVariant(m_state.SelectedName(m_def.kind));
    // The query is opened even when adding, so a failed open also stops a new row; when adding,
    // its result is not used.
    if (!set.Open(CRecordset::useDefaultType, sql, {wanted})) {
        m_def.openFailed.Show(set.LastError(), platform::MsgIcon::Error);
        return LoadResult::OpenFailed;
    }
    if (m_adding) {
        // With programKey the state supplies the new key; otherwise the key is 0 until Save reads
        // the database's insert id.
        m_key = m_def.programKey ? m_state.NewKey(m_def.kind) : 0;
        m_remembered = NewName();
        for (const FieldDef& f : m_def.fields) {
            switch (f.kind) {
            case FieldKind::Key:
                m_shown[f.controlId] = QString::number(m_key);
                break;
            case FieldKind::Name:
                m_shown[f.controlId] = m_remembered;
                break;
            case FieldKind::Text:
                m_shown[f.controlId] = QString();
                break;
            default:
                // A new row's number fields start at "0", its Text fields start empty, and its
                // name starts as the definition's new-name text.
                m_shown[f.controlId] = QStringLiteral("0");
            }
        }
        return LoadResult::Ready;
    }
    // Only an edit needs the row; an empty result means the handed-over key or name matches no
    // row.
    if (set.IsEOF()) {
        set.Close();
        kNotFound.Show(QString(), platform::MsgIcon::Error);
        return LoadResult::NotFound;
    }
    m_key = set.GetLong(set.Table().KeyIndex());
    for (const FieldDef& f : m_def.fields) {
        const bool null = set.IsColumnNull(Column(f));
        QString& text = m_shown[f.controlId];
        switch (f.kind) {
        case FieldKind::Key:
            text = QString::number(m_key);
            break;
        case FieldKind::Name:
        case FieldKind::Text:
            text = set.GetText(Column(f));
            break;
        case FieldKind::Measure:
            // A null number shows as empty text. If the user leaves it empty, Ok does not check it
            // and Save does not write it.
            text = null ? QString()
                        : CFieldText::ShowMeasure(set.GetDouble(Column(f)), f.unitKind, m_units);
            break;
        case FieldKind::Byte:
        case FieldKind::Integer:
            text = null ? QString() : QString::number(set.GetLong(Column(f)));
            break;
        }
    }
    // The row's name as read, so an edit may keep it, or change only its case, without being
    // called a duplicate.
    if (const FieldDef* name = NameField())
        m_remembered = m_shown[name->controlId];
    return LoadResult::Ready;
}

QString CRecordEditor::Typed(const FieldDef& field, const QString& text) const {
    QString out = text;
    if (field.kind == FieldKind::Name && !m_def.quotesAllowed) {
        QChar quote;
        out = CNameRules::WithoutQuotes(text, &quote);
        if (!quote.isNull())
            platform::ShowWarning(CNameRules::QuoteMessage(quote));
    }
    // Reaching the limit, not only passing it, shows the warning: with maxLength 50, the 50th
    // character typed triggers it.
    if (field.maxLength > 0 && out.size() >= field.maxLength) {
        out.truncate(field.maxLength);
        field.tooLong.Show(QString(), platform::MsgIcon::Warning);
    }
    return out;
}

bool CRecordEditor::CheckDuplicate(const QString& name) const {
    // When adding, no name is exempt, so the new-name text itself is a duplicate if the list holds
    // it.
    if (!CNameRules::IsDuplicate(name, m_listed, !m_adding, m_remembered))
        return false;
    m_def.duplicate.Show(QString(), platform::MsgIcon::Warning);
    return true;
}

bool CRecordEditor::LeaveName(const QString& name) const {
    if (CNameRules::Normalized(name).isEmpty()) {
        m_def.emptyNameOnLeave.Show(QString(), platform::MsgIcon::Warning);
        return false;
    }
    return !CheckDuplicate(name);
}

// A refused name stays in the field as typed, so that the user corrects it rather than finding
// another name put in its place.
CRecordEditor::OkOutcome CRecordEditor::Ok(const Texts& typed) {
    const FieldDef* nameField = NameField();
    const int nameId = nameField ? nameField->controlId : 0;
    Texts texts = typed;
    // The trimmed name replaces the typed one in texts, so Save stores and reports the trimmed
    // form.
    const QString name = CNameRules::Normalized(Text(typed, nameId));
    if (nameField)
        texts[nameId] = name;
    // The checks stop at the first failure and return focus to the name field; a duplicate is
    // reported before an empty name.
    if (CheckDuplicate(name))
        return {OkOutcome::Stay, nameId, std::nullopt};
    if (name.isEmpty()) {
        kMustHaveName.Show(QString(), platform::MsgIcon::Warning);
        return {OkOutcome::Stay, nameId, std::nullopt};
    }
    if (const QChar quote = CNameRules::FirstQuote(name); !quote.isNull() && !m_def.quotesAllowed) {
        platform::ShowWarning(CNameRules::QuoteMessage(quote));
        QChar removed;
        // The dialog stays open with the name's quotes removed, so the user sees the change before
        // pressing OK again.
        return {OkOutcome::Stay, nameId, CNameRules::WithoutQuotes(name, &removed)};
    }
    for (const FieldDef& f : m_def.fields) {
        const QString text = Text(texts, f.controlId);
        QString message;
        // A field left as it was shown is stored back as it was read, so it needs no check.
        if (IsNumber(f) && text != Shown(f.controlId) && !ParseField(f, text, &message)) {
            platform::ShowWarning(message);
            return {OkOutcome::Stay, f.controlId, std::nullopt};
        }
    }
    switch (Save(texts)) {
    case SaveResult::Saved:
    case SaveResult::NothingToSave:
        return {OkOutcome::Accept, 0, std::nullopt};
    case SaveResult::InvalidKey:
        // Nothing was stored, so the setup list has nothing to look for.
        return {OkOutcome::Reject, 0, std::nullopt};
    case SaveResult::Failed:
        break;
    }
    // A failed save keeps the dialog open with focus 0, which moves the focus only if some field
    // has control number 0.
    return {OkOutcome::Stay, 0, std::nullopt};
}

bool CRecordEditor::WriteField(CRecordset& set, const FieldDef& f, const QString& text) const {
    // The key column is never written here; Save sets a program-chosen key itself when adding.
    if (f.kind == FieldKind::Key)
        return true;
    if (!IsNumber(f)) {
        set.SetText(Column(f), text);
        return true;
    }
    QString message;
    const std::optional<double> value = ParseField(f, text, &message);
    if (!value) {
        platform::ShowWarning(message);
        return false;
    }
    // A Measure is converted from display units to stored base units. Whole-number kinds are cast
    // after ParseField has held them in range.
    if (f.kind == FieldKind::Measure)
        set.SetDouble(Column(f), m_units.ToStored(*value, f.unitKind));
    else
        set.SetLong(Column(f), static_cast<qint32>(*value));
    return true;
}

CRecordEditor::SaveResult CRecordEditor::Save(const Texts& typed) {
    // With programKey, a key of 0 means no key was handed over, so nothing is opened or written.
    if (m_def.programKey && m_key == 0) {
        kInvalidKey.Show(QString(), platform::MsgIcon::Error);
        return SaveResult::InvalidKey;
    }
    bool written = false;
    QString error;
    {
        CWriteTransaction transaction(m_connect);
        CRecordset set(db::Table(m_def.table), m_connect);
        const int keyColumn = set.Table().KeyIndex();
        if (!transaction.Begun()) {
            ShowError(transaction.Error());
            return SaveResult::Failed;
        }
        const QString sql = setup::RowQuery(m_def.table, set.Table().keyColumn);
        bool ok = set.Open(CRecordset::useDefaultType, sql, {m_key});
        // An edited row that no longer exists since Load is reported as not found.
        if (ok && !m_adding && set.IsEOF()) {
            set.Close();
            kNotFound.Show(QString(), platform::MsgIcon::Error);
            return SaveResult::Failed;
        }
        // Once ok is false, the later steps are skipped, and the recordset's last error decides
        // the outcome.
        ok = ok && (m_adding ? set.AddNew() : set.Edit());
        if (ok && m_adding && m_def.programKey)
            set.SetLong(keyColumn, m_key);
        for (const FieldDef& f : m_def.fields) {
            const QString text = Text(typed, f.controlId);
            // A new row writes every field; an edit writes only fields whose text differs from
            // what Load showed.
            if (ok && (m_adding || text != Shown(f.controlId)) && !WriteField(set, f, text)) {
                set.Close();
                return SaveResult::Failed;
            }
        }
        // If Update does not report Written, the commit is skipped and, without an error, No
        // Changes to Save is shown.
        written = ok && set.Update() == CRecordset::UpdateResult::Written;
        // A key chosen by the database is read back so the setup list can find the new row.
        if (written && m_adding && !m_def.programKey)
            m_key = static_cast<qint32>(set.LastInsertId());
        error = set.LastError();
        set.Close();
        // Commits only when the row was written and no error was recorded. The block ends the
        // recordset and the transaction before any message box appears.
        if (error.isEmpty() && written && !transaction.Commit())
            error = transaction.Error();
    }
    if (!error.isEmpty()) {
        ShowError(error);
        return SaveResult::Failed;
    }
    // The list looks for the saved entry; the current cyclist's name follows its row.
    if (const FieldDef* name = NameField()) {
        // When Save is reached through Ok, this name is already trimmed.
        const QString saved = Text(typed, name->controlId);
        m_state.SetSelectedName(m_def.kind, saved);
        if (m_def.kind == HandOverKind::Cyclist && m_key == m_state.CurCyclistID())
            m_state.SetCurCyclistName(saved);
    }
    m_state.SetSelectedKey(m_def.kind, m_key);
    setup::Message{written ? kChangesSaved : kNoChangesToSave}.Show(QString(),
                                                                    platform::MsgIcon::Information);
    return written ? SaveResult::Saved : SaveResult::NothingToSave;
}
