/*
 * Holds what the System Configuration sheet edits as constant tables, handed out as spans, and the
 * rules that work on those tables. For units, ApplyUnits stores the chosen codes first and then
 * reads the stored distance and elevation codes back to set the two derived kinds. For bands,
 * BandBegunBy maps a field to the label of the report band its limit starts, and BandPageNote
 * builds a page's text from those labels. The riding time is split from a packed number, and the
 * calendar choices are taken from the statistic catalogue.
 */
#include "setup/ConfigSettings.h"

#include "core/AppState.h"
#include "core/DateTimeUtil.h"
#include "core/LeadingNumber.h"
#include "core/StatCatalogue.h"
#include "core/UnitPrefs.h"
#include "core/ValueTexts.h"
#include "resources/StringTable.h"

#include <QStringList>

namespace config {
namespace {

// The only unit codes the code below needs by name: Derive chooses among these, and the other
// codes appear only as list entries.
constexpr int kMiles = 1000, kKilometres = 1001, kFeet = 1003, kMetres = 1004;
constexpr int kMph = 1014, kKph = 1015;
constexpr int kFtPerMi = 1022, kFtPerKm = 1023, kMPerMi = 1024, kMPerKm = 1025;

const UnitList kUnitLists[] = {
    {1038, "Distance", kUnitDistance, {kMiles, kKilometres}},
    {1039, "Elevation", kUnitElevation, {kFeet, kMetres}},
    {1103, "Fluid", kUnitFluid, {1008, 1007, 1006, 1005}},
    {1083, "Food", kUnitFood, {1009, 1010}},
    {1043, "Temperature", kUnitTemperature, {1017, 1018}},
    {1045, "Wind Speed", kUnitWindspeed, {kMph, kKph, 1016}},
    {1046, "Weight", kUnitWeight, {1019, 1020}},
};

const UseBox kUseBoxes[] = {
    {kUseBikes, 1043, "Use Bikes"},
    {kUseForks, 1044, "Use Forks"},
    {kUseWheels, 1045, "Use Wheels"},
    {kUseCassettes, 1046, "Use Cassettes"},
    {kUseTires, 1047, "Use Tires"},
    {kUseWeather, 1048, "Use Weather"},
    {kUseFood, 1049, "Use Food"},
    {kUseHeartRate, 1050, "Use Heart Rate"},
    {kUseFeelings, 1051, "Use Feelings"},
    {kUseNotes, 1052, "Use Notes"},
    {kUseDateTime, 1053, "Use Date/Time"},
    {kUseRidingTime, 1054, "Use Riding Time"},
    {kRateDifficulty, 1081, "Rate Difficulty"},
    {kUseRideTypes, 1082, "Use Ride Types"},
    {kUseCourses, 1083, "Use Courses"},
};

// Each field holds the lower limit of the band its label names: "50 mi >=" edits the limit of
// band "40 mi", the distance from which a ride counts as 50 miles or more. In rising order.
const BandField kMileBandFields[] = {
    {1224, "50 mi >=", 4},   {1225, "100 mi >=", 9},  {1228, "150 mi >=", 10},
    {1226, "200 mi >=", 11}, {1191, "300 mi >=", 12}, {1192, "400 mi >=", 13},
    {1227, "500 mi >=", 14}, {1230, "700 mi >=", 15}, {1229, "1000 mi >=", 16},
};
// Both tables use the same control numbers, but with other bands and labels: 1228 is "150 mi" here
// in the mile table and "600 km" in this one. A page must therefore go by its own table, never by
// control number alone.
const BandField kKmBandFields[] = {
    {1224, "50 km >=", 3},   {1225, "100 km >=", 8},   {1226, "200 km >=", 9},
    {1191, "300 km >=", 10}, {1192, "400 km >=", 11},  {1227, "500 km >=", 12},
    {1228, "600 km >=", 13}, {1229, "1000 km >=", 14}, {1193, "1200 km >=", 15},
};

} // namespace

// The span views a namespace-scope array, so it stays valid for the whole run.
std::span<const UnitList> UnitLists() {
    return kUnitLists;
}

// Any code other than kKilometres counts as miles, and any other than kMetres counts as feet. For
// example, kKilometres with kFeet gives kKph and kFtPerKm.
DerivedUnits Derive(int distanceCode, int elevationCode) {
    const bool km = distanceCode == kKilometres;
    const bool metres = elevationCode == kMetres;
    return {km ? kKph : kMph, km ? (metres ? kMPerKm : kFtPerKm) : (metres ? kMPerMi : kFtPerMi)};
}

// The chosen kinds are set before the derived ones are read back, so a change that names only
// elevation still pairs with the stored distance. Stored miles with newly chosen metres gives
// kMPerMi. If a kind appears twice, the later entry wins.
void ApplyUnits(CUnitPrefs& units, const std::vector<std::pair<int, int>>& chosen) {
    for (const auto& [kind, code] : chosen)
        units.SetUnitCode(kind, code);
    const DerivedUnits derived =
        Derive(units.UnitCode(kUnitDistance), units.UnitCode(kUnitElevation));
    units.SetUnitCode(kUnitBikeSpeed, derived.bikeSpeed);
    units.SetUnitCode(kUnitElevationRate, derived.elevationRate);
}

std::span<const UseBox> UseBoxes() {
    return kUseBoxes;
}

std::span<const BandField> MileBandFields() {
    return kMileBandFields;
}

std::span<const BandField> KmBandFields() {
    return kKmBandFields;
}

QString BandBegunBy(const BandField& field, bool miles) {
    // The report's band labels, strings 1130-1146 for miles and 1100-1115 for kilometres.
    const int bands = miles ? CAppState::kMileBands : CAppState::kKmBands;
    // A field holds the lower limit of the band below its label, so the band that begins there is
    // the next one. For the mile field "50 mi >=" (band 4), next is 5, which gives string 1135.
    // When next reaches the report's band count, the result is empty.
    const int next = field.band + 1;
    return next < bands ? LoadString((miles ? 1130 : 1100) + next) : QString();
}

QString BandPageNote(bool miles) {
    QStringList begun;
    QString unused;
    // A field that begins no band has its label cut to the bare distance ("1000 mi >=" gives "1000
    // mi"). If several fields begin no band, only the last one is kept.
    for (const BandField& field : miles ? MileBandFields() : KmBandFields()) {
        const QString band = BandBegunBy(field, miles);
        if (!band.isEmpty())
            begun << band;
        else
            unused = QString::fromLatin1(field.label).remove(QStringLiteral(" >=")).trimmed();
    }
    // The last label is taken out so that the note reads "A, B and C". With no labels at all, both
    // blanks stay empty.
    const QString last = begun.isEmpty() ? QString() : begun.takeLast();
    QString note =
        QStringLiteral("Each limit is the distance from which the Distances (%1) reports count "
                       "a ride in the band its label names, up to the next band. This page sets "
                       "where the %2 and %3 bands begin; the other bands keep their limits. "
                       "Every limit is in miles.")
            .arg(miles ? QStringLiteral("mi") : QStringLiteral("km"),
                 begun.join(QStringLiteral(", ")), last);
    if (!unused.isEmpty())
        note += QStringLiteral(" The %1 band is the last: it holds every longer ride, so the "
                               "reports do not use the %2 limit.")
                    .arg(last, unused);
    return note;
}

QString BandText(double miles) {
    // Two decimals: 50 shows as "50.00".
    return QString::asprintf("%0.2f", miles);
}

double BandValue(const QString& text) {
    return core::LeadingNumber(text);
}

RidingTime SplitRidingTime(const QString& text) {
    // The parsed duration is packed as hours, then two digits of minutes, then two of seconds. For
    // example, 13045 splits into 1, 30 and 45, and 1234500 into 123, 45 and 0, so hours may pass
    // 99.
    const int number = CDateTimeUtil::ParseDurationNumber(text);
    if (number == CDateTimeUtil::kBadDurationNumber)
        return {};
    return {number / 10000, number / 100 % 100, number % 100};
}

QString RidingTimeText(const RidingTime& time) {
    return core::ClockText(time.hours, time.minutes, time.seconds);
}

// The choices keep catalogue order, and each carries the entry's index, not its place in this
// list. A page must therefore match a setting by statistic, not by position.
std::vector<StatisticChoice> CalendarLineChoices() {
    std::vector<StatisticChoice> choices;
    for (const StatEntry& entry : CStatCatalogue::Entries())
        if (!entry.longLabel.isEmpty())
            choices.push_back({entry.longLabel.toString(), entry.index});
    return choices;
}

} // namespace config
