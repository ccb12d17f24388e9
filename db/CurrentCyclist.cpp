#include "db/CurrentCyclist.h"

#include "core/AppState.h"
#include "db/Tables.h"
#include "platform/Prompts.h"

bool LookupCurCyclist(CAppState& state, const QString& connect) {
    state.SetCurCyclistName(QString());
    CCyclistSet cyclists(connect);
    const int idColumn = cyclists.ColumnIndex(QStringLiteral("ID"));
    const int nameColumn = cyclists.ColumnIndex(QStringLiteral("Cyclist"));
    bool ok = cyclists.Open(CRecordset::dynaset);
    if (ok) {
        if (!cyclists.IsBOF())
            ok = cyclists.MoveFirst();
        while (ok && !cyclists.IsEOF()) {
            if (cyclists.GetLong(idColumn) == state.CurCyclistID()) {
                state.SetCurCyclistName(cyclists.GetText(nameColumn));
                break;
            }
            ok = cyclists.MoveNext();
        }
    }
    cyclists.Close();
    if (!ok && !cyclists.LastError().isEmpty()) {
        // A database error leaves the current cyclist as it was: the user's choice is not lost
        // because the table could not be read this time.
        platform::ShowError(QStringLiteral("Cannot Load the Current Cyclist\n") +
                            QStringLiteral("ERROR - DB Exception - LookupCurCyclist()\n") +
                            cyclists.LastError().left(300));
        return true;
    }
    if (!ok) {
        state.SetCurCyclistID(0);
        return false;
    }
    return true;
}
