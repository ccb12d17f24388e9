/*
 * Carries the note text between the form and the ride's five note columns. The form holds a line
 * break as a line feed, and the columns store it as CR LF. Show records both the text as shown and
 * the last accepted text. OnUserChange refuses any edit whose stored length would pass the limit
 * by putting the accepted text back. WriteToRecord writes the columns only when the text differs
 * from what was shown.
 */
#include "rides/RideNotes.h"

#include "core/AppState.h"
#include "db/Tables.h"
#include "platform/Prompts.h"
#include "rides/KeptValue.h"
#include "rides/RideControls.h"

using namespace ride;

namespace {

// Split's part i goes to column i, and ReadStored joins the columns in this same order, so the
// order must not change.
const char* const kColumns[] = {"Notes", "NotesExt", "NotesExt2", "NotesExt3", "NotesExt4"};

} // namespace

CRideNotes::CRideNotes(IFormAccess& form, const CAppState& app, const CUnitPrefs& units)
    : CRidePageLogic(form, app, units) {}

QString CRideNotes::ToStored(const QString& typed) {
    QString text = typed;
    // CR LF pairs are first collapsed to LF so that existing pairs are not doubled: "a\r\nb"
    // becomes "a\nb" and then "a\r\nb" again.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString CRideNotes::ToTyped(const QString& stored) {
    QString text = stored;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QStringList CRideNotes::Split(const QString& stored) {
    QStringList parts;
    // A 300-character text gives parts of 255 and 45 characters and three empty ones, so
    // WriteStored also empties the unused columns.
    for (int i = 0; i < 5; ++i)
        parts << stored.mid(i * kColumnLength, kColumnLength);
    return parts;
}

QString CRideNotes::ReadStored(const CCranksheetSet& ride) {
    QString stored;
    for (const char* column : kColumns)
        stored += ride.GetText(QLatin1String(column));
    return stored;
}

void CRideNotes::WriteStored(CCranksheetSet& ride, const QString& stored) {
    const QStringList parts = Split(stored);
    for (int i = 0; i < parts.size(); ++i)
        ride::WriteText(ride, QLatin1String(kColumns[i]), parts[i]);
}

void CRideNotes::Show(const QString& typed) {
    m_form.SetText(kNotesText, typed);
    // m_shown is read back from the control rather than taken from typed, so WriteToRecord
    // compares against exactly what the control holds.
    m_accepted = m_shown = m_form.Text(kNotesText);
    // The count is the stored length, so each line break counts two.
    m_form.SetText(kNotesCount, QString::number(ToStored(typed).size()));
}

void CRideNotes::Clear() {
    Show(QString());
}

void CRideNotes::Fill(const CCranksheetSet& ride) {
    Show(ToTyped(ReadStored(ride)));
}

void CRideNotes::Enable(bool on) {
    m_form.SetEnabled(kNotesText, on && Used(kUseNotes));
}

bool CRideNotes::WriteToRecord(CCranksheetSet& ride, QString* error) {
    Q_UNUSED(error);
    const QString typed = m_form.Text(kNotesText);
    if (typed == m_shown)
        return true; // an unchanged note stays as it was read
    WriteStored(ride, ToStored(typed));
    return true;
}

void CRideNotes::OnUserChange(int id) {
    if (id != kNotesText)
        return;
    // While only viewing, the edit is not checked; the page is refilled or cleared instead.
    if (!Changing()) {
        RefuseViewOnlyChange(); // the text goes back as it was
        return;
    }
    const QString typed = m_form.Text(kNotesText);
    const qsizetype count = ToStored(typed).size();
    if (count > kMaxLength) {
        // Setting the old text back also fires a change, but that text is within the limit and is
        // accepted.
        m_form.SetText(kNotesText, m_accepted); // refused: the note stays within its columns
    } else {
        m_accepted = typed;
        m_form.SetText(kNotesCount, QString::number(count));
    }
    // The warning also appears when a change brings the note to exactly 1275, which is accepted,
    // and not only when a change is refused.
    if (count > kMaxLength - 1)
        platform::ShowWarning(QStringLiteral("Text cannot be more than 1275 Characters"));
}
