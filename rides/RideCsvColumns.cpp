/*
 * Keeps one table of ride CSV columns shared by export and import. Each entry pairs a field with
 * its exported name, unit kind, export flag and a nullptr-ended list of other spellings. Columns
 * hands out the table, whose order sets the export's column order. Find matches an import header's
 * split name against each exported name and spelling. Header adds the user's unit label to an
 * exported name.
 */
#include "rides/RideCsvColumns.h"

#include "core/CsvValues.h"
#include "core/UnitPrefs.h"

namespace {

using F = CRideCsvColumns::Field;

// Spellings are lower case, to match the split header names that Find compares them with. The
// final nullptr ends each list for Find's loop.
constexpr const char* kDate[] = {"start date", "ride date", "activity date", "day", nullptr};
constexpr const char* kStart[] = {"start time", "time", nullptr};
constexpr const char* kFinishDate[] = {"end date", nullptr};
constexpr const char* kFinish[] = {"finish time", "end", "end time", nullptr};
constexpr const char* kRiding[] = {"moving time", "duration", "ride time", nullptr};
constexpr const char* kElapsed[] = {"elapsed", "total time", nullptr};
constexpr const char* kDistance[] = {"dist", nullptr};
constexpr const char* kElevation[] = {"elevation", "ascent",    "total ascent",
                                      "climb",     "elev gain", nullptr};
constexpr const char* kAvgHr[] = {"average hr", "avg heart rate", "average heart rate",
                                  "heart rate avg", nullptr};
constexpr const char* kMaxHr[] = {"maximum hr", "max heart rate", "maximum heart rate",
                                  "heart rate max", nullptr};
constexpr const char* kMinHr[] = {"minimum hr", "min heart rate", "minimum heart rate",
                                  "heart rate min", nullptr};
constexpr const char* kCalories[] = {"calories burned", "kcal", "energy", nullptr};
constexpr const char* kStartTemp[] = {"start temperature", nullptr};
constexpr const char* kMaxTemp[] = {"max temperature", "maximum temperature", nullptr};
constexpr const char* kEndTemp[] = {"end temperature", nullptr};
constexpr const char* kNotes[] = {"note", "description", "comments", "comment", nullptr};

// ElapsedTime is the one entry with exported false, so it is read by the import but never written.
// A unit kind of -1 marks a value with no unit.
constexpr CRideCsvColumns::Column kColumns[] = {
    {F::Date, "Date", -1, true, kDate},
    {F::Start, "Start", -1, true, kStart},
    {F::FinishDate, "Finish Date", -1, true, kFinishDate},
    {F::Finish, "Finish", -1, true, kFinish},
    {F::RidingTime, "Riding Time", -1, true, kRiding},
    {F::ElapsedTime, "Elapsed Time", -1, false, kElapsed},
    {F::Distance, "Distance", kUnitDistance, true, kDistance},
    {F::Elevation, "Elevation Gain", kUnitElevation, true, kElevation},
    {F::AvgHr, "Avg HR", -1, true, kAvgHr},
    {F::MaxHr, "Max HR", -1, true, kMaxHr},
    {F::MinHr, "Min HR", -1, true, kMinHr},
    {F::Calories, "Calories", -1, true, kCalories},
    {F::StartTemp, "Start Temp", kUnitTemperature, true, kStartTemp},
    {F::MaxTemp, "Max Temp", kUnitTemperature, true, kMaxTemp},
    {F::EndTemp, "End Temp", kUnitTemperature, true, kEndTemp},
    {F::Notes, "Notes", -1, true, kNotes},
};

} // namespace

std::span<const CRideCsvColumns::Column> CRideCsvColumns::Columns() {
    return kColumns;
}

// The first matching column in table order wins, so a spelling shared by two columns resolves to
// the earlier one.
const CRideCsvColumns::Column* CRideCsvColumns::Find(const QString& header) {
    const QString name = CCsvValues::SplitHeader(header).name;
    for (const Column& column : kColumns) {
        // The lower-cased exported name also matches, so "Riding Time" finds its column as "riding
        // time", while "moving time" finds it by spelling.
        if (name == QString::fromLatin1(column.name).toLower())
            return &column;
        for (const char* const* s = column.spellings; *s; ++s) {
            if (name == QLatin1String(*s))
                return &column;
        }
    }
    // An unknown header gives nullptr, and the caller decides what to do with it.
    return nullptr;
}

// Notes (-1) comes back as "Notes". Distance with a kilometre label comes back as "Distance (km)".
QString CRideCsvColumns::Header(const Column& column, const CUnitPrefs& units) {
    const QString name = QString::fromLatin1(column.name);
    if (column.unitKind < 0)
        return name;
    return QStringLiteral("%1 (%2)").arg(name, units.UnitLabel(column.unitKind));
}
