#pragma once
// What the System Configuration sheet edits, held as data: the unit lists of the Units page, the
// use-item boxes, the band limits of both distance pages, the calendar line choices, and the
// rules that derive the bike speed and elevation rate units and read and write the default riding
// time. The sheet's pages show these tables; nothing here touches a widget.

#include <QString>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

class CUnitPrefs;

namespace config {

// One drop-down list of the Units page: the unit kind it sets (Food sets both food kinds) and
// the unit codes it offers, each shown by its label.
struct UnitList {
    int controlId;
    const char* label;
    int kind;
    std::initializer_list<int> codes;
};
std::span<const UnitList> UnitLists();

// The bike speed and elevation rate units that follow from a distance and an elevation unit.
struct DerivedUnits {
    int bikeSpeed;
    int elevationRate;
};
DerivedUnits Derive(int distanceCode, int elevationCode);

// Sets each chosen (kind, code), then the two derived kinds from the distance and elevation units.
void ApplyUnits(CUnitPrefs& units, const std::vector<std::pair<int, int>>& chosen);

// One check box of the Uses page.
struct UseBox {
    int item; // UseItem of core/AppState.h
    int controlId;
    const char* text;
};
std::span<const UseBox> UseBoxes();

// One edit field of a distance page: the band whose lower limit it holds (in miles on both pages).
struct BandField {
    int controlId;
    const char* label;
    int band;
};
std::span<const BandField> MileBandFields();
std::span<const BandField> KmBandFields();
// The distance report's band that begins at a field's limit, by its label ("50 mi"); empty for a
// field past the report's last band, which takes every longer ride and so never ends.
QString BandBegunBy(const BandField& field, bool miles);
// The page's note: what its limits are and which of the report's bands they start.
QString BandPageNote(bool miles);
// The field's text of a limit, and the limit of a typed text (a text that is no number gives 0).
QString BandText(double miles);
double BandValue(const QString& text);

// The default riding time is a duration: its hours are not bounded by a day.
struct RidingTime {
    int hours = 0, minutes = 0, seconds = 0;
    bool operator==(const RidingTime&) const = default;
};
// All zero for a text that is not a duration.
RidingTime SplitRidingTime(const QString& text);
QString RidingTimeText(const RidingTime& time);
constexpr int kMaxRidingHours = 999;

// The statistics a calendar line can show: every catalogue entry with a long label, in order.
struct StatisticChoice {
    QString label;
    int statistic;
};
std::vector<StatisticChoice> CalendarLineChoices();

} // namespace config
