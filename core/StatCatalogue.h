#pragma once
// The statistic catalogue: every statistic that the calendar, the rider statistics and the charts
// show about rides is one row of this fixed table, named everywhere by its row number (the
// statistic index). The index also chooses how the values of several rides combine:
//   0-19 totals, 20-39 maxima, 40-49 minima, 50-69 averages (each reads one Rides column),
//   70-84 special statistics with rules of their own (elapsed time, speeds, elevation rates,
//         daily extremes and means of temperature and wind).
// Rows 15-19, 37-39, 47-49 and 67-69 are empty. The configuration pages list the rows by label.

#include <QStringView>
#include <QtGlobal>
#include <array>

constexpr int kStatCount = 85;
// One past the last row: "no statistic" wherever a statistic index is stored in settings.
constexpr int STAT_NONE = kStatCount;
// Temperature and wind columns hold this when nothing was entered; values at or below it count as
// not recorded. It is also the start value of the accumulators of entries that allow negatives.
constexpr double kStatNoValue = -9999.0;

// How a column's value is read, and the slot its finished value is kept in.
enum StatValueType {
    kStatByte = 1,   // unsigned 8-bit
    kStatShort = 2,  // signed 16-bit
    kStatLong = 3,   // signed 32-bit
    kStatFloat = 4,  // single precision
    kStatDouble = 5, // double precision
};

// Text forms: 1, 2 and 3 a whole number (cut toward zero by the display rounding), 4 and 5 two
// decimals ("%0.2f"; 4 rounds to single precision first).
enum StatFormat {
    kFormatWhole = 3,
    kFormatFloatTwoDecimals = 4,
    kFormatTwoDecimals = 5,
};

// How the values of the rides in a range are folded into one result.
enum class StatAccumulator : quint8 {
    Total,   // sum of the values present
    Maximum, // largest value present
    Minimum, // smallest value present
    Average, // sum of the values present over their number
    // Special entries; `sources` names the entries whose columns they read.
    ElapsedTotal,     // sum of the elapsed times (start to finish)
    ElapsedAverage,   // elapsed times over the rides with valid times
    MaxElapsed,       // longest elapsed time
    ElevationRate,    // total climb over total distance, in display units
    MaxElevationRate, // steepest single ride
    ReadingMax,       // highest of three readings (start, mid, end) over all rides
    ReadingMin,       // lowest of three readings
    ReadingMean,      // mean over the rides of each ride's mean reading
    RidingSpeed,      // total distance over total riding time
    OverallSpeed,     // total distance over total elapsed time
    MaxRidingSpeed,   // best single-ride riding speed
    MaxOverallSpeed,  // best single-ride overall speed
};

struct StatEntry {
    int index;
    // For 0-69 the Rides column that is read; for 70-84 only an identifier. Empty: an empty row.
    QStringView columnName;
    QStringView shortLabel;
    QStringView longLabel;
    int valueType;      // StatValueType
    int displayFormat;  // StatFormat
    int unitKind;       // UnitKind of core/UnitPrefs.h: converts the value and names its unit
    int allowsNegative; // 1 for temperature and wind: zero and negative readings are real
    StatAccumulator accumulator;
    std::array<qint8, 3> sources; // entries read by a special entry, -1 where unused

    bool IsEmpty() const { return columnName.isEmpty(); }
    // A statistic over one Rides column (0-69), as opposed to a special entry.
    bool IsColumnEntry() const { return index >= 0 && index < 70 && !IsEmpty(); }
    // The start value of an accumulator and of a missing reading.
    double StartValue() const { return allowsNegative ? kStatNoValue : 0.0; }
    // The presence test: a value counts when it is above zero, or, where negatives are allowed,
    // above the no-value marker (for whole-number slots: -9998 or more).
    bool HasValue(double v) const { return v > 0 || (allowsNegative && v > kStatNoValue); }
    // The value as the slot of this entry's value type keeps it: whole-number types are truncated
    // toward zero, the single-float type is rounded to single precision.
    double InSlot(double v) const;
};

// The constant table; catalogue access is by index.
class CStatCatalogue {
public:
    static const std::array<StatEntry, kStatCount>& Entries();
    // The entry of a statistic index; an empty entry for an index outside 0-84 (STAT_NONE too).
    static const StatEntry& Entry(int index);
    // True for an index that names a statistic (0-84 and not an empty row).
    static bool IsStatistic(int index);
};
