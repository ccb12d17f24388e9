#pragma once
// The statistics engine: computes any statistic of the catalogue over the rides of an open Rides
// result set (one day, a range of ride IDs, or every row) in the user's display units, and formats
// it. It never writes to the database.
//
// The caller opens the result set with an ORDER BY ID query that covers the period it shows (the
// reports open their selection with OpenStatRides), attaches it, runs its operations and closes
// it. The rows are read from the database once, at the first operation after AttachRides, and
// every later operation walks that copy: attach again after re-opening the result set. Ride IDs are
// date key × 100 + day sequence, so the rides of one day are the IDs dayStart .. dayStart + 99.

#include "core/StatCatalogue.h"
#include "reports/stats/RideSelection.h"
#include "reports/stats/StatRides.h"

#include <QString>
#include <array>

class CCranksheetSet;
class CUnitPrefs;

// One statistic of an all-statistics pass.
struct StatResult {
    // The accumulator after the pass in display units: the total, the extreme, the sum of an
    // average, zero for the ratio entries 71, 77 and 78; the no-value marker when nothing counted
    // in an entry that allows negatives.
    double value = 0.0;
    int rides = 0;     // rows scanned
    int count = 0;     // rows that counted for this statistic
    QString valueText; // the formatted finished value, empty when there is none
    QString shortLabel;
    QString longLabel;
    QString unitLabel;
};
using StatResults = std::array<StatResult, kStatCount>;

// One day of a daily series: its number counted from the first day, the value of the day's last
// ride (stored units), and whether the day had a ride at all.
struct DailyPoint {
    int day = 0;
    double value = 0.0;
    bool hasRide = false;
};
constexpr int kSeriesDays = 366;
using DailySeriesData = std::array<DailyPoint, kSeriesDays>;

class CStatEngine {
public:
    // The unit preferences convert results to display units and name them; they must outlive the
    // engine.
    explicit CStatEngine(const CUnitPrefs& units);

    // Keeps the result set (not owned) for the following operations; nullptr detaches.
    bool AttachRides(CCranksheetSet* rides);

    // The statistic over the rides of one day. valueText is empty when there is no value; only on
    // success are unitLabel and shortLabel set to the entry's unit label and short label.
    bool DayStat(int index, qint64 dayStart, QString& valueText, QString& unitLabel,
                 QString& shortLabel);
    // The statistic over the rides with fromId <= ID < toId. When the result set is not open, or
    // cannot be read, the text says so ("ERROR Recordset Not Open", "ERROR DB Exception", "ERROR
    // Memory Exception"; a read failure is also reported to the user, once) and the result is
    // false; the same holds for DayStat.
    bool RangeStat(int index, qint64 fromId, qint64 toId, QString& valueText);
    // Every statistic over every row in one pass. Totals 10-14 are not computed (their elements
    // get labels and no value); empty entries are left untouched. On a database or memory error
    // nothing is filled and LastError() tells why: the caller reports it.
    bool AllStats(StatResults& results);
    // For a column entry (0-69): the value of the day's first ride and of its last ride (the last
    // keeps its start value when the day has one ride), in display units, the no-value marker
    // unconverted where a reading is missing. Both start at the entry's start value. True when a
    // value is above 0, or, where negatives are allowed, when the day has a ride.
    bool DayFirstLast(int index, qint64 dayStart, double& first, double& last);
    // For a column entry: the stored value of the last ride of each of 366 consecutive days from
    // the date key `firstDay`, taking the rides in the order of the result set (date order); a
    // ride dated before the day reached is passed over.
    bool DailySeries(int index, DailySeriesData& series, int firstDay = 20030101);

    // The database's message of the last failed read, or the out-of-memory text.
    const QString& LastError() const { return m_lastError; }

private:
    // A running computation of one statistic.
    struct Accumulator {
        double value = 0.0;
        int count = 0;
        double numerator = 0.0; // ratio entries
        double denominator = 0.0;
    };
    enum class ReadState { NotRead, Read, Failed };

    // Reads the rows when needed; false with errorText set to the cell text of the failure.
    // Reports a failure to the user once unless `quiet`.
    bool EnsureRows(QString* errorText, bool quiet);
    // Folds the rows with fromId <= ID < toId into a fresh accumulator of the entry.
    Accumulator Compute(const StatEntry& entry, qint64 fromId, qint64 toId) const;
    void AddRow(const StatEntry& entry, int row, Accumulator& acc) const;
    void AddColumnValue(const StatEntry& entry, double v, Accumulator& acc) const;
    void AddSpecial(const StatEntry& entry, int row, Accumulator& acc) const;
    double Finish(const StatEntry& entry, const Accumulator& acc) const;
    bool Format(const StatEntry& entry, double finished, QString& text) const;
    double ToDisplay(double v, int entry) const;

    const CUnitPrefs& m_units;
    CCranksheetSet* m_rides = nullptr;
    CStatRides m_rows;
    ReadState m_state = ReadState::NotRead;
    QString m_failText;  // the cell text of a failed read
    QString m_lastError; // the message of a failed read
};

// Opens the selection's rides with every column, in the order the engine walks them. False with
// the database's message in the record object.
bool OpenStatRides(CCranksheetSet& rides, const RideSelection& selection);
