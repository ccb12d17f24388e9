#pragma once
// The contents and layout of the Service Due list (db/ServiceDue.h) as a report: the title on
// the header line, the column headings white on a blue bar (on paper at the top of every page),
// then one line per slot, most urgent first. The share used is drawn as a bar coloured by the
// status (red Overdue, orange Due soon, green OK) with its per cent beside it. Only the lines
// between the given top and bottom are drawn, so a screen costs the same however long the list.

#include "db/ServiceDue.h"
#include "reports/page/ReportCanvas.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <vector>

class CUnitPrefs;

class CServiceDueReport {
public:
    static inline const QString kTitle = QStringLiteral("Service Due");
    enum Column {
        kItemType,
        kItem,
        kComponent,
        kServiced,
        kDistance,
        kTime,
        kDays,
        kUsed,
        kProjected,
        kStatus,
        kColumnCount
    };

    // Reads the list for the day `today` (a date number) in the user's units. On an error the
    // list is empty and *error says why.
    bool Read(const QSqlDatabase& db, int today, const CUnitPrefs& units, QString* error);
    const std::vector<db::ServiceDueRow>& Rows() const { return m_rows; }
    const QStringList& Heading() const { return m_heading; }
    // The texts of a row's cells (the Used cell holds the per cent drawn beside the bar).
    const QStringList& Cells(size_t row) const { return m_cells[row]; }

    struct Geometry {
        QList<int> x; // each column's left edge
        int barWidth = 0;
        int right = 0;
    };
    // Measured in the report font selected on the surface.
    Geometry Measure(const IReportSurface& surface) const;
    // Draws the lines that start in [top, bottom); answers the y below the last line.
    int Draw(const CReportCanvas& canvas, IReportSurface& surface, int top, int bottom) const;
    // The row whose line holds the logical y on screen, or -1.
    int RowAt(int y, int lineHeight) const;

private:
    std::vector<db::ServiceDueRow> m_rows;
    QList<QStringList> m_cells;
    QStringList m_heading;
    QStringList m_samples; // each column's longest text
    QString m_note;        // shown in place of an empty list
};
