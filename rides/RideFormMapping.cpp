/*
 * Moves a ride between the ride query's row and the main form, and fills the three drop-down lists
 * and the unit labels from their tables. ShowRide converts stored values to display units and
 * formats them. For each field it keeps the stored value together with the text it showed.
 * WriteIntoRow parses the form back into stored units. For most columns it hands WriteKept the
 * kept value, the current text and a function that computes the new value, so a field left as
 * shown can keep its column as read. ClearForm forgets every kept value.
 */
#include "rides/RideFormMapping.h"

#include "core/AppState.h"
#include "core/DateTimeUtil.h"
#include "core/UnitPrefs.h"
#include "rides/EntryChecks.h"
#include "rides/RideControls.h"
#include "rides/RideMetrics.h"
#include "rides/RideRecalc.h"

using namespace ride;

namespace {

// How the main form's fields are read when a ride is saved.
constexpr SaveRule kFormRules[] = {
    {kDistance, SaveRule::Number},
    {kElevation, SaveRule::Number},
    {kRidingHours, SaveRule::Integer, 0, 999},
    {kRidingMinutes, SaveRule::Integer, 0, 59},
    {kRidingSeconds, SaveRule::Integer, 0, 59},
    {kElapsedHours, SaveRule::Integer, 0, 999},
    {kElapsedMinutes, SaveRule::Integer, 0, 59},
    {kElapsedSeconds, SaveRule::Integer, 0, 59},
    {kRidingSpeed, SaveRule::Number},
    {kOverallSpeed, SaveRule::Number},
};

// The ride's day comes from the date key carried in its ID.
QDate DateOfRideId(qint64 rideId) {
    const int key = CDateTimeUtil::DateKeyFromRideId(rideId);
    return CDateTimeUtil::DateFromDateKey(key);
}

// The moment a stored date and time number stand for; midnight of the ride's day when the date is
// not set (or not a real day).
QDateTime StoredMoment(int dateNumber, int timeNumber, qint64 rideId) {
    CalendarDateTime value;
    if (dateNumber != 0 && CDateTimeUtil::DateTimeFromNumbers(dateNumber, timeNumber, value))
        return QDateTime(QDate(value.year, value.month, value.day),
                         QTime(value.hour, value.minute, value.second));
    // Only the date comes from the ID; the time number is dropped, which gives midnight.
    return QDateTime(DateOfRideId(rideId), QTime(0, 0));
}

} // namespace

CRideFormMapping::CRideFormMapping(IFormAccess& form, const CAppState& app, const CUnitPrefs& units,
                                   CRideRecalc& recalc)
    : m_form(form), m_app(app), m_units(units), m_recalc(recalc) {}

bool CRideFormMapping::Used(int item) const {
    return m_app.IsUsed(item);
}

// The full ISO date and time text of a picker. Kept picker values are compared against it, so even
// a date-only picker compares its time too.
QString CRideFormMapping::PickerText(int id) const {
    return m_form.DateTime(id).toString(Qt::ISODate);
}

// The lists and labels
// ------------------------------------------------------------------------------------------------

void CRideFormMapping::FillList(int id, const QString& connect, const QString& sql,
                                const QString& textColumn, const QString& dataColumn,
                                const std::function<void(const QString&)>& report) {
    // Any id other than difficulty and ride type reads the Course table.
    const db::TableId table = id == kDifficulty ? db::TableId::RideDifficulty
                              : id == kRideType ? db::TableId::RideTypes
                                                : db::TableId::Course;
    CRecordset rows(db::Table(table), connect);
    if (!rows.Open(sql)) {
        report(rows.LastError());
        return;
    }
    std::vector<ListEntry> entries;
    for (; !rows.IsEOF(); rows.MoveNext())
        entries.push_back({rows.GetText(textColumn), static_cast<int>(rows.GetLong(dataColumn))});
    // A read error after some rows returns before the entries are replaced, so the list keeps its
    // old entries.
    if (!rows.LastError().isEmpty()) {
        report(rows.LastError());
        return;
    }
    // The selected data value is saved and selected again after the entries are replaced, so a
    // reload keeps the choice by its ID.
    const std::optional<int> selected = m_form.SelectedData(id);
    m_form.SetListEntries(id, entries);
    m_form.SelectData(id, selected);
}

void CRideFormMapping::ReloadLists(const QString& connect,
                                   const std::function<void(const QString&)>& report) {
    // Each list reports its own error, and the others still load.
    FillList(kDifficulty, connect, QStringLiteral("SELECT * FROM RideDifficulty ORDER BY Rank"),
             QStringLiteral("RatingName"), QStringLiteral("Id"), report);
    FillList(kRideType, connect, QStringLiteral("SELECT * FROM RideTypes ORDER BY Rank"),
             QStringLiteral("RideType"), QStringLiteral("Id"), report);
    FillList(kCourse, connect, QStringLiteral("SELECT * FROM Course ORDER BY CourseName"),
             QStringLiteral("CourseName"), QStringLiteral("CourseID"), report);
}

void CRideFormMapping::LoadUnitLabels() {
    m_form.SetText(kSpeedUnit, m_units.UnitLabel(kUnitBikeSpeed));
    m_form.SetText(kDistanceUnit, m_units.UnitLabel(kUnitDistance));
    m_form.SetText(kElevationUnit, m_units.UnitLabel(kUnitElevation));
}

// Row to form
// ------------------------------------------------------------------------------------------------

void CRideFormMapping::ShowRide(const CCranksheetSet& row, int position, int count) {
    // The column is read as a long and taken as unsigned 32-bit, so a negative long such as -1
    // shows as 4294967295.
    const qint64 id = static_cast<quint32>(row.GetLong(QStringLiteral("ID")));
    m_form.SetText(kRideId, QString::number(id));
    m_form.SetText(kRideOfDay, QString::asprintf("Ride %d of %d", position, count));

    const double storedDistance = row.GetDouble(QStringLiteral("Distance"));
    const double storedElevation = row.GetDouble(QStringLiteral("ElevationGain"));
    // converted keeps the unrounded display distance; the speeds below divide it rather than the
    // rounded value shown.
    const double converted = m_units.ToDisplay(storedDistance, kUnitDistance);
    const double distance = CRideMetrics::DisplayRound(converted);
    const double elevation =
        CRideMetrics::DisplayRound(m_units.ToDisplay(storedElevation, kUnitElevation));
    m_form.SetText(kDistance, CRideMetrics::Fixed2(distance));
    m_form.SetText(kElevation, CRideMetrics::Fixed2(elevation));
    // The stored value is kept together with the exact text the field now shows, which is what
    // WriteIntoRow compares against.
    m_distance.Keep(storedDistance, m_form.Text(kDistance));
    m_elevation.Keep(storedElevation, m_form.Text(kElevation));
    // A ride without distance has no rate: the field never keeps the ride shown before.
    m_form.SetText(kElevationRate, CRideMetrics::ElevationRateText(
                                       elevation, distance, m_units.UnitLabel(kUnitElevationRate)));

    const int startDate = row.GetLong(QStringLiteral("StartDate"));
    const int finishDate = row.GetLong(QStringLiteral("FinishDate"));
    // A date of 0 shows as midnight of the day carried in the ride's ID.
    const QDateTime start = StoredMoment(startDate, row.GetLong(QStringLiteral("StartTime")), id);
    const QDateTime finish =
        StoredMoment(finishDate, row.GetLong(QStringLiteral("FinishTime")), id);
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
    // Each picker keeps its stored column number paired with its full ISO text.
    for (const auto& p : pickers)
        m_kept[p.id].Keep(row.GetLong(QLatin1String(p.column)), PickerText(p.id));

    // Elapsed time needs both dates; with either one unset it is 0 and the overall speed shows 0.
    // For example, 5400 seconds over a converted distance of 30 gives 30 / 1.5 = 20.
    const qint64 elapsed =
        startDate != 0 && finishDate != 0 ? CRideMetrics::SecondsBetween(start, finish) : 0;
    m_recalc.WriteDuration(elapsed, kElapsedHours);
    const qint64 riding = row.GetLong(QStringLiteral("RidingTime"));
    m_recalc.WriteDuration(riding, kRidingHours);
    m_form.SetText(
        kOverallSpeed,
        CRideMetrics::Fixed2(
            elapsed != 0 ? CRideMetrics::DisplayRound(converted / (elapsed / 3600.0)) : 0.0));
    // The riding speed field is written only when riding time is used; otherwise it keeps whatever
    // it held.
    if (Used(kUseRidingTime))
        m_form.SetText(
            kRidingSpeed,
            CRideMetrics::Fixed2(
                riding != 0 ? CRideMetrics::DisplayRound(converted / (riding / 3600.0)) : 0.0));

    // Any CombineDay value of 1 or more ticks the box.
    m_form.SetChecked(kCombine, row.GetLong(QStringLiteral("CombineDay")) >= 1);
    LoadUnitLabels();
    for (const RideListField& list : kRideLists) {
        const int stored = row.GetLong(QLatin1String(list.column));
        m_form.SelectData(list.id, stored);
        // The kept text comes from the selection the list ended up with after SelectData, not from
        // the stored number.
        m_kept[list.id].Keep(stored, KeptValue::SelectionText(m_form.SelectedData(list.id)));
    }
    // Previous needs a position of 2 or more and Next a position below count; at 1 of 1 neither is
    // enabled.
    m_form.SetEnabled(kNextRide, position < count);
    m_form.SetEnabled(kPrevRide, position >= 2);
}

void CRideFormMapping::ClearForm(const QDate& day) {
    const EditorDefaults& defaults = m_app.Defaults();
    // Start and finish take the defaults' clock times on the given day.
    const QDateTime start(day, CDateTimeUtil::TimeOfClockText(defaults.startTime));
    const QDateTime finish(day, CDateTimeUtil::TimeOfClockText(defaults.finishTime));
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
    m_distance.Forget();
    m_elevation.Forget();
    // With nothing kept, StartOrFinishChanged reports a change until ShowRide keeps values again.
    m_kept.clear();
}

// Writes over a cleared form. The default riding time folds days into hours, so 1 day 2 hours
// gives 26; a default that does not parse leaves the cleared zeros. The course is not preset.
void CRideFormMapping::ShowNewRide(qint64 id) {
    m_form.SetText(kRideId, QString::number(id));
    const EditorDefaults& defaults = m_app.Defaults();
    TimeSpan span;
    if (Used(kUseRidingTime) && CDateTimeUtil::ParseSpanText(defaults.ridingTime, span)) {
        m_form.SetText(kRidingHours, QString::number(span.days * 24 + span.hours));
        m_form.SetText(kRidingMinutes, QString::number(span.minutes));
        m_form.SetText(kRidingSeconds, QString::number(span.seconds));
    }
    // Difficulty and ride type are preset only when used; otherwise nothing is selected.
    m_form.SelectData(kDifficulty, Used(kRateDifficulty) ? std::optional<int>(defaults.difficulty)
                                                         : std::nullopt);
    m_form.SelectData(kRideType,
                      Used(kUseRideTypes) ? std::optional<int>(defaults.rideType) : std::nullopt);
}

// Form to row
// ------------------------------------------------------------------------------------------------

bool CRideFormMapping::CheckForSave() {
    return CEntryChecks::CheckForSave(m_form, kFormRules);
}

bool CRideFormMapping::StartOrFinishChanged() const {
    for (int id : {kStartDate, kStartTime, kFinishDate, kFinishTime}) {
        const auto kept = m_kept.find(id);
        // A picker with no kept value counts as changed, as after ClearForm for a new ride.
        if (kept == m_kept.end() || !kept->second.Unchanged(PickerText(id)))
            return true;
    }
    return false;
}

void CRideFormMapping::WriteIntoRow(CCranksheetSet& row, qint32 cyclistId) {
    // Before a save, CheckForSave has checked these fields against kFormRules.
    auto integer = [this](int id) {
        qint64 v = 0;
        CRideMetrics::ParseInteger(m_form.Text(id), &v);
        return v;
    };
    auto number = [this](int id) {
        double v = 0;
        CRideMetrics::ParseNumber(m_form.Text(id), &v);
        return v;
    };

    // A picker left as shown keeps its column as read (a finish date that was never set shows
    // the ride's day and stays unset).
    auto picker = [&](int id, const char* column, int value) {
        WriteKept(row, QLatin1String(column), m_kept[id], PickerText(id),
                  [value] { return value; });
    };
    // The start date is written whether or not date and time are used; the other three pickers are
    // written only when they are.
    picker(kStartDate, "StartDate",
           CDateTimeUtil::DateNumberFromDate(m_form.DateTime(kStartDate).date()));
    if (Used(kUseDateTime)) {
        picker(kStartTime, "StartTime",
               CDateTimeUtil::TimeNumberFromTime(m_form.DateTime(kStartTime).time()));
        picker(kFinishTime, "FinishTime",
               CDateTimeUtil::TimeNumberFromTime(m_form.DateTime(kFinishTime).time()));
        picker(kFinishDate, "FinishDate",
               CDateTimeUtil::DateNumberFromDate(m_form.DateTime(kFinishDate).date()));
    }
    if (Used(kUseRidingTime)) {
        // RidingTime has no kept comparison: when used, it is rebuilt from hours, minutes and
        // seconds on every save and narrowed to int.
        WriteLong(row, QStringLiteral("RidingTime"),
                  static_cast<int>(CRideMetrics::Join(
                      integer(kRidingHours), integer(kRidingMinutes), integer(kRidingSeconds))));
    }
    // Unused lists leave their columns untouched, and an empty selection computes 0.
    for (const RideListField& list : kRideLists) {
        if (!Used(list.useItem))
            continue;
        const std::optional<int> selected = m_form.SelectedData(list.id);
        WriteKept(row, QLatin1String(list.column), m_kept[list.id],
                  KeptValue::SelectionText(selected), [&] { return selected.value_or(0); });
    }

    // Distance and elevation compare against the text ShowRide displayed; the conversion back to
    // stored units is passed to WriteKept as a function.
    WriteKept(row, QStringLiteral("Distance"), m_distance, m_form.Text(kDistance),
              [&] { return m_units.ToStored(number(kDistance), kUnitDistance); });
    WriteKept(row, QStringLiteral("ElevationGain"), m_elevation, m_form.Text(kElevation),
              [&] { return m_units.ToStored(number(kElevation), kUnitElevation); });
    // Both are written on every save; the cyclist ID is the one the day was opened for, not
    // necessarily the current cyclist.
    WriteLong(row, QStringLiteral("CombineDay"), m_form.Checked(kCombine) ? 1 : 0);
    WriteLong(row, QStringLiteral("CyclistID"), cyclistId);
}
