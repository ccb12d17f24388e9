#pragma once
// The derived values of the ride being added or edited, recomputed from the texts of the main
// form's fields: elapsed time from the pickers, speeds from times and times from speeds, the
// finish from the elapsed time, the elevation rate. Also the checks that run when a field is left,
// the R buttons, the order of start and finish with its focus claim, and the checks that open a
// save.

#include <QDateTime>
#include <functional>

class CAppState;
class CUnitPrefs;
class IFormAccess;

class CRideRecalc {
public:
    CRideRecalc(IFormAccess& form, const CAppState& app, const CUnitPrefs& units);

    // Cancels the whole edit (Cancel in a check's message).
    void SetCancelEdit(std::function<void()> cancel) { m_cancelEdit = std::move(cancel); }
    // While a cancel runs, leaving a picker checks nothing.
    void SetCancelling(bool on) { m_cancelling = on; }

    // A field of the form was left while a ride is added or edited: its check, then (when the
    // check passed and "Enable Recalc" is on) the values that follow from it.
    void OnFieldLeft(int id);
    // A picker whose start/finish order is wrong keeps the focus until it is right.
    void OnFieldEntered(int id);
    int FocusClaim() const { return m_claim; }
    void ClearFocusClaim() { m_claim = 0; }

    // An R button: its computation at once, in any mode. Answers the field it wrote, or 0.
    int OnRButton(int id);

    // The checks that open a save, each with its message: start time, finish time, finish date,
    // the order of start and finish (when asked for), riding time, elapsed time. False at the
    // first failure.
    bool CheckForSave(bool order);

    // The computations.
    void ElapsedFromDates();
    void OverallFromElapsed();
    void FinishFromElapsed();
    void ElapsedFromOverall();
    bool RidingSpeedFromRidingTime(bool message);
    void RidingTimeFromRidingSpeed();
    void ElevationRate();
    // A duration into the hours, minutes and seconds fields of the riding or the elapsed time.
    void WriteDuration(qint64 seconds, int hoursId);

    // Start and finish as the pickers hold them: a date picker's day with a time picker's time.
    QDateTime Start() const;
    QDateTime Finish() const;

private:
    bool Used(int item) const;
    bool RecalcOn() const;
    double Number(int id) const;
    int Integer(int id) const;
    bool CheckNumber(int id);
    bool CheckWhole(int id, qint64 max);
    // Duration of the three fields from hoursId; with a message (OK/Cancel) when asked.
    bool CheckDuration(int hoursId, bool message);
    bool CheckPicker(int id, bool message);
    bool CheckOrder(int id);
    // The message of a failed date or time check: OK returns to the field, Cancel cancels.
    bool AskAfterFailedCheck(const QString& message, int focusId);
    void LeftElapsed(int id, qint64 max);
    void LeftRiding(int id, qint64 max);
    void LeftPicker(int id);

    IFormAccess& m_form;
    const CAppState& m_app;
    const CUnitPrefs& m_units;
    std::function<void()> m_cancelEdit;
    bool m_cancelling = false;
    int m_claim = 0;
};
