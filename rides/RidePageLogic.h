#pragma once
// What the three data pages (Cyclist Data, Weather, Ride Notes) share: their controls by number,
// the settings, the ride record the form hands them, and the refusal of a change while the editor
// only shows a ride.

#include "rides/FormAccess.h"
#include "rides/RidePage.h"

class CAppState;
class CCranksheetSet;
class CUnitPrefs;
struct CheckResult;

class CRidePageLogic : public IRidePage, public IFormEvents {
public:
    CRidePageLogic(IFormAccess& form, const CAppState& app, const CUnitPrefs& units);

    // The editor's ride record, given when the form is initialised.
    void SetRecord(CCranksheetSet* ride) { m_ride = ride; }
    // Fills the page's drop-down lists again from the data source of the ride record.
    virtual void ReloadLists() {}

protected:
    bool Used(int item) const;
    // A ride is being added or edited.
    static bool Changing();
    // A change made while only viewing: string 12203 (not while the editor is being built), and
    // the page shows the ride as stored again.
    void RefuseViewOnlyChange();
    bool Check(int id, const CheckResult& result);

    IFormAccess& m_form;
    const CAppState& m_app;
    const CUnitPrefs& m_units;
    CCranksheetSet* m_ride = nullptr;
};
