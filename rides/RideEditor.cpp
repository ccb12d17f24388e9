/*
 * Drives the ride editor's modes on the main form: view-only with a day loaded, and adding and
 * editing, all held in the global ride edit state. Control enters through the IFormEvents handlers
 * and the public commands. Each one changes that state and then repaints in a fixed order: mode
 * picture, data-control enabling, mode buttons, and the form mapping's ShowRide or ClearForm.
 * Every read moves the one shared ride query through the day cursor, and the pages then fill from
 * that same row. LoadDay is the common reset: it reopens the query for the current cyclist on the
 * selected day.
 */
#include "rides/RideEditor.h"

#include "core/AppState.h"
#include "core/DateTimeUtil.h"
#include "core/RideEditState.h"
#include "db/Tables.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "resources/StringTable.h"
#include "rides/RideControls.h"
#include "rides/RideIds.h"
#include "rides/RidePage.h"

using namespace ride;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

// Keys handed to LoadString for the messages this file takes from the string table; the other
// messages are written inline.
enum RideStrings : int {
    kMsgNoMoving = 10500,
    kMsgDeleted = 12006,
    kMsgNoCyclist = 12012,
    kMsgEditThisRide = 12200,
    kMsgAddRide = 12201,
    kMsgNoTyping = 12202,
};

} // namespace

// Members are built in declaration order (m_recalc, m_day, m_mapping), so the recalc exists before
// the mapping takes it by reference.
CRideEditor::CRideEditor(CCranksheetSet& rides, IFormAccess& form, CAppState& app,
                         CUnitPrefs& units)
    : m_rides(rides), m_form(form), m_app(app), m_recalc(form, app, units), m_day(rides),
      m_mapping(form, app, units, m_recalc) {
    // Gives the recalc a way to end a change itself; the lambda captures this, which lives as long
    // as the recalc member does.
    m_recalc.SetCancelEdit([this] { CancelEdit(); });
}

CRideEditor::~CRideEditor() = default;

bool CRideEditor::Used(int item) const {
    return m_app.IsUsed(item);
}

// The pointers are not owned; DetachPages only clears the vector. m_pagesReady gates the page
// calls in LoadDay and AddNew, and an empty vector makes the other page loops do nothing.
void CRideEditor::AttachPages(std::vector<IRidePage*> pages) {
    m_pages = std::move(pages);
    m_pagesReady = true;
}

void CRideEditor::DetachPages() {
    m_pages.clear();
    m_pagesReady = false;
}

void CRideEditor::ReportDbError(const QString& error) const {
    // A walk can also end early without an engine error: the day's rides changed meanwhile.
    platform::ShowError(error.isEmpty() ? QStringLiteral("The rides of the day could not be read.")
                                        : error);
}

// Names the selected day in date-number form, together with the cap kMaxRidesPerDay.
void CRideEditor::TellDayFull() const {
    platform::ShowWarning(QStringLiteral("%1 already has %2 rides, the most one day can hold.\n"
                                         "The new ride cannot be added.")
                              .arg(CDateTimeUtil::FormatDateNumber(m_day.DateNumber()))
                              .arg(CRideIds::kMaxRidesPerDay));
}

// Set-up and lists
// ------------------------------------------------------------------------------------------------

void CRideEditor::Initialise() {
    // Everything starts off, because no ride is shown until LoadDay decides, so OK, Cancel and the
    // arrows have nothing to act on. The day is selected here but not read.
    EnableDataControls(false);
    for (int id : {kOkButton, kCancelButton, kPrevRide, kNextRide})
        m_form.SetEnabled(id, false);
    ReloadLists();
    m_mapping.LoadUnitLabels();
    UpdateModePicture();
    m_form.SetText(kCyclistName, m_app.CurCyclistName());
    // A day that was already selected is kept; only a date number of 0 falls back to today.
    if (m_day.DateNumber() == 0)
        SelectToday();
}

void CRideEditor::SelectToday() {
    const QDate today = platform::Today();
    SelectDay(CDateTimeUtil::DateNumberFromDate(today));
}

// The calendar is set only after the cursor accepts the number, so a rejected number leaves both
// the cursor and the calendar as they were.
bool CRideEditor::SelectDay(int dateNumber) {
    if (!m_day.SelectDay(dateNumber))
        return false;
    m_form.SetDateTime(kCalendar, QDateTime(m_day.Day(), QTime(0, 0)));
    return true;
}

void CRideEditor::ReloadLists() {
    m_mapping.ReloadLists(m_rides.GetDefaultConnect(),
                          [this](const QString& error) { ReportDbError(error); });
}

// The position is saved before LoadDay, which resets it to the count. For example, at ride 2 of 4,
// LoadDay shows ride 4 and Navigate(2) goes back. At 4 of 4 the strict < skips a second read,
// since LoadDay already shows the last ride. If the count shrank below the old position, the last
// ride stays shown.
void CRideEditor::ReloadDay() {
    if (!m_dayLoaded || RideEditState().AddingOrEditing())
        return;
    const int position = m_day.Position();
    if (LoadDay() && position >= 1 && position < m_day.CyclistRideCount())
        Navigate(position);
}

// Only a cyclist other than the one the loaded day was opened for causes a reload. A rename of the
// same cyclist, or any change before a day is loaded, only rewrites the name label.
void CRideEditor::ShowCurrentCyclist() {
    if (RideEditState().AddingOrEditing())
        return;
    if (m_dayLoaded && m_day.CyclistId() != m_app.CurCyclistID())
        LoadDay();
    else
        m_form.SetText(kCyclistName, m_app.CurCyclistName());
}

// Enabling
// ------------------------------------------------------------------------------------------------

void CRideEditor::EnableDataControls(bool on) {
    // Edit and Delete stay off during a change even when on is true, and the start date is always
    // off. The R buttons follow only the use items, not on, so they are enabled in view-only mode
    // as well.
    const bool changing = RideEditState().AddingOrEditing();
    const bool dateTime = on && Used(kUseDateTime);
    const bool ridingTime = on && Used(kUseRidingTime);
    for (int id : {kDistance, kElevation, kCombine})
        m_form.SetEnabled(id, on);
    m_form.SetEnabled(kEditButton, on && !changing);
    m_form.SetEnabled(kDeleteButton, on && !changing);
    for (int id :
         {kStartTime, kFinishDate, kFinishTime, kElapsedHours, kElapsedMinutes, kElapsedSeconds,
          kElapsedHoursSpin, kElapsedMinutesSpin, kElapsedSecondsSpin, kOverallSpeed})
        m_form.SetEnabled(id, dateTime);
    for (int id : {kRidingHours, kRidingMinutes, kRidingSeconds, kRidingHoursSpin,
                   kRidingMinutesSpin, kRidingSecondsSpin, kRidingSpeed})
        m_form.SetEnabled(id, ridingTime);
    m_form.SetEnabled(kDifficulty, on && Used(kRateDifficulty));
    m_form.SetEnabled(kRideType, on && Used(kUseRideTypes));
    m_form.SetEnabled(kCourse, on && Used(kUseCourses));
    m_form.SetEnabled(kStartDate, false); // a ride starts on the selected day
    // The R buttons compute in any mode, wherever their values are used.
    for (int id : {kFinishR, kOverallR, kElapsedR})
        m_form.SetEnabled(id, Used(kUseDateTime));
    for (int id : {kRidingR, kTimeOnBikeR})
        m_form.SetEnabled(id, Used(kUseRidingTime));
}

// Add is on whenever no change is in progress. Edit and Delete also need a shown ride, and OK and
// Cancel are on only during a change.
void CRideEditor::SetModeButtons() {
    const bool changing = RideEditState().AddingOrEditing();
    const bool showing = RideEditState().Showing();
    m_form.SetEnabled(kAddNewButton, !changing);
    m_form.SetEnabled(kEditButton, showing && !changing);
    m_form.SetEnabled(kDeleteButton, showing && !changing);
    m_form.SetEnabled(kOkButton, changing);
    m_form.SetEnabled(kCancelButton, changing);
}

void CRideEditor::UpdateModePicture() {
    const CRideEditState& state = RideEditState();
    m_form.SetPicture(kModePicture, state.Adding()    ? kBitmapAdding
                                    : state.Editing() ? kBitmapEditing
                                                      : kBitmapViewOnly);
}

// Loading, showing, clearing
// ------------------------------------------------------------------------------------------------

bool CRideEditor::LoadDay() {
    // Closing first means Open starts fresh. It also drops any pending AddNew or Edit row, which
    // is how CancelEdit discards it. m_dayLoaded is set before the read, so it stays true after a
    // failed read.
    UpdateModePicture();
    m_form.SetText(kCyclistName, m_app.CurCyclistName());
    m_rides.Close();
    if (m_day.DateNumber() == 0)
        SelectToday();
    m_dayLoaded = true;

    // MoveTo is tried only when the cyclist has rides; a day with 0 rides counts as a success and
    // shows the cleared form.
    if (!m_day.Open(m_app.CurCyclistID()) ||
        (m_day.CyclistRideCount() > 0 && !m_day.MoveTo(m_day.CyclistRideCount()))) {
        ReportDbError(m_rides.LastError());
        m_rides.Close();
        m_day.ForgetRides();
        RideEditState().SetShowing(false);
        SetModeButtons();
        return false;
    }

    const int count = m_day.CyclistRideCount();
    const bool showing = count > 0;
    RideEditState().SetShowing(showing);
    m_day.SetPosition(count); // the last ride of the day comes first
    if (showing)
        ShowRide();
    else
        ClearForm();
    EnableDataControls(showing);
    // Before pages are attached, only the main form follows the day.
    if (m_pagesReady) {
        if (showing)
            FillPages();
        else
            ClearPages();
        EnablePages(showing);
    }
    SetModeButtons();
    return true;
}

void CRideEditor::ShowRide() {
    m_mapping.ShowRide(m_rides, m_day.Position(), m_day.CyclistRideCount());
}

void CRideEditor::ClearForm() {
    m_mapping.ClearForm(m_day.Day());
}

// The pages
// ------------------------------------------------------------------------------------------------

void CRideEditor::ClearPages() {
    for (IRidePage* page : m_pages)
        page->Clear();
}

// Skipped when the query is closed or no ride is shown, so a page never reads an unpositioned row.
void CRideEditor::FillPages() {
    if (!m_rides.IsOpen() || !RideEditState().Showing())
        return;
    for (IRidePage* page : m_pages)
        page->Fill(m_rides);
}

void CRideEditor::EnablePages(bool on) {
    for (IRidePage* page : m_pages)
        page->Enable(on);
}

// Stops at the first page that fails and reports its error; the pages after it write nothing.
void CRideEditor::SavePagesToRecord() {
    QString error;
    for (IRidePage* page : m_pages) {
        if (!page->WriteToRecord(m_rides, &error)) {
            ReportDbError(error);
            return;
        }
    }
}

// The buttons
// ------------------------------------------------------------------------------------------------

void CRideEditor::AddNew() {
    // Without a cyclist name no ride can be filed; the cyclist setup hook runs only when it has
    // been set.
    if (m_app.CurCyclistName().isEmpty()) {
        platform::ShowWarning(LoadString(kMsgNoCyclist));
        if (m_openCyclistSetup)
            m_openCyclistSetup();
        return;
    }
    // The day is reloaded when none is loaded, the query is closed, or the query was opened for
    // another cyclist. This way AddNew works on an open query and the new ride is filed under the
    // current cyclist.
    if ((!m_dayLoaded || !m_rides.IsOpen() || m_day.CyclistId() != m_app.CurCyclistID()) &&
        !LoadDay())
        return;
    // The ID first: a day whose 99 sequences are taken takes no further ride. The store decides
    // it again as it writes the ride; this is the ID the form shows meanwhile.
    QString error;
    const std::optional<qint64> id =
        CRideIds::NextFreeRideIdOfDay(m_rides.GetDefaultConnect(), m_day.DateNumber(), &error);
    if (!id) {
        if (!error.isEmpty())
            ReportDbError(error);
        else
            TellDayFull();
        return;
    }

    // The form is cleared before ShowNewRide because ClearForm writes 0 into the ride ID field;
    // the reverse order would hide the new ID.
    ClearForm();
    if (m_pagesReady)
        ClearPages();
    RideEditState().SetAdding(true);
    UpdateModePicture();
    EnableDataControls(true);
    SetModeButtons();
    if (m_pagesReady)
        EnablePages(true);

    m_newRideId = *id;
    m_mapping.ShowNewRide(m_newRideId);
    if (!m_rides.AddNew())
        ReportDbError(m_rides.LastError());
}

// The usage is captured from the row before it enters edit mode, so the save can take off the
// usage exactly as it was shown.
void CRideEditor::Edit() {
    if (!m_rides.IsOpen() || !RideEditState().Showing() || m_day.CyclistRideCount() == 0) {
        platform::ShowWarning(QStringLiteral("No Rides Selected To Edit"));
        return;
    }
    m_loadedUsage = equip::RideUsage::Of(m_rides);
    RideEditState().SetEditing(true);
    UpdateModePicture();
    SetModeButtons();
    if (!m_rides.Edit())
        ReportDbError(m_rides.LastError());
    ShowRide();
}

// The mode flags are cleared first so the picture and buttons show view-only. m_cancelling stops
// OnFieldLeft from recalculating while LoadDay rewrites the form. While closing, no day is
// reloaded and only the pending row is cancelled.
void CRideEditor::CancelEdit() {
    RideEditState().SetAdding(false);
    RideEditState().SetEditing(false);
    m_cancelling = true;
    m_recalc.SetCancelling(true);
    m_recalc.ClearFocusClaim();
    UpdateModePicture();
    SetModeButtons();
    if (!m_closing)
        LoadDay(); // abandons the pending new or changed row
    else
        m_rides.CancelUpdate();
    m_cancelling = false;
    m_recalc.SetCancelling(false);
}

// The user must confirm. LoadDay runs whether or not the delete worked, reopening the query on the
// remaining rides, and the rides-changed hook fires only after a successful delete.
void CRideEditor::Delete() {
    if (!m_rides.IsOpen() || !RideEditState().Showing() || m_day.CyclistRideCount() == 0) {
        platform::ShowWarning(QStringLiteral("No Rides Selected To Delete"));
        return;
    }
    if (platform::MessageBox(QStringLiteral("Delete Current Ride - Are You Sure?"),
                             MsgIcon::Question, MsgButtons::OkCancel) != MsgResult::Ok)
        return;
    QString error;
    const bool deleted = DeleteRide(&error);
    if (deleted)
        platform::ShowInformation(LoadString(kMsgDeleted));
    else
        ReportDbError(error);
    LoadDay();
    if (deleted && m_ridesChanged)
        m_ridesChanged();
}

// Navigation and actions
// ------------------------------------------------------------------------------------------------

void CRideEditor::Navigate(int position) {
    // Moving is refused during a change or when no ride is shown. Clamping keeps the position in 1
    // to count: PreviousRide at 1 asks for 0 and stays at 1, and NextRide at 3 of 3 asks for 4 and
    // reads ride 3 again.
    if (RideEditState().AddingOrEditing() || !RideEditState().Showing()) {
        platform::ShowWarning(LoadString(kMsgNoMoving));
        return;
    }
    if (!m_rides.IsOpen())
        return;
    position = std::clamp(position, 1, m_day.CyclistRideCount());
    if (!m_day.MoveTo(position)) {
        ReportDbError(m_rides.LastError());
        return;
    }
    // The position changes only after MoveTo succeeds, so a failed read keeps the cursor's
    // previous position.
    m_day.SetPosition(position);
    // Clearing first drops the previous ride's kept values before ShowRide keeps the new ones.
    ClearForm();
    ClearPages();
    ShowRide();
    FillPages();
}

void CRideEditor::FirstRide() {
    Navigate(1);
}

void CRideEditor::PreviousRide() {
    Navigate(m_day.Position() - 1);
}

void CRideEditor::NextRide() {
    Navigate(m_day.Position() + 1);
}

void CRideEditor::LastRide() {
    Navigate(m_day.CyclistRideCount());
}

// Add goes straight to AddNew, which loads the day as needed. Edit and Delete load the day and act
// only when the cyclist has exactly one ride on it; with none or several the user is told and the
// day simply stays shown.
void CRideEditor::RunAction(RideAction action) {
    switch (action) {
    case RideAction::None:
        return;
    case RideAction::Add:
        AddNew();
        return;
    case RideAction::Edit:
    case RideAction::Delete: {
        if (!LoadDay())
            return;
        const bool edit = action == RideAction::Edit;
        const int count = m_day.CyclistRideCount();
        if (count == 0)
            platform::ShowWarning(edit ? QStringLiteral("No Rides exist on this day to Edit!")
                                       : QStringLiteral("No Rides exist on this day to Delete!"));
        else if (count > 1)
            platform::ShowWarning(
                edit ? QStringLiteral("Multiple Rides exist on this day. You must select which "
                                      "ride to edit.")
                     : QStringLiteral("Multiple Rides exist on this day. You must select which "
                                      "ride to delte."));
        else if (edit)
            Edit();
        else
            Delete();
        return;
    }
    }
}

// A date the cursor rejects puts the calendar back on the selected day. A change in progress is
// cancelled, and the day is then loaded whether or not the pick was accepted.
void CRideEditor::OnDayPicked() {
    const QDate picked = m_form.DateTime(kCalendar).date();
    if (!SelectDay(CDateTimeUtil::DateNumberFromDate(picked)))
        SelectDay(m_day.DateNumber()); // the calendar shows the selected day again
    if (RideEditState().AddingOrEditing()) {
        platform::ShowInformation(QStringLiteral("New Date Selected - Edit Canceled"));
        CancelEdit();
    }
    LoadDay();
}

// m_closing makes CancelEdit cancel the pending row instead of reloading the day. The mode flags
// are cleared afterwards even when no change was in progress.
void CRideEditor::OnClosing(bool tell) {
    m_closing = true;
    if (RideEditState().AddingOrEditing()) {
        if (tell)
            platform::ShowInformation(QStringLiteral("Editor Closed - Edit Canceled"));
        CancelEdit();
    }
    m_rides.Close();
    DetachPages();
    RideEditState().SetAdding(false);
    RideEditState().SetEditing(false);
    RideEditState().SetShowing(false);
}

// The user's actions
// ------------------------------------------------------------------------------------------------

void CRideEditor::OnUserChange(int id) {
    // Typing into a data field in view-only mode asks whether to start a change. With a ride
    // shown, Yes edits it and No redraws it as stored; with none shown, Yes adds a ride and No
    // clears the form. Nothing is asked during creation or a change, for non-data controls, or for
    // the combine box.
    if (id == kCalendar) {
        OnDayPicked();
        return;
    }
    const CRideEditState& state = RideEditState();
    if (state.Creating() || state.AddingOrEditing() || !IsDataField(id) || id == kCombine)
        return;
    if (state.Showing()) {
        if (platform::MessageBox(LoadString(kMsgEditThisRide), MsgIcon::Question,
                                 MsgButtons::YesNo) == MsgResult::Yes)
            Edit();
        else
            ShowRide(); // the shown ride stays as stored
    } else if (platform::MessageBox(LoadString(kMsgAddRide), MsgIcon::Question,
                                    MsgButtons::YesNo) == MsgResult::Yes) {
        AddNew();
    } else {
        ClearForm();
    }
}

// Re-selecting the current data drops any typed text. In view-only mode this is handled like any
// user change. During a change, any id other than ride type or difficulty is taken as the course
// list, and a used list is dropped open with a warning so the user picks from it.
void CRideEditor::OnListTyped(int id) {
    // Only a choice from the list is a value: the typed text goes.
    m_form.SelectData(id, m_form.SelectedData(id));
    if (!RideEditState().AddingOrEditing()) {
        OnUserChange(id);
        return;
    }
    const int item = id == kRideType     ? kUseRideTypes
                     : id == kDifficulty ? kRateDifficulty
                                         : kUseCourses;
    if (Used(item) && !m_form.IsListDropped(id)) {
        platform::ShowWarning(LoadString(kMsgNoTyping));
        m_form.DropList(id);
    }
}

void CRideEditor::OnFieldEntered(int id) {
    if (RideEditState().AddingOrEditing())
        m_recalc.OnFieldEntered(id);
}

// Not while cancelling, because fields lose focus as LoadDay rewrites the form, and a
// recalculation there would act on values being thrown away.
void CRideEditor::OnFieldLeft(int id) {
    if (RideEditState().AddingOrEditing() && !m_cancelling)
        m_recalc.OnFieldLeft(id);
}

void CRideEditor::OnClicked(int id) {
    switch (id) {
    case kAddNewButton:
        AddNew();
        break;
    case kEditButton:
        Edit();
        break;
    case kDeleteButton:
        Delete();
        break;
    case kOkButton:
        OkSave();
        break;
    case kCancelButton:
        CancelEdit();
        break;
    case kPrevRide:
        PreviousRide();
        break;
    case kNextRide:
        NextRide();
        break;
    default:
        // An R button's value counts as the user's change.
        if (const int written = m_recalc.OnRButton(id))
            OnUserChange(written);
        break;
    }
}
