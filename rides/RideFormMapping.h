#pragma once
// The ride row and the ride editor's main form: a row shown in the form in the user's units, an
// empty form for a day, a new ride's defaults, the drop-down lists and unit labels, the checks of
// the typed values, and the form written back into the row. Each converted field and picker
// remembers the stored value and the text it showed, so that what the user did not change is
// stored back exactly as it was read.

#include "db/Tables.h"
#include "rides/FormAccess.h"
#include "rides/KeptValue.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>

class CAppState;
class CRideRecalc;
class CUnitPrefs;

class CRideFormMapping {
public:
    CRideFormMapping(IFormAccess& form, const CAppState& app, const CUnitPrefs& units,
                     CRideRecalc& recalc);

    // Fills the three drop-down lists from their tables, keeping each selection; a list that
    // cannot be read is left as it was and its reason reported.
    void ReloadLists(const QString& connect, const std::function<void(const QString&)>& report);
    void LoadUnitLabels();

    // Shows the ride of the row, the position-th of the day's count.
    void ShowRide(const CCranksheetSet& row, int position, int count);
    // An empty form for a ride of the day, starting and finishing at the default times.
    void ClearForm(const QDate& day);
    // A new ride's ID and the defaults it starts with (riding time, difficulty, ride type).
    void ShowNewRide(qint64 id);

    // The checks of the main form's values that open a save, each with its message.
    bool CheckForSave();
    // A picker shows another start or finish than was read (a new ride's always do): the save
    // writes them, so their order is checked. Times stored earlier are kept as they are.
    bool StartOrFinishChanged() const;
    // Writes the form into the row, every field the user left as shown untouched; the ride is
    // filed under the cyclist.
    void WriteIntoRow(CCranksheetSet& row, qint32 cyclistId);

private:
    bool Used(int item) const;
    QString PickerText(int id) const;
    void FillList(int id, const QString& connect, const QString& sql, const QString& textColumn,
                  const QString& dataColumn, const std::function<void(const QString&)>& report);

    IFormAccess& m_form;
    const CAppState& m_app;
    const CUnitPrefs& m_units;
    CRideRecalc& m_recalc;
    KeptValue m_distance;
    KeptValue m_elevation;
    std::map<int, KeptValue> m_kept; // the pickers' and lists' stored values, by control
};
