/*
 * Keeps the ride form's derived time and speed fields in step with what is typed. Leaving a field
 * (OnFieldLeft) checks it and, when recalculation is enabled, recomputes the fields that depend on
 * it. The R buttons (OnRButton) recompute one field on demand. m_claim holds the picker whose
 * start and finish order was found wrong and answered with OK. While it is set, leaving any other
 * picker checks nothing, and entering another data field sends the focus back to it. Cancelling a
 * failed check clears the claim and calls m_cancelEdit when one is set.
 */
#include "rides/RideRecalc.h"

#include "core/AppState.h"
#include "core/DateTimeUtil.h"
#include "core/DisplayRounding.h"
#include "core/UnitPrefs.h"
#include "platform/Prompts.h"
#include "resources/StringTable.h"
#include "rides/EntryChecks.h"
#include "rides/FormAccess.h"
#include "rides/RideControls.h"
#include "rides/RideMetrics.h"

#include <QTimeZone>

using namespace ride;

namespace {

// Leaving a field checks hours up to 32767, and minutes or seconds up to 59.
constexpr qint64 kMaxHours = 32767;
constexpr qint64 kMaxMinutes = 59;

// Joins one picker's date with another's time. The result is a local time, since no zone is given.
QDateTime Joined(const QDateTime& date, const QDateTime& time) {
    return QDateTime(date.date(), time.time());
}

} // namespace

CRideRecalc::CRideRecalc(IFormAccess& form, const CAppState& app, const CUnitPrefs& units)
    : m_form(form), m_app(app), m_units(units) {}

bool CRideRecalc::Used(int item) const {
    return m_app.IsUsed(item);
}

bool CRideRecalc::RecalcOn() const {
    return m_app.Defaults().enableRecalc;
}

double CRideRecalc::Number(int id) const {
    return CRideMetrics::LeadingNumber(m_form.Text(id));
}

int CRideRecalc::Integer(int id) const {
    return CRideMetrics::LeadingInteger(m_form.Text(id));
}

QDateTime CRideRecalc::Start() const {
    return Joined(m_form.DateTime(kStartDate), m_form.DateTime(kStartTime));
}

QDateTime CRideRecalc::Finish() const {
    return Joined(m_form.DateTime(kFinishDate), m_form.DateTime(kFinishTime));
}

// hoursId picks the elapsed triple; any other id writes the riding minutes and seconds.
void CRideRecalc::WriteDuration(qint64 seconds, int hoursId) {
    const HoursMinutesSeconds hms = CRideMetrics::Split(seconds);
    const bool elapsed = hoursId == kElapsedHours;
    m_form.SetText(hoursId, CRideMetrics::Whole(hms.hours));
    m_form.SetText(elapsed ? kElapsedMinutes : kRidingMinutes, CRideMetrics::Whole(hms.minutes));
    m_form.SetText(elapsed ? kElapsedSeconds : kRidingSeconds, CRideMetrics::Whole(hms.seconds));
}

// Computations
// ------------------------------------------------------------------------------------------------

void CRideRecalc::ElapsedFromDates() {
    // These checks show no message; a bad picker simply leaves the elapsed time and overall speed
    // unchanged. The start date picker is not checked here.
    if (!Used(kUseDateTime) || !CheckPicker(kFinishTime, false) ||
        !CheckPicker(kStartTime, false) || !CheckPicker(kFinishDate, false))
        return;
    WriteDuration(CRideMetrics::SecondsBetween(Start(), Finish()), kElapsedHours);
    OverallFromElapsed();
}

void CRideRecalc::OverallFromElapsed() {
    if (!Used(kUseDateTime))
        return;
    const qint64 s = CRideMetrics::Join(Integer(kElapsedHours), Integer(kElapsedMinutes),
                                        Integer(kElapsedSeconds));
    const double d = Number(kDistance);
    // For example, 30 distance units over 1:30:00 (5400 s) gives "20.00"; no distance or no time
    // gives "0".
    m_form.SetText(kOverallSpeed, d > 0 && s > 0 ? CRideMetrics::Fixed2(CRideMetrics::DisplayRound(
                                                       d / static_cast<double>(s) * 3600.0))
                                                 : QStringLiteral("0"));
}

void CRideRecalc::FinishFromElapsed() {
    if (!Used(kUseDateTime) || !CheckPicker(kStartTime, false))
        return;
    const qint64 h = Integer(kElapsedHours), m = Integer(kElapsedMinutes),
                 s = Integer(kElapsedSeconds);
    // An all-zero elapsed time leaves the finish pickers as they are.
    if (h + m + s == 0)
        return;
    // Counted on a clock without daylight saving, as the ride's times are stored.
    const QDateTime start(Start().date(), Start().time(), QTimeZone::utc());
    const QDateTime finish = start.addSecs(CRideMetrics::Join(h, m, s));
    const QDateTime local(finish.date(), finish.time());
    m_form.SetDateTime(kFinishDate, local);
    m_form.SetDateTime(kFinishTime, local);
}

void CRideRecalc::ElapsedFromOverall() {
    // An empty overall speed leaves the elapsed fields alone; a speed of 0 writes 0, 0, 0.
    if (!Used(kUseDateTime) || m_form.Text(kOverallSpeed).isEmpty())
        return;
    WriteDuration(CRideMetrics::SecondsAtSpeed(Number(kDistance), Number(kOverallSpeed)),
                  kElapsedHours);
}

bool CRideRecalc::RidingSpeedFromRidingTime(bool message) {
    // Returns false when riding time is not used or its duration fails the check; otherwise the
    // speed is written and true returned.
    if (!Used(kUseRidingTime) || !CheckDuration(kRidingHours, message))
        return false;
    const qint64 s =
        CRideMetrics::Join(Integer(kRidingHours), Integer(kRidingMinutes), Integer(kRidingSeconds));
    const double d = Number(kDistance);
    // Example: 30 units over 5400 s gives 20 per hour; the result is written as the rounded
    // display text.
    m_form.SetText(kRidingSpeed, s > 0 && d > 0 ? DisplayText(d / static_cast<double>(s) * 3600.0)
                                                : QStringLiteral("0"));
    return true;
}

void CRideRecalc::RidingTimeFromRidingSpeed() {
    if (!Used(kUseRidingTime))
        return;
    WriteDuration(CRideMetrics::SecondsAtSpeed(Number(kDistance), Number(kRidingSpeed)),
                  kRidingHours);
}

void CRideRecalc::ElevationRate() {
    // The elevation is read as a whole number; without a distance the rate field is emptied.
    m_form.SetText(kElevationRate,
                   CRideMetrics::ElevationRateText(Integer(kElevation), Number(kDistance),
                                                   m_units.UnitLabel(kUnitElevationRate)));
}

// Checks
// ------------------------------------------------------------------------------------------------

bool CRideRecalc::CheckNumber(int id) {
    return CEntryChecks::Report(m_form, id, CEntryChecks::Number(m_form.Text(id)));
}

bool CRideRecalc::CheckWhole(int id, qint64 max) {
    return CEntryChecks::Report(m_form, id, CEntryChecks::WholeNumber(m_form.Text(id), max));
}

// Always returns false, so a check can return its result directly. OK puts the focus on the field.
// Cancel drops any order claim and cancels the edit, if a cancel callback is set.
bool CRideRecalc::AskAfterFailedCheck(const QString& message, int focusId) {
    const platform::MsgResult answer =
        platform::ShowWarning(message, platform::MsgButtons::OkCancel);
    if (answer == platform::MsgResult::Ok) {
        m_form.Focus(focusId);
    } else if (m_cancelEdit) {
        m_claim = 0;
        m_cancelEdit();
    }
    return false;
}

bool CRideRecalc::CheckDuration(int hoursId, bool message) {
    const bool elapsed = hoursId == kElapsedHours;
    QString text;
    const short code = CEntryChecks::DurationCode(
        Integer(hoursId), Integer(elapsed ? kElapsedMinutes : kRidingMinutes),
        Integer(elapsed ? kElapsedSeconds : kRidingSeconds), &text);
    if (code == CDateTimeUtil::TimeOk)
        return true;
    return !message || AskAfterFailedCheck(CDateTimeUtil::TimeCheckMessage(code, text), hoursId);
}

bool CRideRecalc::CheckPicker(int id, bool message) {
    QString text;
    const bool date = id == kFinishDate || id == kStartDate;
    const QDateTime value = m_form.DateTime(id);
    const QString typed = m_form.Text(id);
    const short code = date ? CEntryChecks::PickerDateCode(value, typed, &text)
                            : CEntryChecks::PickerTimeCode(value, typed, &text);
    // A code of 0 means the picker's value and typed text passed.
    if (code == 0)
        return true;
    if (!message)
        return false;
    return AskAfterFailedCheck(date ? CDateTimeUtil::DateCheckMessage(code, text)
                                    : CDateTimeUtil::TimeCheckMessage(code, text),
                               id);
}

bool CRideRecalc::CheckOrder(int id) {
    // A finish equal to the start also fails the order check.
    if (Start() < Finish()) {
        m_claim = 0;
        return true;
    }
    const platform::MsgResult answer =
        platform::ShowWarning(LoadString(kMsgOrder), platform::MsgButtons::OkCancel);
    if (answer == platform::MsgResult::Ok) {
        // After OK, this picker holds the claim until its order is right or the edit is cancelled.
        m_claim = id;
        m_form.Focus(id);
    } else {
        m_claim = 0;
        if (m_cancelEdit)
            m_cancelEdit();
    }
    return false;
}

bool CRideRecalc::CheckForSave(bool order) {
    if (!CheckPicker(kStartTime, true) || !CheckPicker(kFinishTime, true) ||
        !CheckPicker(kFinishDate, true))
        return false;
    // A finish before the start would store a negative elapsed time, whatever was answered when
    // the picker was left.
    if (order && Used(kUseDateTime) && !CheckOrder(m_claim != 0 ? m_claim : kFinishTime))
        return false;
    // The riding time is checked before the elapsed time, so a bad riding time is the one
    // reported.
    return CheckDuration(kRidingHours, true) && CheckDuration(kElapsedHours, true);
}

// Leaving fields
// ------------------------------------------------------------------------------------------------

void CRideRecalc::LeftElapsed(int id, qint64 max) {
    // In order: the field alone against its maximum, then the elapsed triple, then the setting. A
    // failure stops the recalculation.
    if (!Used(kUseDateTime) || !CheckWhole(id, max) || !CheckDuration(kElapsedHours, true) ||
        !RecalcOn())
        return;
    FinishFromElapsed();
    OverallFromElapsed();
}

void CRideRecalc::LeftRiding(int id, qint64 max) {
    if (!Used(kUseRidingTime) || !CheckWhole(id, max) || !RecalcOn())
        return;
    RidingSpeedFromRidingTime(true);
}

void CRideRecalc::LeftPicker(int id) {
    // While an edit is being cancelled, leaving a picker checks nothing, so no second warning
    // appears.
    if (!Used(kUseDateTime) || m_cancelling)
        return;
    // While another picker's order is wrong, only that picker is checked.
    if (m_claim != 0 && m_claim != id)
        return;
    // Only a picker that passes its own check and the order check, with recalculation on,
    // recomputes the elapsed time.
    if (!CheckPicker(id, true) || !CheckOrder(id) || !RecalcOn())
        return;
    ElapsedFromDates();
}

void CRideRecalc::OnFieldLeft(int id) {
    switch (id) {
    case kDistance:
        if (CheckNumber(id) && RecalcOn()) {
            // A new distance changes both speeds: the elapsed time is rebuilt from the pickers,
            // which also refreshes the overall speed, and the riding speed follows.
            ElapsedFromDates();
            RidingSpeedFromRidingTime(true);
            ElevationRate();
        }
        break;
    case kElevation:
        if (CheckNumber(id) && RecalcOn())
            ElevationRate();
        break;
    case kOverallSpeed:
        if (Used(kUseDateTime) && CheckNumber(id) && RecalcOn()) {
            // The elapsed time from the new speed comes first, because the finish is then moved by
            // it.
            ElapsedFromOverall();
            FinishFromElapsed();
        }
        break;
    case kRidingSpeed:
        if (Used(kUseRidingTime) && CheckNumber(id) && RecalcOn())
            RidingTimeFromRidingSpeed();
        break;
    case kElapsedHours:
        LeftElapsed(id, kMaxHours);
        break;
    case kElapsedMinutes:
    case kElapsedSeconds:
        LeftElapsed(id, kMaxMinutes);
        break;
    case kRidingHours:
        LeftRiding(id, kMaxHours);
        break;
    case kRidingMinutes:
    case kRidingSeconds:
        LeftRiding(id, kMaxMinutes);
        break;
    case kFinishDate:
    case kStartTime:
    case kFinishTime:
        LeftPicker(id);
        break;
    default:
        break;
    }
}

void CRideRecalc::OnFieldEntered(int id) {
    // Only data fields are pulled back to the claimed picker; entering other controls leaves the
    // focus where it is.
    if (m_claim != 0 && id != m_claim && IsDataField(id))
        m_form.Focus(m_claim);
}

// Returns the id of the field it recomputed, or 0 when the button's section is not used or the id
// is no R button.
int CRideRecalc::OnRButton(int id) {
    switch (id) {
    case kOverallR:
        if (!Used(kUseDateTime))
            return 0;
        OverallFromElapsed();
        return kOverallSpeed;
    case kRidingR:
        if (!Used(kUseRidingTime))
            return 0;
        RidingSpeedFromRidingTime(true);
        return kRidingSpeed;
    case kFinishR:
        if (!Used(kUseDateTime))
            return 0;
        FinishFromElapsed();
        return kFinishTime;
    case kElapsedR:
        if (!Used(kUseDateTime))
            return 0;
        ElapsedFromOverall();
        return kElapsedHours;
    case kTimeOnBikeR:
        if (!Used(kUseRidingTime))
            return 0;
        RidingTimeFromRidingSpeed();
        return kRidingHours;
    default:
        return 0;
    }
}
