#pragma once
// The rider statistics table that the lifetime and the period reports draw: a heading row and 24
// rows of totals, extremes, averages and counts, all taken from one all-statistics pass.
//
// Columns, from sample texts measured in the report font (logical x from 0):
//   Description  left-aligned at 0
//   Total        right-aligned to T = w("Maximum Ride Start Wind") + w("1000000.00")
//   unit         from T + w("Z")
//   Max          right-aligned to M = T + w("pastunits") + w("90000.00")
//   Avg          right-aligned to A = M + w("ZZZ90000.00")
//   Count        from A + w("ZZZ90000")
//   blank        from E = A + 2 w("ZZZ90000"), the end of the row; no row has a text there
// Values are blue, counts grey, descriptions and units black; the heading row is white on a blue
// bar from 0 to E.

#include "reports/page/ReportCanvas.h"
#include "reports/stats/StatEngine.h"

#include <QColor>
#include <QString>
#include <array>

// The texts of one row; an empty text is an empty cell.
struct RiderStatsRow {
    QString description, total, unit, count, max, avg;
    bool operator==(const RiderStatsRow&) const = default;
};

// Where the columns lie, in logical units of the surface they were measured on.
struct RiderStatsColumns {
    int totalRight = 0;
    int unitLeft = 0;
    int maxRight = 0;
    int avgRight = 0;
    int countLeft = 0;
    int rowEnd = 0; // E: where the blank column starts, and the right end of the heading bar

    // Measured with the report font selected on the surface.
    static RiderStatsColumns Measure(const IReportSurface& surface);
};

class CRiderStatsTable {
public:
    static constexpr int kRows = 24;
    using Rows = std::array<RiderStatsRow, kRows>;

    static inline const QColor kValueText{0, 0, 255}; // Total, Max, Avg
    static inline const QColor kCountText{153, 153, 153};
    static inline const QColor kLabelText{0, 0, 0}; // Description and unit

    static RiderStatsRow Heading();
    // The 24 rows of an all-statistics pass. A statistic without a value leaves its cell empty;
    // its count still shows, as "0".
    static Rows Contents(const StatResults& results);

    // Draws the heading at y = 0 and the rows one line apart below it, through the canvas;
    // answers the y just below the last row.
    static int Draw(const CReportCanvas& canvas, IReportSurface& surface,
                    const StatResults& results);

private:
    static void DrawRow(const CReportCanvas& canvas, IReportSurface& surface,
                        const RiderStatsColumns& columns, int y, const RiderStatsRow& row,
                        bool heading);
};
