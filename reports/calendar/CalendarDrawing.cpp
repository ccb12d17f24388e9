/*
 * Draws one month of a calendar document through a report canvas onto a report surface. Draw
 * computes a CCalendarGeometry once from the surface's character height and bundles it with the
 * canvas and surface in a Pass that every step shares. The steps run in a fixed order: title,
 * day-name headings, the 42 grid cells, the week and month totals, and the colour scales. All
 * positions are logical and go to the canvas, which maps them onto the surface; when it returns no
 * shape, that shape is skipped. Text and TextEndingAt set the text colour before each draw, so no
 * step relies on a colour left by another.
 */
#include "reports/calendar/CalendarDrawing.h"

#include "core/AppState.h"
#include "core/DisplayRounding.h"
#include "core/UnitPrefs.h"
#include "reports/calendar/CalendarColors.h"
#include "reports/calendar/CalendarDoc.h"
#include "resources/StringTable.h"

#include <cmath>
#include <span>

namespace {

constexpr int kReportTitle = 14102;
constexpr int kWeekly = 14103, kMonthly = 14104, kHeadingSample = 14105;
constexpr int kTemp = 14106, kScale = 14107, kWind = 14108;

} // namespace

CCalendarDrawing::CCalendarDrawing(const CCalendarDoc& document, const CAppState& state,
                                   const CUnitPrefs& units)
    : m_document(document), m_state(state), m_units(units) {}

QString CCalendarDrawing::Title() const {
    // An empty cyclist name in the document falls back to the current cyclist of the application
    // state.
    const QString name =
        m_document.CyclistName().isEmpty() ? m_state.CurCyclistName() : m_document.CyclistName();
    // The loaded string receives three arguments in this order: the name, the month name and the
    // year text.
    return LoadString(kReportTitle).arg(name, m_document.MonthName(), m_document.YearText());
}

CCalendarGeometry CCalendarDrawing::GeometryOn(const IReportSurface& surface) {
    // Only the metrics' height is used, so the result depends on the font selected on the surface
    // at call time; CCalendarGeometry raises a height below 1 to 1.
    return CCalendarGeometry(surface.Metrics().height);
}

void CCalendarDrawing::Draw(const CReportCanvas& canvas, IReportSurface& surface) const {
    const Pass pass{canvas, surface, GeometryOn(surface)};
    DrawTitle(pass);
    DrawHeadings(pass);
    for (int cell = 0; cell < CCalendarGeometry::kCells; ++cell)
        DrawCell(pass, cell);
    DrawTotals(pass);
    DrawScales(pass);
}

void CCalendarDrawing::DrawTitle(const Pass& pass) const {
    const QString title = Title();
    pass.surface.SetTextColor(kLabelText);
    // The width is measured with the surface's current font; both the printer header and footer
    // and the on-screen centring need it.
    const int width = pass.surface.TextWidth(title);
    // On a printer the canvas places the title on its header and footer lines, and the screen
    // positions below are not used.
    if (pass.surface.IsPrinter()) {
        pass.canvas.DrawHeader(width, title, pass.surface);
        pass.canvas.DrawFooter(width, title, pass.surface);
        return;
    }
    // On screen the title stands centred over the grid, above and below it.
    const PageLayout& layout = pass.canvas.Layout();
    // Centred over the seven columns: with h = 12 a cell is 60 wide and the grid 420, so a title
    // 100 wide starts at leftEdge + 210 - 50 = leftEdge + 160.
    const int x =
        layout.leftEdge + CCalendarGeometry::kColumns * pass.g.CellWidth() / 2 - width / 2;
    pass.surface.DrawText(QPoint(x, layout.headerLine), title);
    pass.surface.DrawText(QPoint(x, layout.footerLine), title);
}

void CCalendarDrawing::DrawHeadings(const Pass& pass) const {
    const CCalendarGeometry& g = pass.g;
    // Day names stand on the line above the grid at y = 0, each indented by pad plus one character
    // height in its column; DayName takes days counted from 1.
    for (int c = 0; c < CCalendarGeometry::kColumns; ++c)
        Text(pass, c * g.CellWidth() + g.Pad() + g.CharHeight(), 0, CAppState::DayName(c + 1),
             kLabelText);
    // Both column headings start one sample-string width left of their column's right edge
    // (WeekRight or MonthRight), so their start does not depend on their own length.
    const int sample = pass.surface.TextWidth(LoadString(kHeadingSample));
    Text(pass, g.WeekRight() - sample, 0, LoadString(kWeekly), kLabelText);
    Text(pass, g.MonthRight() - sample, 0, LoadString(kMonthly), kLabelText);
}

void CCalendarDrawing::DrawCell(const Pass& pass, int cell) const {
    const CCalendarGeometry& g = pass.g;
    const CalendarDay& day = m_document.Day(cell);
    const QPoint o = g.CellOrigin(cell);
    const int right = o.x() + g.CellWidth(), bottom = o.y() + g.CellHeight();
    pass.surface.SetPenColor(kLabelText);
    // Each cell draws all four borders, so edges shared with neighbours are drawn twice; the pen
    // colour is set first because Line does not set it.
    Line(pass, o.x(), o.y(), right, o.y());
    Line(pass, right, o.y(), right, bottom);
    Line(pass, o.x(), bottom, right, bottom);
    Line(pass, o.x(), o.y(), o.x(), bottom);

    Text(pass, o.x() + g.Pad(), o.y() + g.Pad(), QString::number(day.day), kLabelText);
    // Each slot value is right-aligned at ValueRight on its own line; TextEndingAt skips blank
    // values.
    for (int k = 0; k < CCalendarDoc::kSlots; ++k)
        TextEndingAt(pass, g.ValueRight(o.x()), g.LineY(o.y(), k), day.values[k], kValueText);

    const CalendarGraphics& graphics = m_state.Graphics();
    // Weather is drawn only when its setting is on and Any() reports readings; the temperature
    // column sits at the pad, the wind column one h further right.
    if (graphics.temperature && day.temperature.Any()) {
        DrawWeather(pass, o, day.temperature, false);
        DrawThermometer(pass, g.ThermometerAt(o));
    }
    if (graphics.wind && day.wind.Any()) {
        DrawWeather(pass, o, day.wind, true);
        DrawWindIcon(pass, g.WindIconAt(o));
    }
}

void CCalendarDrawing::DrawWeather(const Pass& pass, QPoint cell, const CalendarReadings& readings,
                                   bool wind) const {
    // Boxes gives one value per box; WeatherBox places box i from one line down in half-line
    // steps.
    const std::array<double, 6> boxes = readings.Boxes();
    for (int i = 0; i < 6; ++i) {
        const CCalendarGeometry::Box b = pass.g.WeatherBox(cell, wind, i);
        // A box is filled only when the canvas yields a rectangle for it, coloured from the
        // temperature or wind scale for its value and the unit preferences.
        if (const auto rect = pass.canvas.FillRectAt(b.x, b.y, b.width, b.height, pass.surface))
            pass.surface.FillRect(*rect, wind ? CCalendarColors::Wind(boxes[i], m_units)
                                              : CCalendarColors::Temperature(boxes[i], m_units));
    }
}

// A white tube, red in its lower half, standing in a red bulb.
void CCalendarDrawing::DrawThermometer(const Pass& pass, QPoint at) {
    const int h = pass.g.CharHeight();
    // With h = 12: tube 2 wide and 9 high, bulb 4, corner radius 1; the lower half spans at.y + 4
    // to at.y + 9 and the bulb's box starts at (at.x - 1, at.y + 7).
    const int width = static_cast<int>(0.2 * h), height = static_cast<int>(0.75 * h);
    const int bulb = static_cast<int>(0.35 * h);
    const int corner = std::max(width / 2, 1);
    IReportSurface& surface = pass.surface;
    surface.SetPenColor(kLabelText);
    surface.SetBrush(QColor(Qt::white));
    // Order matters: the white tube first, the red lower half over it, then the red bulb
    // overlapping the tube's bottom.
    if (const auto tube =
            pass.canvas.RectOnPage(at.x(), at.y(), at.x() + width, at.y() + height, surface))
        surface.DrawRoundedRect(*tube, corner, corner);
    surface.SetBrush(kThermometerRed);
    if (const auto lower = pass.canvas.RectOnPage(at.x(), at.y() + height / 2, at.x() + width,
                                                  at.y() + height, surface))
        surface.DrawRoundedRect(*lower, corner, corner);
    const int bx = at.x() + width / 2 - bulb / 2, by = at.y() + height - bulb / 2;
    if (const auto round = pass.canvas.RectOnPage(bx, by, bx + bulb, by + bulb, surface))
        surface.DrawEllipse(*round);
    // Clearing the brush keeps later shapes unfilled.
    surface.SetBrush(std::nullopt);
}

// Three cups on arms from a hub, the hub on a stem: an anemometer.
void CCalendarDrawing::DrawWindIcon(const Pass& pass, QPoint at) {
    const int h = pass.g.CharHeight();
    const int cup = std::max(h / 4, 1), arm = h / 5;
    // Cups stand 120 degrees apart around the hub: one straight up, two arm·√3/2 to each side and
    // arm/2 down.
    const int across = static_cast<int>(arm * std::sqrt(3.0) / 2);
    // The hub offset puts the left cup's left edge at at.x and the top cup's top edge at at.y;
    // with h = 12, cup 3, arm 2 and across 1 give the hub (at.x + 2, at.y + 3).
    const QPoint hub(at.x() + across + cup / 2, at.y() + arm + cup / 2);
    const QPoint cups[] = {hub + QPoint(0, -arm), hub + QPoint(across, arm / 2),
                           hub + QPoint(-across, arm / 2)};
    IReportSurface& surface = pass.surface;
    surface.SetPenColor(kLabelText);
    surface.SetBrush(kLabelText);
    for (const QPoint& c : cups) {
        Line(pass, hub.x(), hub.y(), c.x(), c.y());
        const int x = c.x() - cup / 2, y = c.y() - cup / 2;
        if (const auto round = pass.canvas.RectOnPage(x, y, x + cup, y + cup, surface))
            surface.DrawEllipse(*round);
    }
    surface.SetBrush(std::nullopt);
    // The stem runs half a character height down from the hub, drawn after the brush is cleared.
    Line(pass, hub.x(), hub.y(), hub.x(), hub.y() + static_cast<int>(0.5 * h));
}

void CCalendarDrawing::DrawTotals(const Pass& pass) const {
    const CCalendarGeometry& g = pass.g;
    const CCalendarDoc& doc = m_document;
    for (int row = 0; row < CCalendarDoc::kWeeks; ++row) {
        // The row top matches the y that CellOrigin gives that week's cells, so totals line up
        // with the days' value lines.
        const int top = g.CharHeight() + row * g.CellHeight();
        for (int k = 0; k < CCalendarDoc::kSlots; ++k) {
            // A slot with an empty statistic gets no label, unit or value in any row.
            if (CCalendarDoc::IsEmptySlotStatistic(doc.SlotStatistic(k)))
                continue;
            const int y = g.LineY(top, k);
            const QString unit = doc.UnitLabel(k);
            Text(pass, g.WeekX(), y, doc.ShortLabel(k), kLabelText);
            // The unit ends at WeekRight and the value ends where the unit starts; the appended
            // space keeps them apart, and an empty value becomes a lone space that TextEndingAt
            // skips.
            const int unitX = g.WeekRight() - pass.surface.TextWidth(unit);
            Text(pass, unitX, y, unit, kLabelText);
            TextEndingAt(pass, unitX, y, doc.Week(row)[k] + QLatin1Char(' '), kValueText);
            // Month totals are written once, beside the first week, right-aligned at MonthRight
            // the same way.
            if (row == 0) {
                const int monthUnitX = g.MonthRight() - pass.surface.TextWidth(unit);
                Text(pass, monthUnitX, y, unit, kLabelText);
                TextEndingAt(pass, monthUnitX, y, doc.Month()[k] + QLatin1Char(' '), kValueText);
            }
        }
    }
}

void CCalendarDrawing::DrawScales(const Pass& pass) const {
    struct Scale {
        bool shown;
        int heading;
        std::span<const int> steps; // degrees Fahrenheit or miles per hour
        int kind;
        QColor (*color)(double, const CUnitPrefs&);
    };
    const CalendarGraphics& graphics = m_state.Graphics();
    const Scale scales[] = {
        {graphics.temperatureScale, kTemp, CCalendarColors::TemperatureScale(), kUnitTemperature,
         &CCalendarColors::Temperature},
        {graphics.windScale, kWind, CCalendarColors::WindScale(), kUnitWindspeed,
         &CCalendarColors::Wind},
    };
    const CCalendarGeometry& g = pass.g;
    const int h = g.CharHeight();
    int x = g.ScaleX();
    for (const Scale& scale : scales) {
        if (scale.shown) {
            Text(pass, x, 0, LoadString(scale.heading), kLabelText);
            Text(pass, x, h, LoadString(kScale), kLabelText);
            int y = g.ScaleTop();
            for (int step : scale.steps) {
                // Steps are converted to display units before both the colour lookup and the
                // label, so the squares match the colours of the day boxes in the user's units.
                const double shown = m_units.ToDisplay(step, scale.kind);
                if (const auto square = pass.canvas.FillRectAt(x, y, h, h, pass.surface))
                    pass.surface.FillRect(*square, scale.color(shown, m_units));
                Text(pass, x + g.Pad() + h, y, DisplayText(shown, 0), kLabelText);
                y += h;
            }
        }
        // x advances by three character heights whether or not the scale is shown, so the wind
        // scale keeps its place when the temperature scale is hidden.
        x += 3 * h;
    }
}

void CCalendarDrawing::Text(const Pass& pass, int x, int y, const QString& text,
                            const QColor& color) {
    if (text.isEmpty())
        return;
    pass.surface.SetTextColor(color);
    pass.canvas.TextAt(x, y, text, pass.surface);
}

void CCalendarDrawing::TextEndingAt(const Pass& pass, int right, int y, const QString& text,
                                    const QColor& color) {
    // The trimmed check skips whitespace-only text, such as the lone space DrawTotals appends to
    // an empty value; the untrimmed text, spaces included, is measured.
    if (!text.trimmed().isEmpty())
        Text(pass, right - pass.surface.TextWidth(text), y, text, color);
}

void CCalendarDrawing::Line(const Pass& pass, int x1, int y1, int x2, int y2) {
    // The line is drawn only when the canvas yields one for these coordinates.
    if (const auto line = pass.canvas.LineAt(x1, y1, x2, y2, pass.surface))
        pass.surface.DrawLine(*line);
}
