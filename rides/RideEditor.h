#pragma once
// The ride editor's modes and commands: view-only, adding and editing with the global ride edit
// state, the five buttons, record navigation, the view-only prompts, the actions other windows
// ask for, and the save and delete, each in one transaction. Its day cursor (rides/RideDayCursor.h)
// keeps the selected day and the ride shown; its form mapping (rides/RideFormMapping.h) shows a
// ride row in the form and writes the form back; the store (rides/RideStore.h) writes the ride.
// It works on the form's controls by number (IFormAccess) and never on widgets.

#include "core/RideEditState.h"
#include "rides/FormAccess.h"
#include "rides/RideDayCursor.h"
#include "rides/RideFormMapping.h"
#include "rides/RideRecalc.h"
#include "rides/RideStore.h"
#include "rides/RideUsage.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class CAppState;
class CUnitPrefs;
class IRidePage;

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

    // State, for the view and the tests.
    bool DayLoaded() const { return m_dayLoaded; }
    QDate SelectedDay() const { return m_day.Day(); }
    int SelectedDateNumber() const { return m_day.DateNumber(); }
    int SelectedDateKey() const { return m_day.DateKey(); }
    int DayRideCount() const { return m_day.DayRideCount(); }
    int CyclistDayCount() const { return m_day.CyclistRideCount(); }
    int RidePosition() const { return m_day.Position(); }
    // The ID the form shows for the ride being added; once stored, the ID the store gave it.
    qint64 NewRideId() const { return m_newRideId; }
    bool CanMove(int step) const { return m_day.CanMove(step); }
    CRideRecalc& Recalc() { return m_recalc; }

private:
    bool Used(int item) const;
    void SelectToday();
    void EnableDataControls(bool on);
    void SetModeButtons();
    void UpdateModePicture();
    void Navigate(int position);
    // The user picked another day in the calendar.
    void OnDayPicked();
    bool ReadFormForSave();
    // Writes the ride in one transaction (rides/RideStore.h).
    RideStoreResult Store();
    // After a store that failed: the ride's row back in the mode, the form untouched, so that
    // OK can be pressed again. False when the day cannot be read again.
    bool ReopenForRetry();
    bool DeleteRide(QString* error);
    void ClearPages();
    void FillPages();
    void EnablePages(bool on);
    void ReportDbError(const QString& error) const;
    void TellDayFull() const;

    CCranksheetSet& m_rides;
    IFormAccess& m_form;
    CAppState& m_app;
    CRideRecalc m_recalc;
    CRideDayCursor m_day;
    CRideFormMapping m_mapping;
    std::vector<IRidePage*> m_pages;
    std::function<void()> m_openCyclistSetup;
    std::function<void()> m_ridesChanged;

    qint64 m_newRideId = 0;
    bool m_dayLoaded = false;
    bool m_pagesReady = false;
    bool m_closing = false;
    bool m_cancelling = false;
    // The equipment, distance and time of the ride as it was shown for editing: the save takes
    // this usage off the equipment and adds the saved one.
    equip::RideUsage m_loadedUsage;
};
