/*
 * Builds the constant statistic table once and serves it by index. Row and Empty construct entries
 * whose text fields view UTF-16 string literals, which have static storage, so the views never
 * dangle. BuildCatalogue lists rows 0 to 84 in index order, and Entries keeps them in a
 * function-local static. Entry and IsStatistic look rows up behind a bounds check, and InSlot
 * narrows a finished value to the precision of its entry's value type.
 */
#include "core/StatCatalogue.h"

#include "core/UnitPrefs.h"

#include <cmath>

namespace {

using A = StatAccumulator;
using Sources = std::array<qint8, 3>;
// -1 marks an unused source slot; every column row carries all three.
constexpr Sources kNoSources{-1, -1, -1};

// The index is stored as given and never checked against the row's position in the array, so each
// call must sit at the array position equal to its index, or Entry(i) would return a row whose
// index is not i.
StatEntry Row(int index, const char16_t* column, const char16_t* shortLabel,
              const char16_t* longLabel, int valueType, int format, int unitKind,
              int allowsNegative, A accumulator, Sources sources = kNoSources) {
    // Aggregate initialization in StatEntry's member order: index, column, short label, long
    // label, value type, format, unit kind, negative flag, accumulator, sources; changing that
    // member order would misplace these values.
    return {index,
            QStringView(column),
            QStringView(shortLabel),
            QStringView(longLabel),
            valueType,
            format,
            unitKind,
            allowsNegative,
            accumulator,
            sources};
}

// Rows 15-19, 37-39, 47-49 and 67-69 hold nothing; they keep the accumulator of their band.
StatEntry Empty(int index, A accumulator) {
    // The empty column name is what IsEmpty tests; allowsNegative 0 gives these rows a start value
    // of 0, and the band's accumulator keeps the rule of index bands unbroken.
    return {index, {}, {}, {}, kStatLong, kFormatWhole, kUnitDistance, 0, accumulator, kNoSources};
}

// Short aliases keep each row call compact: W for whole numbers, D2 for two decimals.
constexpr int W = kFormatWhole;
constexpr int D2 = kFormatTwoDecimals;

// Fat is converted by the fat food kind (9 kcal to the gram) as the ride editor stores it, and the
// calorie intake, like the calories burned, is shown in kilocalories: it is food energy as typed,
// not grams of one nutrient.
std::array<StatEntry, kStatCount> BuildCatalogue() {
    // Settings store row indices, so moving a row would change what a stored index means. A
    // special row's sources name other rows whose columns it reads: row 71 reads rows 2 and 0
    // (climb and distance), row 77 reads rows 0 and 1 (distance and riding time), and rows 72 to
    // 75 read the start, mid and end rows of the maximum or minimum band. Rows 83 and 84 list mid,
    // end and start in that order. Several rows share one column, e.g. StartTemp feeds rows 9, 21,
    // 41 and 55, each with its own accumulator.
    return {{
        // Totals
        Row(0, u"Distance", u"Dist", u"Total Distance", kStatDouble, D2, kUnitDistance, 0,
            A::Total),
        Row(1, u"RidingTime", u"RideTm", u"Total Ride Time", kStatLong, D2, kUnitTime, 0, A::Total),
        Row(2, u"ElevationGain", u"Elev", u"Total Elevation Gain", kStatDouble, W, kUnitElevation,
            0, A::Total),
        Row(3, u"Water", u"Water", u"Total Water Intake", kStatDouble, D2, kUnitFluid, 0, A::Total),
        Row(4, u"Calories", u"Cal", u"Total Calorie Intake", kStatLong, W, kUnitCalories, 0,
            A::Total),
        Row(5, u"Carbos", u"Carb", u"Total Carbo Intake", kStatDouble, W, kUnitFood, 0, A::Total),
        Row(6, u"Fat", u"Fat", u"Total Fat Intake", kStatDouble, W, kUnitFoodFat, 0, A::Total),
        Row(7, u"Protein", u"Pro", u"Total Protein Intake", kStatDouble, W, kUnitFood, 0, A::Total),
        Row(8, u"CaloriesBurned", u"Cals", u"Total Calories Burned", kStatLong, W, kUnitCalories, 0,
            A::Total),
        Row(9, u"StartTemp", u"Start Temp", u"Total Start Temperature", kStatDouble, W,
            kUnitTemperature, 1, A::Total),
        Row(10, u"MaxTemp", u"Mid Temp", u"Total Mid Temperature", kStatDouble, W, kUnitTemperature,
            1, A::Total),
        Row(11, u"EndTemp", u"End Temp", u"Total End Temperature", kStatDouble, W, kUnitTemperature,
            1, A::Total),
        Row(12, u"StartWind", u"Start Wind", u"Total Start Wind", kStatDouble, W, kUnitWindspeed, 1,
            A::Total),
        Row(13, u"MaxWind", u"Mid Wind", u"Total Mid Wind", kStatDouble, W, kUnitWindspeed, 1,
            A::Total),
        Row(14, u"EndWind", u"End Wind", u"Total End Wind", kStatDouble, W, kUnitWindspeed, 1,
            A::Total),
        Empty(15, A::Total),
        Empty(16, A::Total),
        Empty(17, A::Total),
        Empty(18, A::Total),
        Empty(19, A::Total),
        // Maxima
        Row(20, u"HeartRateMax", u"Max HR", u"Max HR", kStatByte, W, kUnitHeartRate, 0, A::Maximum),
        Row(21, u"StartTemp", u"MaxStTemp", u"Maximum Start Ride Temp", kStatDouble, W,
            kUnitTemperature, 1, A::Maximum),
        Row(22, u"MaxTemp", u"MaxMidTemp", u"Maximum Mid Ride Temp", kStatDouble, W,
            kUnitTemperature, 1, A::Maximum),
        Row(23, u"EndTemp", u"MaxEndTemp", u"Maximum End Ride Temp", kStatDouble, W,
            kUnitTemperature, 1, A::Maximum),
        Row(24, u"StartWind", u"MaxStWind", u"Maximum Start Ride Wind", kStatDouble, W,
            kUnitWindspeed, 1, A::Maximum),
        Row(25, u"MaxWind", u"MaxMidWind", u"Maximum Mid Ride Wind", kStatDouble, W, kUnitWindspeed,
            1, A::Maximum),
        Row(26, u"EndWind", u"MaxEndWind", u"Maximum End Ride Wind", kStatDouble, W, kUnitWindspeed,
            1, A::Maximum),
        Row(27, u"HeartRateAvg", u"MaxAvgHR", u"Maximum Avg HR", kStatByte, W, kUnitHeartRate, 0,
            A::Maximum),
        Row(28, u"Distance", u"Max Dist", u"Maximum Ride Distance", kStatDouble, D2, kUnitDistance,
            0, A::Maximum),
        Row(29, u"RidingTime", u"MaxRideTm", u"Maximum Ride Time", kStatLong, D2, kUnitTime, 0,
            A::Maximum),
        Row(30, u"ElevationGain", u"Max Elev", u"Maximum Elevation", kStatDouble, W, kUnitElevation,
            0, A::Maximum),
        Row(31, u"Water", u"Max Water", u"Maximum Water Intake", kStatDouble, D2, kUnitFluid, 0,
            A::Maximum),
        Row(32, u"Calories", u"Max Cal", u"Maximum Calorie Intake", kStatLong, W, kUnitCalories, 0,
            A::Maximum),
        Row(33, u"Carbos", u"Max Carb", u"Maximum Carbo Intake", kStatDouble, W, kUnitFood, 0,
            A::Maximum),
        Row(34, u"Fat", u"Max Fat", u"Maximum Fat Intake", kStatDouble, W, kUnitFoodFat, 0,
            A::Maximum),
        Row(35, u"Protein", u"Max Pro", u"Maximum Protein Intake", kStatDouble, W, kUnitFood, 0,
            A::Maximum),
        Row(36, u"CaloriesBurned", u"Max Cals", u"Maximum Calories Burned", kStatLong, W,
            kUnitCalories, 0, A::Maximum),
        Empty(37, A::Maximum),
        Empty(38, A::Maximum),
        Empty(39, A::Maximum),
        // Minima
        Row(40, u"HeartRateMin", u"Min HR", u"Min HR", kStatByte, W, kUnitHeartRate, 0, A::Minimum),
        Row(41, u"StartTemp", u"StTempMin", u"Minimum Start Temp", kStatDouble, W, kUnitTemperature,
            1, A::Minimum),
        Row(42, u"MaxTemp", u"MidTempMin", u"Minimum Mid Temp", kStatDouble, W, kUnitTemperature, 1,
            A::Minimum),
        Row(43, u"EndTemp", u"EndTempMin", u"Minimum End Temp", kStatDouble, W, kUnitTemperature, 1,
            A::Minimum),
        Row(44, u"StartWind", u"StWindMin", u"Minimum Start Wind", kStatDouble, W, kUnitWindspeed,
            1, A::Minimum),
        Row(45, u"MaxWind", u"MidWindMin", u"Minimum Mid Wind", kStatDouble, W, kUnitWindspeed, 1,
            A::Minimum),
        Row(46, u"EndWind", u"EndWindMin", u"Minimum End Wind", kStatDouble, W, kUnitWindspeed, 1,
            A::Minimum),
        Empty(47, A::Minimum),
        Empty(48, A::Minimum),
        Empty(49, A::Minimum),
        // Averages
        Row(50, u"HeartRateAvg", u"Avg HR", u"Avg HR", kStatByte, W, kUnitHeartRate, 0, A::Average),
        Row(51, u"MaxTemp", u"MidTempAvg", u"Average Mid Ride Temp", kStatDouble, W,
            kUnitTemperature, 1, A::Average),
        Row(52, u"MaxWind", u"MidWindAvg", u"Average Mid Ride Wind", kStatDouble, W, kUnitWindspeed,
            1, A::Average),
        Row(53, u"EndTemp", u"EndTempAvg", u"Average End Ride Temp", kStatDouble, W,
            kUnitTemperature, 1, A::Average),
        Row(54, u"EndWind", u"EndWindAvg", u"Average End Ride Wind", kStatDouble, W, kUnitWindspeed,
            1, A::Average),
        Row(55, u"StartTemp", u"StTempAvg", u"Average Start Ride Temp", kStatDouble, W,
            kUnitTemperature, 1, A::Average),
        Row(56, u"StartWind", u"StWindAvg", u"Average Start Ride Wind", kStatDouble, W,
            kUnitWindspeed, 1, A::Average),
        Row(57, u"Distance", u"Avg Dist", u"Average Distance", kStatDouble, D2, kUnitDistance, 0,
            A::Average),
        Row(58, u"RidingTime", u"Avg RideTm", u"Average Ride Time", kStatLong, D2, kUnitTime, 0,
            A::Average),
        Row(59, u"ElevationGain", u"Avg Elev", u"Average Elevation", kStatDouble, W, kUnitElevation,
            0, A::Average),
        Row(60, u"Water", u"Avg Water", u"Average Water Intake", kStatDouble, D2, kUnitFluid, 0,
            A::Average),
        Row(61, u"Calories", u"Avg Cal", u"Average Calorie Intake", kStatLong, W, kUnitCalories, 0,
            A::Average),
        Row(62, u"Carbos", u"Avg Carb", u"Average Carbo Intake", kStatDouble, W, kUnitFood, 0,
            A::Average),
        Row(63, u"Fat", u"Avg Fat", u"Average Fat Intake", kStatDouble, W, kUnitFoodFat, 0,
            A::Average),
        Row(64, u"Protein", u"Avg Pro", u"Average Protein", kStatDouble, W, kUnitFood, 0,
            A::Average),
        Row(65, u"CaloriesBurned", u"Avg Cals", u"Average Calories Burned", kStatLong, W,
            kUnitCalories, 0, A::Average),
        Row(66, u"HeartRateMax", u"AvgMaxHR", u"Average Maximum Heart Rate", kStatByte, W,
            kUnitHeartRate, 0, A::Average),
        Empty(67, A::Average),
        Empty(68, A::Average),
        Empty(69, A::Average),
        // Special entries
        Row(70, u"TotalTime", u"TotTm", u"Total Elapsed Time", kStatDouble, D2, kUnitTime, 0,
            A::ElapsedTotal),
        Row(71, u"ElevationRate", u"ElevRtAvg", u"Average Elevation Rate", kStatDouble, D2,
            kUnitElevationRate, 0, A::ElevationRate, {2, 0, -1}),
        Row(72, u"WindMax", u"MaxWindSpd", u"Maximum Wind Speed", kStatDouble, W, kUnitWindspeed, 1,
            A::ReadingMax, {24, 25, 26}),
        Row(73, u"TempMax", u"MaxTemp", u"Maximum Temperature", kStatDouble, W, kUnitTemperature, 1,
            A::ReadingMax, {21, 22, 23}),
        Row(74, u"WindMin", u"MinWindSpd", u"Minimum Wind Speed", kStatDouble, W, kUnitWindspeed, 1,
            A::ReadingMin, {44, 45, 46}),
        Row(75, u"TempMin", u"MinTemp", u"Minimum Temperature", kStatDouble, W, kUnitTemperature, 1,
            A::ReadingMin, {41, 42, 43}),
        Row(76, u"MaxElevationRate", u"MxElevRate", u"Maximum Elevation Rate", kStatDouble, D2,
            kUnitElevationRate, 0, A::MaxElevationRate, {2, 0, -1}),
        Row(77, u"AvgSpeedRiding", u"Avg Ride", u"Average Riding Speed", kStatDouble, D2,
            kUnitBikeSpeed, 0, A::RidingSpeed, {0, 1, -1}),
        Row(78, u"AvgSpeedOverall", u"Avg Ovr", u"Average Overall Speed", kStatDouble, D2,
            kUnitBikeSpeed, 0, A::OverallSpeed, {0, -1, -1}),
        Row(79, u"MaxTotalTime", u"Max TotTm", u"Maximum Total Time", kStatDouble, D2, kUnitTime, 0,
            A::MaxElapsed),
        Row(80, u"AvgTotalTime", u"Avg TotTm", u"Average Total Time", kStatDouble, D2, kUnitTime, 0,
            A::ElapsedAverage),
        Row(81, u"MaxAvgSpeedRiding", u"MaxAvgRide", u"Maximum Average Riding Speed", kStatDouble,
            D2, kUnitBikeSpeed, 0, A::MaxRidingSpeed, {0, 1, -1}),
        Row(82, u"MaxAvgSpeedOverall", u"MaxAvgOvr", u"Maximum Average Overall Speed", kStatDouble,
            D2, kUnitBikeSpeed, 0, A::MaxOverallSpeed, {0, -1, -1}),
        Row(83, u"AvgWindSpeed", u"Avg Wind", u"Average Wind Speed", kStatDouble, W, kUnitWindspeed,
            1, A::ReadingMean, {13, 14, 12}),
        Row(84, u"AvgTemperature", u"Avg Temp", u"Average Temperature", kStatDouble, W,
            kUnitTemperature, 1, A::ReadingMean, {10, 11, 9}),
    }};
}

} // namespace

// Whole-number types are cut toward zero, so 3.7 becomes 3 and -2.5 becomes -2, not -3.
double StatEntry::InSlot(double v) const {
    switch (valueType) {
    case kStatByte:
    case kStatShort:
    case kStatLong:
        return std::trunc(v);
    case kStatFloat:
        // Narrowing to float and widening back on return rounds to the nearest single-precision
        // number, so 0.1 becomes 0.100000001490116.
        return static_cast<float>(v);
    default:
        // Double rows, and any valueType outside the enum, keep the value unchanged.
        return v;
    }
}

const std::array<StatEntry, kStatCount>& CStatCatalogue::Entries() {
    // The table is built on the first call and kept for the program's life; C++ initializes a
    // function-local static exactly once, even with concurrent first calls.
    static const std::array<StatEntry, kStatCount> entries = BuildCatalogue();
    return entries;
}

const StatEntry& CStatCatalogue::Entry(int index) {
    // Out-of-range indices, STAT_NONE included, get this one shared empty row instead of reading
    // past the array; its index is always STAT_NONE, whatever index was asked for.
    static const StatEntry none = Empty(STAT_NONE, A::Total);
    return (index >= 0 && index < kStatCount) ? Entries()[index] : none;
}

bool CStatCatalogue::IsStatistic(int index) {
    // False both for the empty rows inside the table and for every index outside it, since both
    // yield an entry with no column name.
    return !Entry(index).IsEmpty();
}
