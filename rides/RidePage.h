#pragma once
// What the ride editor asks of each page of its sheet (Bike Data, Cyclist Data, Weather, Ride
// Notes). No page stores anything itself: the editor stores the row, in one transaction with
// whatever the pages' writes change.

class CCranksheetSet;
class QString;

class IRidePage {
public:
    virtual ~IRidePage() = default;
    virtual void Clear() = 0;
    // Fills the page from the current row of the ride record.
    virtual void Fill(const CCranksheetSet& ride) = 0;
    virtual void Enable(bool on) = 0;
    // Reads every field as a save needs it; false, with the message shown and the focus on the
    // field, when one breaks its range. Runs before anything of the ride is written.
    virtual bool CheckForSave() = 0;
    // Writes the page's fields into the current row without storing it. A page whose write also
    // changes other tables (the equipment usage) does so on the shared connection, inside the
    // save's transaction; false with the reason rolls the whole save back.
    virtual bool WriteToRecord(CCranksheetSet& ride, QString* error) = 0;
};
