#pragma once
// What the period, distance, bike and course reports and the ride lists share: a model read from
// the database into the texts of a table (a heading row and its lines), and the drawing of that
// table on any report surface. The model is read when the report opens, on Refresh View, on a
// program-wide refresh and before printing; painting and printing only draw its texts, so the
// screen and every printed page show the same lines. A list of rides keeps its lines as values and
// makes the texts of the lines a page or a screen shows.

#include "reports/page/PageLayout.h"
#include "reports/page/ReportCanvas.h"
#include "reports/stats/RideUnits.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <limits>
#include <memory>

class CAppState;
class CUnitPrefs;

// Lines kept as the values they were read from, whose texts are made only when asked for: a
// table of a hundred thousand rides then costs the texts of the lines drawn, not of every line.
class ITableLines {
public:
    virtual ~ITableLines() = default;
    virtual qsizetype Count() const = 0;
    virtual QStringList Line(qsizetype i) const = 0;
};

// The texts of a table: the heading row, then its rows; an empty row is an empty line. The rows
// are the lines of a line source, when the table has one, followed by rows kept as texts.
class TableText {
public:
    QStringList heading;

    void SetLines(std::shared_ptr<const ITableLines> lines) { m_lines = std::move(lines); }
    void AddRow(QStringList row) { m_rows.append(std::move(row)); }

    qsizetype RowCount() const { return LineCount() + m_rows.size(); }
    // The texts of row i; an empty row past the end.
    QStringList Row(qsizetype i) const;
    // The texts of every row.
    QList<QStringList> Rows() const;

private:
    qsizetype LineCount() const { return m_lines ? m_lines->Count() : 0; }

    std::shared_ptr<const ITableLines> m_lines;
    QList<QStringList> m_rows;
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

// What a report reads with: the reader of its rides and the settings.
struct ReportSource {
    CReportRides& rides;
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

    // What the report says above its lines when the selection holds no ride ("No rides in 2026
    // for Ann"); plain "No rides" until it is given.
    void SetNoRidesText(const QString& text) { m_noRidesText = text; }

    // Reads the database into the texts. On failure the texts hold the heading and the lines
    // read so far, and *error the database's message. The note comes from the rides the
    // reading was handed.
    bool Read(const ReportSource& source, QString* error);
    const TableText& Text() const { return m_text; }
    // The line said above the rows, left-aligned: the no-rides text when the last reading found
    // no ride, else empty.
    const QString& Note() const { return m_note; }

    // The columns, measured with the report font selected on the surface.
    virtual TableGeometry Measure(const IReportSurface& surface) const = 0;
    virtual LogicalSizeRule Size() const { return ReportSizes::kTable; }

    // The times the reports read, after the user's "Use Date/Time" and "Use Riding Time".
    static TimeSwitches Times(const CAppState& state);

    // Draws the heading row at the top and the note and the lines below it; answers the y below
    // the last line. On paper the heading begins every page again, no line runs past a page's
    // content, and a table narrower than the page spreads its columns across it. Only lines that
    // start within [top, bottom) are drawn (the page being printed, or the part of the screen
    // shown), so one page costs the same however long the table is.
    int Draw(const CReportCanvas& canvas, IReportSurface& surface,
             int top = std::numeric_limits<int>::min(),
             int bottom = std::numeric_limits<int>::max()) const;

protected:
    // Fills the texts from the rides; the heading is already set.
    virtual bool Build(const ReportSource& source, TableText& text, QString* error) = 0;
    virtual QStringList Heading() const = 0;

private:
    RideSelection m_selection;
    TableText m_text;
    QString m_noRidesText;
    QString m_note;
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

// The table widened to `width` (when it is narrower), the room added evenly before each
// right-aligned column; a left-aligned column moves with the column before it.
TableGeometry SpreadTo(const TableGeometry& table, int width);

// Right edges that each add a gap and a sample width to the one before, starting at `first`.
QList<int> EdgesAfter(int first, const IReportSurface& surface, const QString& gap,
                      const QStringList& samples);
