#include "rides/RideEditor.h"

#include "core/AppState.h"
#include "core/DateTimeUtil.h"
#include "core/RideEditState.h"
#include "core/UnitPrefs.h"
#include "db/Tables.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "resources/StringTable.h"
#include "rides/RideControls.h"
#include "rides/RideIds.h"
#include "rides/RideMetrics.h"
#include "rides/RidePage.h"

using namespace ride;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

enum RideStrings : int {
    kMsgNoMoving = 10500,
    kMsgDeleted = 12006,
    kMsgNoCyclist = 12012,
    kMsgEditThisRide = 12200,
    kMsgAddRide = 12201,
    kMsgNoTyping = 12202,
};

MsgResult Tell(const QString& text, MsgIcon icon = MsgIcon::Information,
               MsgButtons buttons = MsgButtons::Ok) {
    return platform::MessageBox(text, icon, buttons);
}

QDate DateOfRideId(qint64 rideId) {
    const int key = CDateTimeUtil::DateKeyFromRideId(rideId);
    return QDate(key / 10000, key / 100 % 100, key % 100);
}

// The moment a stored date and time number stand for; midnight of the ride's day when the date is
// not set (or not a real day).
QDateTime StoredMoment(int dateNumber, int timeNumber, qint64 rideId) {
    CalendarDateTime value;
    if (dateNumber != 0 && CDateTimeUtil::DateTimeFromNumbers(dateNumber, timeNumber, value))
        return QDateTime(QDate(value.year, value.month, value.day),
                         QTime(value.hour, value.minute, value.second));
    return QDateTime(DateOfRideId(rideId), QTime(0, 0));
}

// A clock text of the editor defaults as a time of day; midnight when it is not a valid time.
QTime DefaultTime(const QString& text) {
    ClockParts parts;
    if (CDateTimeUtil::ParseTimeNumber(text, &parts) == CDateTimeUtil::kBadTimeNumber)
        return QTime(0, 0);
    return QTime(parts.hour, parts.minute, parts.second);
}

} // namespace

CRideEditor::CRideEditor(CCranksheetSet& rides, IFormAccess& form, CAppState& app,
                         CUnitPrefs& units)
    : m_rides(rides), m_form(form), m_app(app), m_units(units), m_recalc(form, app, units) {
    m_recalc.SetCancelEdit([this] { CancelEdit(); });
}

CRideEditor::~CRideEditor() = default;

bool CRideEditor::Used(int item) const {
    return m_app.IsUsed(item);
}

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
    Tell(error.isEmpty() ? QStringLiteral("The rides of the day could not be read.") : error,
         MsgIcon::Error);
}

// Set-up and lists
// ------------------------------------------------------------------------------------------------

void CRideEditor::Initialise() {
    EnableDataControls(false);
    for (int id : {kOkButton, kCancelButton, kPrevRide, kNextRide})
        m_form.SetEnabled(id, false);
    ReloadLists();
    LoadUnitLabels();
    UpdateModePicture();
    m_form.SetText(kCyclistName, m_app.CurCyclistName());
    if (m_dateNumber == 0)
        SelectToday();
}

void CRideEditor::SelectToday() {
    const QDate today = platform::Today();
    SelectDay(CDateTimeUtil::DateNumberFromDate(today));
}

bool CRideEditor::SelectDay(int dateNumber) {
    const DateParts parts = CDateTimeUtil::PartsFromDateNumber(dateNumber);
    const QDate day(parts.year, parts.month, parts.day);
    if (dateNumber <= 0 || !day.isValid() || day < kFirstRideDay || day > kLastRideDay)
        return false;
    m_dateNumber = dateNumber;
    m_form.SetDateTime(kCalendar, QDateTime(day, QTime(0, 0)));
    return true;
}

QDate CRideEditor::SelectedDay() const {
    const DateParts parts = CDateTimeUtil::PartsFromDateNumber(m_dateNumber);
    return QDate(parts.year, parts.month, parts.day);
}

int CRideEditor::SelectedDateKey() const {
    return CDateTimeUtil::DateKeyFromDateNumber(m_dateNumber);
}

void CRideEditor::FillList(int id, const QString& sql, const QString& textColumn,
                           const QString& dataColumn) {
    const db::TableId table = id == kDifficulty ? db::TableId::RideDifficulty
                              : id == kRideType ? db::TableId::RideTypes
                                                : db::TableId::Course;
    CRecordset rows(db::Table(table), m_rides.GetDefaultConnect());
    if (!rows.Open(sql)) {
        ReportDbError(rows.LastError());
        return;
    }
    std::vector<ListEntry> entries;
    for (; !rows.IsEOF(); rows.MoveNext())
        entries.push_back({rows.GetText(textColumn), static_cast<int>(rows.GetLong(dataColumn))});
    if (!rows.LastError().isEmpty()) {
        ReportDbError(rows.LastError());
        return;
    }
    const std::optional<int> selected = m_form.SelectedData(id);
    m_form.SetListEntries(id, entries);
    m_form.SelectData(id, selected);
}

void CRideEditor::ReloadLists() {
    FillList(kDifficulty, QStringLiteral("SELECT * FROM RideDifficulty ORDER BY Rank"),
             QStringLiteral("RatingName"), QStringLiteral("Id"));
    FillList(kRideType, QStringLiteral("SELECT * FROM RideTypes ORDER BY Rank"),
             QStringLiteral("RideType"), QStringLiteral("Id"));
    FillList(kCourse, QStringLiteral("SELECT * FROM Course ORDER BY CourseName"),
             QStringLiteral("CourseName"), QStringLiteral("CourseID"));
}

void CRideEditor::ReloadDay() {
    if (!m_dayLoaded || RideEditState().AddingOrEditing())
        return;
    const int position = m_position;
    if (LoadDay() && position >= 1 && position < m_cyclistDayCount)
        Navigate(position);
}

void CRideEditor::ShowCurrentCyclist() {
    if (RideEditState().AddingOrEditing())
        return;
    if (m_dayLoaded && m_cyclistId != m_app.CurCyclistID())
        LoadDay();
    else
        m_form.SetText(kCyclistName, m_app.CurCyclistName());
}

void CRideEditor::LoadUnitLabels() {
    m_form.SetText(kSpeedUnit, m_units.UnitLabel(kUnitBikeSpeed));
    m_form.SetText(kDistanceUnit, m_units.UnitLabel(kUnitDistance));
    m_form.SetText(kElevationUnit, m_units.UnitLabel(kUnitElevation));
}

// Enabling
// ------------------------------------------------------------------------------------------------

void CRideEditor::EnableDataControls(bool on) {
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
    UpdateModePicture();
    m_form.SetText(kCyclistName, m_app.CurCyclistName());
    m_cyclistId = m_app.CurCyclistID();
    m_rides.Close();
    if (m_dateNumber == 0)
        SelectToday();
    m_dayLoaded = true;

    if (!OpenDayRides() || (m_cyclistDayCount > 0 && !MoveTo(m_cyclistDayCount))) {
        ReportDbError(m_rides.LastError());
        m_rides.Close();
        m_cyclistDayCount = 0;
        RideEditState().SetShowing(false);
        SetModeButtons();
        return false;
    }

    const bool showing = m_cyclistDayCount > 0;
    RideEditState().SetShowing(showing);
    if (showing) {
        m_position = m_cyclistDayCount; // the last ride of the day comes first
        ShowRide();
    } else {
        m_position = 0;
        ClearForm();
    }
    EnableDataControls(showing);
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

bool CRideEditor::OpenDayRides() {
    // Rides of every cyclist that day, for the new ride's ID; then the current cyclist's.
    auto count = [this](const QString& sql, const QVariantList& params, int* rows) {
        if (!m_rides.Open(sql, params))
            return false;
        while (!m_rides.IsEOF() && m_rides.MoveNext()) {
        }
        *rows = m_rides.GetRecordCount();
        return m_rides.LastError().isEmpty();
    };
    return count(QStringLiteral("SELECT * FROM Rides WHERE StartDate = ? ORDER BY ID"),
                 {m_dateNumber}, &m_dayRideCount) &&
           count(QStringLiteral("SELECT * FROM Rides WHERE StartDate = ? AND CyclistID = ? "
                                "ORDER BY ID"),
                 {m_dateNumber, m_cyclistId}, &m_cyclistDayCount);
}

bool CRideEditor::MoveTo(int position) {
    if (!m_rides.MoveFirst())
        return false;
    for (int i = 1; i < position && !m_rides.IsEOF(); ++i) {
        if (!m_rides.MoveNext())
            return false;
    }
    if (m_rides.IsEOF())
        return false;
    return true;
}

QString CRideEditor::PickerText(int id) const {
    return m_form.DateTime(id).toString(Qt::ISODate);
}

void CRideEditor::ShowRide() {
    const qint64 id = static_cast<quint32>(m_rides.GetLong(QStringLiteral("ID")));
    m_form.SetText(kRideId, QString::number(id));
    m_form.SetText(kRideOfDay, QString::asprintf("Ride %d of %d", m_position, m_cyclistDayCount));

    const double storedDistance = m_rides.GetDouble(QStringLiteral("Distance"));
    const double storedElevation = m_rides.GetDouble(QStringLiteral("ElevationGain"));
    const double converted = m_units.ToDisplay(storedDistance, kUnitDistance);
    const double distance = CRideMetrics::DisplayRound(converted);
    const double elevation =
        CRideMetrics::DisplayRound(m_units.ToDisplay(storedElevation, kUnitElevation));
    m_form.SetText(kDistance, CRideMetrics::Fixed2(distance));
    m_form.SetText(kElevation, CRideMetrics::Fixed2(elevation));
    m_distance.Keep(storedDistance, m_form.Text(kDistance));
    m_elevation.Keep(storedElevation, m_form.Text(kElevation));
    // A ride without distance has no rate: the field never keeps the ride shown before.
    m_form.SetText(kElevationRate, CRideMetrics::ElevationRateText(
                                       elevation, distance, m_units.UnitLabel(kUnitElevationRate)));

    const int startDate = m_rides.GetLong(QStringLiteral("StartDate"));
    const int finishDate = m_rides.GetLong(QStringLiteral("FinishDate"));
    const QDateTime start =
        StoredMoment(startDate, m_rides.GetLong(QStringLiteral("StartTime")), id);
    const QDateTime finish =
        StoredMoment(finishDate, m_rides.GetLong(QStringLiteral("FinishTime")), id);
    m_form.SetDateTime(kStartDate, start);
    m_form.SetDateTime(kStartTime, start);
    m_form.SetDateTime(kFinishDate, finish);
    m_form.SetDateTime(kFinishTime, finish);
    const struct {
        int id;
        const char* column;
    } pickers[] = {{kStartDate, "StartDate"},
                   {kStartTime, "StartTime"},
                   {kFinishDate, "FinishDate"},
                   {kFinishTime, "FinishTime"}};
    for (const auto& p : pickers)
        m_kept[p.id].Keep(m_rides.GetLong(QLatin1String(p.column)), PickerText(p.id));

    const qint64 elapsed =
        startDate != 0 && finishDate != 0 ? CRideMetrics::SecondsBetween(start, finish) : 0;
    m_recalc.WriteDuration(elapsed, kElapsedHours);
    const qint64 riding = m_rides.GetLong(QStringLiteral("RidingTime"));
    m_recalc.WriteDuration(riding, kRidingHours);
    m_form.SetText(
        kOverallSpeed,
        CRideMetrics::Fixed2(
            elapsed != 0 ? CRideMetrics::DisplayRound(converted / (elapsed / 3600.0)) : 0.0));
    if (Used(kUseRidingTime))
        m_form.SetText(
            kRidingSpeed,
            CRideMetrics::Fixed2(
                riding != 0 ? CRideMetrics::DisplayRound(converted / (riding / 3600.0)) : 0.0));

    m_form.SetChecked(kCombine, m_rides.GetLong(QStringLiteral("CombineDay")) >= 1);
    LoadUnitLabels();
    for (const RideListField& list : kRideLists) {
        const int stored = m_rides.GetLong(QLatin1String(list.column));
        m_form.SelectData(list.id, stored);
        m_kept[list.id].Keep(stored, KeptValue::SelectionText(m_form.SelectedData(list.id)));
    }
    m_form.SetEnabled(kNextRide, m_position < m_cyclistDayCount);
    m_form.SetEnabled(kPrevRide, m_position >= 2);
}

void CRideEditor::ClearForm() {
    const EditorDefaults& defaults = m_app.Defaults();
    const QDate day = SelectedDay();
    const QDateTime start(day, DefaultTime(defaults.startTime));
    const QDateTime finish(day, DefaultTime(defaults.finishTime));
    m_form.SetDateTime(kStartDate, start);
    m_form.SetDateTime(kStartTime, start);
    m_form.SetDateTime(kFinishDate, finish);
    m_form.SetDateTime(kFinishTime, finish);
    for (int id : {kRideId, kDistance, kElevation, kRidingSpeed, kOverallSpeed, kRidingHours,
                   kRidingMinutes, kRidingSeconds, kElapsedHours, kElapsedMinutes, kElapsedSeconds})
        m_form.SetText(id, QStringLiteral("0"));
    m_form.SetText(kElevationRate, QString());
    m_form.SetText(kRideOfDay, QString());
    m_form.SetChecked(kCombine, false);
    LoadUnitLabels();
    for (int id : {kRideType, kDifficulty, kCourse})
        m_form.SelectData(id, std::nullopt);
    for (int id : {kPrevRide, kNextRide, kOkButton, kCancelButton})
        m_form.SetEnabled(id, false);
    m_savedDistance = 0.0;
    m_savedRidingTime = 0;
    m_distance.Forget();
    m_elevation.Forget();
    m_kept.clear();
}

// The pages
// ------------------------------------------------------------------------------------------------

void CRideEditor::ClearPages() {
    for (IRidePage* page : m_pages)
        page->Clear();
}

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
    if (m_app.CurCyclistName().isEmpty()) {
        Tell(LoadString(kMsgNoCyclist), MsgIcon::Warning);
        if (m_openCyclistSetup)
            m_openCyclistSetup();
        return;
    }
    if ((!m_dayLoaded || !m_rides.IsOpen() || m_cyclistId != m_app.CurCyclistID()) && !LoadDay())
        return;
    // The ID first: a day whose 99 sequences are taken takes no further ride.
    QString error;
    const std::optional<qint64> id = CRideIds::NextFreeRideId(
        m_rides.GetDefaultConnect(), SelectedDateKey(), m_dayRideCount, &error);
    if (!id) {
        if (!error.isEmpty())
            ReportDbError(error);
        else
            Tell(QStringLiteral("%1 already has %2 rides, the most one day can hold.\n"
                                "The new ride cannot be added.")
                     .arg(CDateTimeUtil::FormatDateNumber(m_dateNumber))
                     .arg(CRideIds::kMaxRidesPerDay),
                 MsgIcon::Warning);
        return;
    }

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
    m_form.SetText(kRideId, QString::number(m_newRideId));
    const EditorDefaults& defaults = m_app.Defaults();
    TimeSpan span;
    if (Used(kUseRidingTime) && CDateTimeUtil::ParseSpanText(defaults.ridingTime, span)) {
        m_form.SetText(kRidingHours, QString::number(span.days * 24 + span.hours));
        m_form.SetText(kRidingMinutes, QString::number(span.minutes));
        m_form.SetText(kRidingSeconds, QString::number(span.seconds));
    }
    m_form.SelectData(kDifficulty, Used(kRateDifficulty) ? std::optional<int>(defaults.difficulty)
                                                         : std::nullopt);
    m_form.SelectData(kRideType,
                      Used(kUseRideTypes) ? std::optional<int>(defaults.rideType) : std::nullopt);
    if (!m_rides.AddNew())
        ReportDbError(m_rides.LastError());
}

void CRideEditor::Edit() {
    if (!m_rides.IsOpen() || !RideEditState().Showing() || m_cyclistDayCount == 0) {
        Tell(QStringLiteral("No Rides Selected To Edit"), MsgIcon::Warning);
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

void CRideEditor::Delete() {
    if (!m_rides.IsOpen() || !RideEditState().Showing() || m_cyclistDayCount == 0) {
        Tell(QStringLiteral("No Rides Selected To Delete"), MsgIcon::Warning);
        return;
    }
    if (Tell(QStringLiteral("Delete Current Ride - Are You Sure?"), MsgIcon::Question,
             MsgButtons::OkCancel) != MsgResult::Ok)
        return;
    QString error;
    const bool deleted = DeleteRide(&error);
    if (deleted)
        Tell(LoadString(kMsgDeleted));
    else
        ReportDbError(error);
    LoadDay();
    if (deleted && m_ridesChanged)
        m_ridesChanged();
}

// Navigation and actions
// ------------------------------------------------------------------------------------------------

bool CRideEditor::CanMove(int step) const {
    const int to = m_position + step;
    return to >= 1 && to <= m_cyclistDayCount;
}

void CRideEditor::Navigate(int position) {
    if (RideEditState().AddingOrEditing() || !RideEditState().Showing()) {
        Tell(LoadString(kMsgNoMoving), MsgIcon::Warning);
        return;
    }
    if (!m_rides.IsOpen())
        return;
    position = std::clamp(position, 1, m_cyclistDayCount);
    if (!MoveTo(position)) {
        ReportDbError(m_rides.LastError());
        return;
    }
    m_position = position;
    ClearForm();
    ClearPages();
    ShowRide();
    FillPages();
}

void CRideEditor::FirstRide() {
    Navigate(1);
}

void CRideEditor::PreviousRide() {
    Navigate(m_position - 1);
}

void CRideEditor::NextRide() {
    Navigate(m_position + 1);
}

void CRideEditor::LastRide() {
    Navigate(m_cyclistDayCount);
}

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
        if (m_cyclistDayCount == 0)
            Tell(edit ? QStringLiteral("No Rides exist on this day to Edit!")
                      : QStringLiteral("No Rides exist on this day to Delete!"),
                 MsgIcon::Warning);
        else if (m_cyclistDayCount > 1)
            Tell(edit ? QStringLiteral("Multiple Rides exist on this day. You must select which "
                                       "ride to edit.")
                      : QStringLiteral("Multiple Rides exist on this day. You must select which "
                                       "ride to delte."),
                 MsgIcon::Warning);
        else if (edit)
            Edit();
        else
            Delete();
        return;
    }
    }
}

void CRideEditor::OnDayPicked() {
    const QDate picked = m_form.DateTime(kCalendar).date();
    if (!SelectDay(CDateTimeUtil::DateNumberFromDate(picked)))
        SelectDay(m_dateNumber); // the calendar shows the selected day again
    if (RideEditState().AddingOrEditing()) {
        Tell(QStringLiteral("New Date Selected - Edit Canceled"));
        CancelEdit();
    }
    LoadDay();
}

void CRideEditor::OnClosing(bool tell) {
    m_closing = true;
    if (RideEditState().AddingOrEditing()) {
        if (tell)
            Tell(QStringLiteral("Editor Closed - Edit Canceled"));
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
    if (id == kCalendar) {
        OnDayPicked();
        return;
    }
    const CRideEditState& state = RideEditState();
    if (state.Creating() || state.AddingOrEditing() || !IsDataField(id) || id == kCombine)
        return;
    if (state.Showing()) {
        if (Tell(LoadString(kMsgEditThisRide), MsgIcon::Question, MsgButtons::YesNo) ==
            MsgResult::Yes)
            Edit();
        else
            ShowRide(); // the shown ride stays as stored
    } else if (Tell(LoadString(kMsgAddRide), MsgIcon::Question, MsgButtons::YesNo) ==
               MsgResult::Yes) {
        AddNew();
    } else {
        ClearForm();
    }
}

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
        Tell(LoadString(kMsgNoTyping), MsgIcon::Warning);
        m_form.DropList(id);
    }
}

void CRideEditor::OnFieldEntered(int id) {
    if (RideEditState().AddingOrEditing())
        m_recalc.OnFieldEntered(id);
}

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
