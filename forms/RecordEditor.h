#pragma once
// What a setup edit dialog does, apart from showing it: reads the row the setup list handed over
// (or prepares a new one), checks what the user types, and stores the row in one transaction.
// Driven by one row of the setup tables. A field the user left as it was shown is never written,
// so a value shown in other units and rounded is stored back exactly as it was read.

#include "forms/SetupDefs.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>

class CAppState;
class CUnitPrefs;

class CRecordEditor {
public:
    enum class LoadResult { Ready, NotFound, OpenFailed };
    enum class SaveResult { Saved, NothingToSave, InvalidKey, Failed };
    // The dialog's OK: stay (focus on a field, perhaps with the name corrected), or close.
    struct OkOutcome {
        enum Action { Stay, Accept, Reject } action = Stay;
        int focus = 0;                   // the control to return to
        std::optional<QString> nameText; // the name field's new text
    };
    // Typed texts by control number.
    using Texts = std::map<int, QString>;

    // `listed` is the setup list's names, for the duplicate test.
    CRecordEditor(const setup::EditDef& def, CAppState& state, const CUnitPrefs& units,
                  QStringList listed, const QString& connect = QString());

    const setup::EditDef& Def() const { return m_def; }

    // Reads the row whose name the setup list handed over, or prepares a new one. Shows "Record
    // Not Found" or the open failure when it cannot.
    LoadResult Load();
    bool Adding() const { return m_adding; }
    qint32 Key() const { return m_key; }
    // The text a field showed when the dialog opened.
    QString Shown(int controlId) const;
    QString RememberedName() const { return m_remembered; }
    QString NewName() const { return m_def.newName.Text(); }
    QString UnitLabel(const setup::FieldDef& field) const;
    const setup::FieldDef* NameField() const;

    // While typing: a name loses its quote characters, with a message; a field that reaches its
    // length limit says so. Answers the text the field should hold.
    QString Typed(const setup::FieldDef& field, const QString& text) const;
    // Leaving the name field: an empty or duplicate name is refused with its message (false);
    // the field keeps what was typed.
    bool LeaveName(const QString& name) const;
    // Shows the duplicate message and answers true when the name is already listed.
    bool CheckDuplicate(const QString& name) const;

    // OK: the name loses the blanks around it, then the checks in order (duplicate, empty name,
    // quote characters, numbers out of range), then Save.
    OkOutcome Ok(const Texts& typed);
    // Adds or edits the row in one transaction, writing only the fields that changed, and says
    // "Changes Saved" or "No Changes to Save". A database error is shown and nothing is written.
    SaveResult Save(const Texts& typed);

private:
    QString Text(const Texts& typed, int controlId) const;
    bool WriteField(class CRecordset& set, const setup::FieldDef& field, const QString& text) const;

    const setup::EditDef& m_def;
    CAppState& m_state;
    const CUnitPrefs& m_units;
    QStringList m_listed;
    QString m_connect;
    bool m_adding = false;
    qint32 m_key = 0;
    QString m_remembered;
    Texts m_shown;
};
