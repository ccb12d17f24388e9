#pragma once
// The ride calendar's drawing: the month of a calendar document as a grid of six weeks with each
// day's values and weather graphics, the week and month totals beside the grid and the colour
// scales at the right. It draws through a report canvas, so the same drawing lands on the screen,
// on printed pages and on a recording surface.
//
// Everything is measured from the character height h of the report font (see CCalendarGeometry):
// day names at y = 0, the grid one line below, the week column from 7 cell widths on, the month's
// totals beside the first week, the scales one h beyond the month column. Day values and totals
// are blue, everything else black; on paper the title stands centred on the header and footer
// lines, on screen centred over the grid.

#include "reports/calendar/CalendarGeometry.h"
#include "reports/page/ReportCanvas.h"

#include <QColor>
#include <QString>

class CAppState;
class CCalendarDoc;
class CUnitPrefs;
struct CalendarReadings;

class CCalendarDrawing {
public:
    static inline const QColor kValueText{0, 0, 255};
    static inline const QColor kLabelText{0, 0, 0};
    static inline const QColor kThermometerRed{255, 0, 0};

    // The state gives the graphics settings and the current cyclist's name.
    CCalendarDrawing(const CCalendarDoc& document, const CAppState& state, const CUnitPrefs& units);

    // "<cyclist> rides for <month>, <year>": the calendar's cyclist, or the current one when the
    // calendar has no name of its own.
    QString Title() const;

    // The geometry of a drawing on the surface, whose report font is selected.
    static CCalendarGeometry GeometryOn(const IReportSurface& surface);

    // Draws the whole month through the canvas, whose layout was computed for the surface; the
    // report font is selected.
    void Draw(const CReportCanvas& canvas, IReportSurface& surface) const;

private:
    struct Pass {
        const CReportCanvas& canvas;
        IReportSurface& surface;
        CCalendarGeometry g;
    };

    void DrawTitle(const Pass& pass) const;
    void DrawHeadings(const Pass& pass) const;
    void DrawCell(const Pass& pass, int cell) const;
    void DrawWeather(const Pass& pass, QPoint cell, const CalendarReadings& readings,
                     bool wind) const;
    static void DrawThermometer(const Pass& pass, QPoint at);
    static void DrawWindIcon(const Pass& pass, QPoint at);
    void DrawTotals(const Pass& pass) const;
    void DrawScales(const Pass& pass) const;
    // Draws a non-empty text; TextEndingAt right-aligns it to x = right and skips a blank one.
    static void Text(const Pass& pass, int x, int y, const QString& text, const QColor& color);
    static void TextEndingAt(const Pass& pass, int right, int y, const QString& text,
                             const QColor& color);
    static void Line(const Pass& pass, int x1, int y1, int x2, int y2);

    const CCalendarDoc& m_document;
    const CAppState& m_state;
    const CUnitPrefs& m_units;
};
