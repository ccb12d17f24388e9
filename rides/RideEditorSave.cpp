// The ride editor's save and delete: reading the form as a save needs it, writing the form and the
// pages into the ride row, and storing (or deleting) the row in one transaction together with
// everything else the pages' writes change.
#include "rides/RideEditor.h"

#include "core/AppState.h"
#include "core/DateTimeUtil.h"
#include "core/RideEditState.h"
#include "core/UnitPrefs.h"
#include "db/Tables.h"
#include "db/WriteTransaction.h"
#include "platform/DataSource.h"
#include "platform/Prompts.h"
#include "resources/StringTable.h"
#include "rides/EntryChecks.h"
#include "rides/KeptValue.h"
#include "rides/RideControls.h"
#include "rides/RideMetrics.h"
#include "rides/RidePage.h"

using namespace ride;

namespace {

constexpr int kMsgSaved = 12004;
constexpr int kMsgNothingToSave = 12005;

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

int DateNumberOf(const QDateTime& value) {
    const QDate d = value.date();
    return CDateTimeUtil::DateNumberFromDate(d);
}

int TimeNumberOf(const QDateTime& value) {
    const QTime t = value.time();
    return CDateTimeUtil::TimeNumberFromTime(t);
}

} // namespace

void CRideEditor::OkSave() {
    const bool changing = RideEditState().AddingOrEditing();
    if (!m_recalc.CheckForSave(changing && StartOrFinishChanged()))
        return; // the editor stays in its mode and the form as typed

    bool stored = false;
    if (changing) {
        if (!ReadFormForSave())
            return; // the editor stays in its mode and nothing is written
        bool wrote = false;
        QString error;
        stored = StoreRide(&wrote, &error);
        if (stored) {
            platform::ShowInformation(LoadString(wrote ? kMsgSaved : kMsgNothingToSave));
        } else {
            ReportDbError(error);
            // The user does not type the ride again: it stays in the form, in its mode.
            if (ReopenForRetry())
                return;
        }
    }
    RideEditState().SetAdding(false);
    RideEditState().SetEditing(false);
    m_recalc.ClearFocusClaim();
    UpdateModePicture();
    LoadDay();
    if (stored && m_ridesChanged)
        m_ridesChanged();
}

bool CRideEditor::StartOrFinishChanged() const {
    for (int id : {kStartDate, kStartTime, kFinishDate, kFinishTime}) {
        const auto kept = m_kept.find(id);
        if (kept == m_kept.end() || !kept->second.Unchanged(PickerText(id)))
            return true;
    }
    return false;
}

bool CRideEditor::ReadFormForSave() {
    if (!CEntryChecks::CheckForSave(m_form, kFormRules))
        return false;
    for (IRidePage* page : m_pages) {
        if (!page->CheckForSave())
            return false;
    }
    return true;
}

void CRideEditor::WriteFormIntoRow() {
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

    using ride::WriteLong;
    // A picker left as shown keeps its column as read (a finish date that was never set shows
    // the ride's day and stays unset).
    auto picker = [this](int id, const char* column, int value) {
        ride::WriteKept(m_rides, QLatin1String(column), m_kept[id], PickerText(id),
                        [value] { return value; });
    };
    picker(kStartDate, "StartDate", DateNumberOf(m_form.DateTime(kStartDate)));
    if (Used(kUseDateTime)) {
        picker(kStartTime, "StartTime", TimeNumberOf(m_form.DateTime(kStartTime)));
        picker(kFinishTime, "FinishTime", TimeNumberOf(m_form.DateTime(kFinishTime)));
        picker(kFinishDate, "FinishDate", DateNumberOf(m_form.DateTime(kFinishDate)));
    }
    if (Used(kUseRidingTime)) {
        m_savedRidingTime = static_cast<int>(CRideMetrics::Join(
            integer(kRidingHours), integer(kRidingMinutes), integer(kRidingSeconds)));
        WriteLong(m_rides, QStringLiteral("RidingTime"), m_savedRidingTime);
    } else {
        m_savedRidingTime = m_rides.GetLong(QStringLiteral("RidingTime"));
    }
    for (const RideListField& list : kRideLists) {
        if (!Used(list.useItem))
            continue;
        const std::optional<int> selected = m_form.SelectedData(list.id);
        ride::WriteKept(m_rides, QLatin1String(list.column), m_kept[list.id],
                        KeptValue::SelectionText(selected), [&] { return selected.value_or(0); });
    }

    ride::WriteKept(m_rides, QStringLiteral("Distance"), m_distance, m_form.Text(kDistance),
                    [&] { return m_units.ToStored(number(kDistance), kUnitDistance); });
    m_savedDistance = m_rides.GetDouble(QStringLiteral("Distance"));
    ride::WriteKept(m_rides, QStringLiteral("ElevationGain"), m_elevation, m_form.Text(kElevation),
                    [&] { return m_units.ToStored(number(kElevation), kUnitElevation); });
    WriteLong(m_rides, QStringLiteral("CombineDay"), m_form.Checked(kCombine) ? 1 : 0);
    WriteLong(m_rides, QStringLiteral("CyclistID"), m_cyclistId);
}

bool CRideEditor::StoreRide(bool* wrote, QString* error) {
    CWriteTransaction transaction(m_rides.GetDefaultConnect());
    if (!transaction.Begun()) {
        *error = transaction.Error();
        return false;
    }
    if (RideEditState().Adding())
        m_rides.SetLong(QStringLiteral("ID"), static_cast<qint32>(m_newRideId));
    WriteFormIntoRow();
    for (IRidePage* page : m_pages) {
        if (!page->WriteToRecord(m_rides, error)) {
            m_rides.Close();
            return false;
        }
    }
    // The ride's usage moves on its equipment in this transaction, so it moves only with the
    // ride and never twice.
    if (!equip::MoveRideUsage(RideEditState().Adding() ? nullptr : &m_loadedUsage,
                              equip::RideUsage::Of(m_rides), SelectedDateKey(),
                              m_rides.GetDefaultConnect(), error)) {
        m_rides.Close();
        return false;
    }
    const CRecordset::UpdateResult update = m_rides.Update();
    const QString updateError = m_rides.LastError();
    // No statement of the ride query may stay open across the commit.
    m_rides.Close();
    if (update == CRecordset::UpdateResult::Failed) {
        *error = updateError;
        return false;
    }
    if (!transaction.Commit()) {
        *error = transaction.Error();
        return false;
    }
    *wrote = update == CRecordset::UpdateResult::Written;
    return true;
}

bool CRideEditor::ReopenForRetry() {
    m_rides.Close();
    if (!OpenDayRides())
        return false;
    if (RideEditState().Adding())
        return m_rides.AddNew();
    return MoveTo(m_position) && m_rides.Edit();
}

bool CRideEditor::DeleteRide(QString* error) {
    CWriteTransaction transaction(m_rides.GetDefaultConnect());
    if (!transaction.Begun()) {
        *error = transaction.Error();
        return false;
    }
    // A tandem ride (maintenance disabled) never counted on the equipment.
    if (!equip::RemoveRideUsage(m_rides, SelectedDateKey(), m_rides.GetDefaultConnect(), error)) {
        m_rides.Close();
        return false;
    }
    const bool deleted = m_rides.Delete();
    const QString deleteError = m_rides.LastError();
    m_rides.Close();
    if (!deleted) {
        *error = deleteError;
        return false;
    }
    if (!transaction.Commit()) {
        *error = transaction.Error();
        return false;
    }
    return true;
}
