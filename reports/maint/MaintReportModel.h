#pragma once
// What a maintenance report shows, read from the database when the report opens and when it is
// refreshed: its lines in order, each a few texts placed in the report's columns, an empty line
// being a blank one. Painting and printing draw only from these lines, so the screen and every
// printed page show the same text, and a database error is reported once, when it is read.

#include <QString>
#include <vector>

class CUnitPrefs;

namespace maint {

// The columns of the two reports. The component report uses the first five, the history report
// all but the tire brand column.
enum class MaintColumn {
    Label,     // x0: item name, brand, component label or info
    Date,      // x1: service date
    Distance,  // x2: distance since the previous date
    Time,      // x3: time since the previous date
    TireBrand, // xb: a tire's brand
    Indent,    // xi: the history entry's details
    ItemName,  // xn: the item's name after its type
    Count,     // xc: the broken-spoke or flat-tire count
    kCount
};

struct MaintCell {
    MaintColumn column;
    QString text;
    bool operator==(const MaintCell&) const = default;
};
using MaintLine = std::vector<MaintCell>;

struct MaintReportModel {
    std::vector<MaintLine> lines;
    QString error; // the database's message when reading stopped early; the lines read stay
};

// Seconds as decimal hours, "12.50 hrs" (dates and distances are core/ValueTexts.h's).
QString TimeText(double seconds, const CUnitPrefs& units);

// The texts of every line, one line a string of its cells joined by " | ", for comparisons.
QStringList LineTexts(const std::vector<MaintLine>& lines);

} // namespace maint
