#pragma once
// The series a chart draws: one item per bike, month, year or distance band of a report, each with
// the four measures summed over the report's rides, read from the database for a report kind.
// Distances are stored miles, times seconds and elevations stored feet, so the drawing converts
// them to the units it labels; an elevation sum is cut to whole units only when it is shown, as
// the report tables show it.

#include "reports/tables/TableReport.h"

#include <QList>
#include <QString>
#include <array>

// The measures a chart can show, as the Select Report dialog numbers them.
enum class ChartMeasure { Distance = 1, RidingTime = 2, Elevation = 3, Rides = 4 };

struct ChartItem {
    QString label;
    double miles = 0.0;
    qint64 seconds = 0;
    double feet = 0.0; // unrounded
    qint64 rides = 0;  // ride units: a merged day counts once

    // The item's value of a measure, in stored units.
    double Value(ChartMeasure measure) const;
};

struct ChartSeries {
    // Every kind but the months of all years: the items in the order they are drawn.
    QList<ChartItem> items;
    // The months of all years: one line per year, labelled with the year, of twelve months.
    struct YearLine {
        QString label;
        std::array<ChartItem, 12> months;
    };
    QList<YearLine> years;
};

// Reads the series of a report kind (1 bikes, 2 months of a year, 3 months of all years, 4 and 5
// distance bands in miles and kilometres, 6 all years) from the selected rides; the bike items
// are sorted by the measure. On failure the series holds what was read and *error the database's
// message.
bool LoadChartSeries(const ReportSource& source, const RideSelection& selection, int kind,
                     ChartMeasure measure, ChartSeries& series, QString* error);
