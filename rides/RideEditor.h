#pragma once
// The ride editor's logic: the rides of the current cyclist on the selected day, the modes
// (view-only, adding, editing) with the global ride edit state, showing and clearing the main
// form, the five buttons, record navigation, the view-only prompts and the save, which writes the
// form and the pages into the ride row and stores it in one transaction. It works on the form's
// controls by number (IFormAccess) and never on widgets.

#include "core/RideEditState.h"
#include "rides/FormAccess.h"
#include "rides/KeptValue.h"
#include "rides/RideRecalc.h"
#include "rides/RideUsage.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class CAppState;
class CCranksheetSet;
class CUnitPrefs;
class IRidePage;

// What another window asks the editor to do on a day.

class CRideEditor : public IFormEvents {
public:
    CRideEditor(CCranksheetSet& rides, IFormAccess& form, CAppState& app, CUnitPrefs& units);
    ~CRideEditor() override;
    CRideEditor(const CRideEditor&) = delete;
    CRideEditor& operator=(const CRideEditor&) = delete;

    // The pages in their order (Bike Data first, then Cyclist Data, Weather, Ride Notes); from now
    // on the pages are ready and follow the form.
    void AttachPages(std::vector<IRidePage*> pages);
    void DetachPages();
    bool PagesReady() const { return m_pagesReady; }

    // Hooks to the rest of the program: the cyclist setup list (adding without a cyclist), the
    // refresh of every open window after a save or a delete.
    void SetOpenCyclistSetup(std::function<void()> open) { m_openCyclistSetup = std::move(open); }
    void SetRidesChanged(std::function<void()> changed) { m_ridesChanged = std::move(changed); }

    // The form's first set-up: data controls off, the drop-down lists and unit labels filled, the
    // day today unless one was selected already.
    void Initialise();
    // Selects the day (a date number) whose rides the editor works on, without loading it; the
    // month calendar follows. False, nothing changed, for a number that is no day the calendar
    // holds.
    bool SelectDay(int dateNumber);
    // Fills the three drop-down lists again (after a setup list changed them).
    void ReloadLists();
    // The settings changed (units, use items, defaults): a day already shown is read again at the
    // same ride, so the form shows it in the new units and enabling. Nothing while a ride is
    // being added or edited.
    void ReloadDay();
    // The current cyclist changed or was renamed: the day shown is loaded again for that cyclist.
    // A ride being added or edited stays with the cyclist it was begun for.
    void ShowCurrentCyclist();

    bool LoadDay();
    void ShowRide();
    void ClearForm();
    void AddNew();
    void Edit();
    void Delete();
    void OkSave();
    void CancelEdit();
    void FirstRide();
    void PreviousRide();
    void NextRide();
    void LastRide();
    void RunAction(RideAction action);
    // Asks the pages to write their fields into the current row, without storing it.
    void SavePagesToRecord();
    // The editor window is closing; a ride being added or edited is cancelled, with a message
    // when told.
    void OnClosing(bool tell = true);

    // IFormEvents: the user's actions on the main form.
    void OnUserChange(int id) override;
    void OnListTyped(int id) override;
    void OnFieldEntered(int id) override;
    void OnFieldLeft(int id) override;
    void OnClicked(int id) override;

    // State, for the view and for the equipment accounting.
    bool DayLoaded() const { return m_dayLoaded; }
    QDate SelectedDay() const;
    int SelectedDateNumber() const { return m_dateNumber; }
    int SelectedDateKey() const;
    int DayRideCount() const { return m_dayRideCount; }
    int CyclistDayCount() const { return m_cyclistDayCount; }
    int RidePosition() const { return m_position; }
    qint64 NewRideId() const { return m_newRideId; }
    // The ride's distance (stored unit) and riding time (seconds) as the save wrote them.
    double SavedDistance() const { return m_savedDistance; }
    int SavedRidingTime() const { return m_savedRidingTime; }
    bool CanMove(int step) const;
    CRideRecalc& Recalc() { return m_recalc; }

private:
    bool Used(int item) const;
    void SelectToday();
    void EnableDataControls(bool on);
    void SetModeButtons();
    void UpdateModePicture();
    void LoadUnitLabels();
    void FillList(int id, const QString& sql, const QString& textColumn, const QString& dataColumn);
    // Opens the selected day's rides of the current cyclist, counting them and every cyclist's.
    bool OpenDayRides();
    bool MoveTo(int position);
    void Navigate(int position);
    // The user picked another day in the calendar.
    void OnDayPicked();
    QString PickerText(int id) const;
    // A picker shows another start or finish than was read (a new ride's always do): the save
    // writes them, so their order is checked. Times stored earlier are kept as they are.
    bool StartOrFinishChanged() const;
    bool ReadFormForSave();
    void WriteFormIntoRow();
    // Writes the ride in one transaction; false with the reason (nothing stored then).
    bool StoreRide(bool* wrote, QString* error);
    // After a store that failed: the ride's row back in the mode, the form untouched, so that
    // OK can be pressed again. False when the day cannot be read again.
    bool ReopenForRetry();
    bool DeleteRide(QString* error);
    void ClearPages();
    void FillPages();
    void EnablePages(bool on);
    void ReportDbError(const QString& error) const;

    CCranksheetSet& m_rides;
    IFormAccess& m_form;
    CAppState& m_app;
    CUnitPrefs& m_units;
    CRideRecalc m_recalc;
    std::vector<IRidePage*> m_pages;
    std::function<void()> m_openCyclistSetup;
    std::function<void()> m_ridesChanged;

    int m_dateNumber = 0; // the selected day; 0 until one is selected
    int m_dayRideCount = 0;
    int m_cyclistDayCount = 0;
    qint32 m_cyclistId = 0; // whose rides the day shows; a new ride is filed under this cyclist
    int m_position = 0;
    qint64 m_newRideId = 0;
    bool m_dayLoaded = false;
    bool m_pagesReady = false;
    bool m_closing = false;
    bool m_cancelling = false;
    double m_savedDistance = 0.0;
    int m_savedRidingTime = 0;
    KeptValue m_distance;
    KeptValue m_elevation;
    std::map<int, KeptValue> m_kept; // the pickers' and lists' stored values, by control
    // The equipment, distance and time of the ride as it was shown for editing: the save takes
    // this usage off the equipment and adds the saved one.
    equip::RideUsage m_loadedUsage;
};
