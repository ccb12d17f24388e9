#pragma once
// What the period, distance, bike and course reports share: a model read from the database into
// the texts of a table (a heading row and its lines), and the drawing of that table on any report
// surface. The model is read when the report opens, on Refresh View, on a program-wide refresh and
// before printing; painting and printing only draw its texts, so the screen and every printed page
// show the same lines.

#include "reports/PageLayout.h"
#include "reports/ReportCanvas.h"
#include "reports/RideUnits.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <limits>

class CAppState;
class CCranksheetSet;
class CUnitPrefs;

// The texts of a table: the heading row, then one row per line; an empty row is an empty line.
struct TableText {
    QStringList heading;
    QList<QStringList> rows;
};

// Where the cells of a table lie, in logical units of the surface they were measured on.
struct TableColumn {
    int x = 0;         // the right edge, or the left edge of a left-aligned column
    bool left = false; // left-aligned
};
struct TableGeometry {
    int left = 0;  // where the heading bar starts
    int right = 0; // where the heading bar and the table end
    QList<TableColumn> columns;
};

// What a report reads with: the shared Rides record object and the settings.
struct ReportSource {
    CCranksheetSet& rides;
    const CAppState& state;
    const CUnitPrefs& units;
};

class CTableReport {
public:
    virtual ~CTableReport() = default;

    // The rides the report reads; the next Read uses them.
    void SetSelection(const RideSelection& selection) { m_selection = selection; }
    const RideSelection& Selection() const { return m_selection; }
    // The distance report's kind (4 miles, 5 kilometres); others ignore it.
    virtual void SetKind(int) {}

    // Reads the database into the texts. On failure the texts hold the heading and the lines
    // read so far, and *error the database's message.
    bool Read(const ReportSource& source, QString* error);
    const TableText& Text() const { return m_text; }

    // The columns, measured with the report font selected on the surface.
    virtual TableGeometry Measure(const IReportSurface& surface) const = 0;
    virtual LogicalSizeRule Size() const { return ReportSizes::kTable; }

    // The times the reports read, after the user's "Use Date/Time" and "Use Riding Time".
    static TimeSwitches Times(const CAppState& state);

    // Draws the heading row at y and the lines below it; answers the y below the last line.
    // Only lines that start within [top, bottom) are drawn (the page being printed, or the part
    // of the screen shown), so one page costs the same however long the table is.
    int Draw(const CReportCanvas& canvas, IReportSurface& surface, int y,
             int top = std::numeric_limits<int>::min(),
             int bottom = std::numeric_limits<int>::max()) const;

protected:
    // Fills the texts from the rides; the heading is already set.
    virtual bool Build(const ReportSource& source, TableText& text, QString* error) = 0;
    virtual QStringList Heading() const = 0;

private:
    RideSelection m_selection;
    TableText m_text;
};

// Cell texts in the user's display units.
namespace ReportCells {
// "%.2f " and the distance unit.
QString Distance(const CUnitPrefs& units, double miles);
// The average distance per ride, "%.2f " and the unit; `none` and the unit without rides.
QString AverageDistance(const CUnitPrefs& units, double miles, int rides, const QString& none);
// Whole display units, cut, "%d " and the elevation unit.
QString Elevation(const CUnitPrefs& units, double feet);
// Hours (not reduced to days), minutes and seconds, " " and the plural time unit.
QString Time(const CUnitPrefs& units, qint64 seconds);
// Distance over time in the speed unit, cut to two decimals; "0 " and the unit without a time.
QString Speed(const CUnitPrefs& units, double miles, qint64 seconds);
QString Count(qint64 n);
} // namespace ReportCells

// Right edges that each add a gap and a sample width to the one before, starting at `first`.
QList<int> EdgesAfter(int first, const IReportSurface& surface, const QString& gap,
                      const QStringList& samples);
