/*
 * Draws a month calendar report on screen or on a printer and handles the mouse and commands on
 * it. OnDraw builds a CCalendarGeometry from the surface's character height and passes it to the
 * drawing helpers for the title, day headings, day cells, weekly and monthly totals, and colour
 * scales. The screen geometry and grid origin saved while drawing are what CellAt later uses to
 * map a click to a cell, so hit testing only works after the first screen paint. A right click
 * picks a day and enables the ride commands only while the context menu is open. Those commands
 * then open the program frame's ride editor for the picked day.
 */
#include "reports/CalendarView.h"

#include "platform/Prompts.h"

#include "core/AppState.h"
#include "core/ProgramFrame.h"
#include "core/UnitPrefs.h"
#include "reports/CalendarColors.h"
#include "reports/CalendarDoc.h"
#include "reports/CalendarGraphicsDlg.h"
#include "reports/SelectDateDlg.h"
#include "resources/Commands.h"
#include "resources/StringTable.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>
#include <cmath>

namespace {

// String table ids read with LoadString for the title, the total headings, and the scale headings.
constexpr int kReportTitle = 14102;
constexpr int kWeekly = 14103, kMonthly = 14104, kHeadingSample = 14105;
constexpr int kTemp = 14106, kScale = 14107, kWind = 14108;
// The calendar's menu and the position of its "Ride Data" popup, shown at the pointer.
constexpr int kCalendarMenu = 107, kRideDataPopup = 4;

// Colour of the per-day and total values.
const QColor kValueColor(0, 0, 255);
const QColor kRed(255, 0, 0);

} // namespace

// Both change-month ids run the same dialog.
CCalendarView::CCalendarView(CCalendarDoc& document, CAppState& state, const CUnitPrefs& units,
                             QWidget* parent)
    : CRkScrollView(document, state, parent), m_state(state), m_units(units) {
    AnswerCommand(kCmdChangeMonth, [this] { ChangeMonth(); });
    AnswerCommand(kCmdCalendarChangeMonth, [this] { ChangeMonth(); });
    AnswerCommand(kCmdCalendarRefresh, [this] { RefreshView(); });
    AnswerCommand(kCmdCalendarGraphics, [this] { SetupGraphics(); });
    // The ride commands of the context menu act on the day chosen with it.
    const struct {
        int id;
        RideAction action;
        bool CCalendarView::*enabled;
    } rideCommands[] = {
        {kCmdAddRide, RideAction::Add, &CCalendarView::m_canAdd},
        {kCmdEditRide, RideAction::Edit, &CCalendarView::m_canEdit},
        {kCmdDeleteRide, RideAction::Delete, &CCalendarView::m_canDelete},
        {kCmdViewRide, RideAction::None, &CCalendarView::m_canView},
    };
    for (const auto& c : rideCommands) {
        AnswerCommand(
            c.id,
            [this, action = c.action] {
                // The date is read before m_dayChosen is reset, so the pick serves only this one
                // command.
                const int date = ChosenDateNumber();
                m_dayChosen = false;
                OpenEditor(date, action);
            },
            [this, enabled = c.enabled] { return this->*enabled; });
    }
    // Opens the editor with date number 0, the value ChooseDayAt treats as no day.
    AnswerCommand(kCmdOpenRideEditor, [this] { OpenEditor(0, RideAction::None); });
}

// Relies on the document always being the CCalendarDoc passed to the constructor.
CCalendarDoc& CCalendarView::CalendarDoc() const {
    return static_cast<CCalendarDoc&>(Document());
}

void CCalendarView::ComputePageLayout(IReportSurface& surface, PrintInfo* info) {
    LayOutPages(surface, info, ReportSizes::kCalendar);
}

void CCalendarView::Recompute() {
    CalendarDoc().Recompute();
}

QString CCalendarView::TitleText() const {
    const CCalendarDoc& doc = CalendarDoc();
    // Falls back to the application's current cyclist when the document has no name.
    const QString name = doc.CyclistName().isEmpty() ? m_state.CurCyclistName() : doc.CyclistName();
    // The title string's three placeholders are filled in order with the name, the month and the
    // year.
    return LoadString(kReportTitle).arg(name, doc.MonthName(), doc.YearText());
}

// Drawing ----------------------------------------------------------------------------------------

void CCalendarView::OnDraw(IReportSurface& surface) {
    // Only screen geometry is kept, so mouse hit testing always uses the on-screen layout even
    // after printing. The grid origin lies one character height below the content top.
    const CCalendarGeometry g(surface.Metrics().height);
    if (!surface.IsPrinter()) {
        m_screenGeometry = g;
        m_gridOrigin = QPoint(Layout().leftEdge, Layout().contentTop + g.CharHeight());
    }
    // The title is recomputed on each paint and also becomes the page header and footer.
    m_title = TitleText();
    SetHeaderText(m_title);
    SetFooterText(m_title);
    DrawTitle(surface, g, m_title);
    DrawHeadings(surface, g);
    for (int cell = 0; cell < CCalendarGeometry::kCells; ++cell)
        DrawCell(surface, g, cell);
    DrawTotals(surface, g);
    DrawScales(surface, g);
}

void CCalendarView::DrawTitle(IReportSurface& surface, const CCalendarGeometry& g,
                              const QString& title) {
    surface.SetTextColor(Qt::black);
    const int width = surface.TextWidth(title);
    // On paper the header and footer routines place the title, and the screen placement below is
    // skipped.
    if (surface.IsPrinter()) {
        DrawHeader(width, title, surface);
        DrawFooter(width, title, surface);
        return;
    }
    // On screen the title stands centred over the grid, above and below it.
    const int x = Layout().leftEdge + CCalendarGeometry::kColumns * g.CellWidth() / 2 - width / 2;
    surface.DrawText(QPoint(x, Layout().headerLine), title);
    surface.DrawText(QPoint(x, Layout().footerLine), title);
}

void CCalendarView::DrawHeadings(IReportSurface& surface, const CCalendarGeometry& g) {
    const int h = g.CharHeight();
    for (int c = 0; c < CCalendarGeometry::kColumns; ++c)
        Text(surface, c * g.CellWidth() + g.Pad() + h, 0, CAppState::DayName(c + 1), Qt::black);
    // Both total headings are placed against the width of the same sample text, so they start at
    // the same distance from their right edges whatever their own length.
    const int sample = surface.TextWidth(LoadString(kHeadingSample));
    Text(surface, g.WeekRight() - sample, 0, LoadString(kWeekly), Qt::black);
    Text(surface, g.MonthRight() - sample, 0, LoadString(kMonthly), Qt::black);
}

void CCalendarView::DrawCell(IReportSurface& surface, const CCalendarGeometry& g, int cell) {
    const CalendarDay& day = CalendarDoc().Day(cell);
    const QPoint o = g.CellOrigin(cell);
    const int right = o.x() + g.CellWidth(), bottom = o.y() + g.CellHeight();
    surface.SetPenColor(Qt::black);
    Line(surface, o.x(), o.y(), right, o.y());
    Line(surface, right, o.y(), right, bottom);
    Line(surface, o.x(), bottom, right, bottom);
    Line(surface, o.x(), o.y(), o.x(), bottom);

    Text(surface, o.x() + g.Pad(), o.y() + g.Pad(), QString::number(day.day), Qt::black);
    for (int k = 0; k < CCalendarDoc::kSlots; ++k)
        TextEndingAt(surface, g.ValueRight(o.x()), g.LineY(o.y(), k), day.values[k], kValueColor);

    const CalendarGraphics& graphics = m_state.Graphics();
    // Weather is drawn only when the application's graphics settings enable it and the day has
    // readings.
    if (graphics.temperature && day.temperature.Any()) {
        DrawWeather(surface, g, o, day.temperature, false);
        DrawThermometer(surface, g.CharHeight(), g.ThermometerAt(o));
    }
    if (graphics.wind && day.wind.Any()) {
        DrawWeather(surface, g, o, day.wind, true);
        DrawWindIcon(surface, g.CharHeight(), g.WindIconAt(o));
    }
}

void CCalendarView::DrawWeather(IReportSurface& surface, const CCalendarGeometry& g, QPoint cell,
                                const CalendarReadings& readings, bool wind) {
    // Each of the six boxes is coloured from its reading through the colour scale. A box is
    // skipped when FillRectAt yields no rectangle.
    const std::array<double, 6> boxes = readings.Boxes();
    for (int i = 0; i < 6; ++i) {
        const CCalendarGeometry::Box b = g.WeatherBox(cell, wind, i);
        if (const auto rect = FillRectAt(b.x, b.y, b.width, b.height, surface))
            surface.FillRect(*rect, wind ? CCalendarColors::Wind(boxes[i], m_units)
                                         : CCalendarColors::Temperature(boxes[i], m_units));
    }
}

// A white tube, red in its lower half, standing in a red bulb.
void CCalendarView::DrawThermometer(IReportSurface& surface, int h, QPoint at) {
    // Sizes scale with the character height h. For h = 20: tube 4 by 15, bulb 7, corner 2, and the
    // bulb's box starts at (x - 1, y + 12), centred under the tube's bottom.
    const int width = static_cast<int>(0.2 * h), height = static_cast<int>(0.75 * h);
    const int bulb = static_cast<int>(0.35 * h);
    const int corner = std::max(width / 2, 1);
    surface.SetPenColor(Qt::black);
    surface.SetBrush(QColor(Qt::white));
    if (const auto tube = RectOnPage(at.x(), at.y(), at.x() + width, at.y() + height, surface))
        surface.DrawRoundedRect(*tube, corner, corner);
    surface.SetBrush(kRed);
    if (const auto lower =
            RectOnPage(at.x(), at.y() + height / 2, at.x() + width, at.y() + height, surface))
        surface.DrawRoundedRect(*lower, corner, corner);
    const int bx = at.x() + width / 2 - bulb / 2, by = at.y() + height - bulb / 2;
    if (const auto round = RectOnPage(bx, by, bx + bulb, by + bulb, surface))
        surface.DrawEllipse(*round);
    // Resets the brush so later shapes are not filled.
    surface.SetBrush(std::nullopt);
}

// Three cups on arms from a hub, the hub on a stem: an anemometer.
void CCalendarView::DrawWindIcon(IReportSurface& surface, int h, QPoint at) {
    // For h = 20: cup 5, arm 4, across = int(3.46) = 3, and the hub sits at (x + 5, y + 6). The
    // cups lie at offsets (0, -4), (3, 2) and (-3, 2), about 120 degrees apart, and the stem runs
    // 10 down. std::max keeps the cups visible for tiny fonts.
    const int cup = std::max(h / 4, 1), arm = h / 5;
    const int across = static_cast<int>(arm * std::sqrt(3.0) / 2);
    const QPoint hub(at.x() + across + cup / 2, at.y() + arm + cup / 2);
    const QPoint cups[] = {hub + QPoint(0, -arm), hub + QPoint(across, arm / 2),
                           hub + QPoint(-across, arm / 2)};
    surface.SetPenColor(Qt::black);
    surface.SetBrush(QColor(Qt::black));
    for (const QPoint& c : cups) {
        Line(surface, hub.x(), hub.y(), c.x(), c.y());
        const int x = c.x() - cup / 2, y = c.y() - cup / 2;
        if (const auto round = RectOnPage(x, y, x + cup, y + cup, surface))
            surface.DrawEllipse(*round);
    }
    surface.SetBrush(std::nullopt);
    Line(surface, hub.x(), hub.y(), hub.x(), hub.y() + static_cast<int>(0.5 * h));
}

void CCalendarView::DrawTotals(IReportSurface& surface, const CCalendarGeometry& g) {
    const CCalendarDoc& doc = CalendarDoc();
    for (int row = 0; row < CCalendarDoc::kWeeks; ++row) {
        // Each week row starts one character height down, below the headings. Slots whose
        // statistic is empty are skipped in every row.
        const int top = g.CharHeight() + row * g.CellHeight();
        for (int k = 0; k < CCalendarDoc::kSlots; ++k) {
            if (CCalendarDoc::IsEmptySlotStatistic(doc.SlotStatistic(k)))
                continue;
            const int y = g.LineY(top, k);
            const QString unit = doc.UnitLabel(k);
            Text(surface, g.WeekX(), y, doc.ShortLabel(k), Qt::black);
            const int unitX = g.WeekRight() - surface.TextWidth(unit);
            Text(surface, unitX, y, unit, Qt::black);
            // The value ends where the unit begins; its trailing space keeps a gap before the
            // unit.
            TextEndingAt(surface, unitX, y, doc.Week(row)[k] + QLatin1Char(' '), kValueColor);
            // The month totals have a single set of values, drawn only on the first week's lines.
            if (row == 0) {
                const int monthUnitX = g.MonthRight() - surface.TextWidth(unit);
                Text(surface, monthUnitX, y, unit, Qt::black);
                TextEndingAt(surface, monthUnitX, y, doc.Month()[k] + QLatin1Char(' '),
                             kValueColor);
            }
        }
    }
}

void CCalendarView::DrawScales(IReportSurface& surface, const CCalendarGeometry& g) {
    // A scale pairs its on/off setting and heading with its steps, the unit kind used to convert
    // them, and the colour function used for its squares.
    struct Scale {
        bool shown;
        int heading;
        std::span<const int> steps;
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
    const int h = g.CharHeight();
    int x = g.ScaleX();
    for (const Scale& scale : scales) {
        if (scale.shown) {
            Text(surface, x, 0, LoadString(scale.heading), Qt::black);
            Text(surface, x, h, LoadString(kScale), Qt::black);
            int y = g.ScaleTop();
            for (int step : scale.steps) {
                // Steps are converted to display units before colouring and labelling. The label
                // is truncated, so 12.7 shows as "12".
                const double shown = m_units.ToDisplay(step, scale.kind);
                if (const auto square = FillRectAt(x, y, h, h, surface))
                    surface.FillRect(*square, scale.color(shown, m_units));
                Text(surface, x + g.Pad() + h, y, QString::number(static_cast<int>(shown)),
                     Qt::black);
                y += h;
            }
        }
        // x advances even for a hidden scale, so the wind scale keeps its column whether or not
        // the temperature scale is shown.
        x += 3 * h;
    }
}

void CCalendarView::Text(IReportSurface& surface, int x, int y, const QString& text,
                         const QColor& color) {
    // Empty text returns before the text colour is changed.
    if (text.isEmpty())
        return;
    surface.SetTextColor(color);
    TextAt(x, y, text, surface);
}

void CCalendarView::TextEndingAt(IReportSurface& surface, int right, int y, const QString& text,
                                 const QColor& color) {
    // Whitespace-only text is skipped. Measuring the untrimmed text makes a trailing space take
    // room, so "12 " ends one space short of right.
    if (!text.trimmed().isEmpty())
        Text(surface, right - surface.TextWidth(text), y, text, color);
}

void CCalendarView::Line(IReportSurface& surface, int x1, int y1, int x2, int y2) {
    // Nothing is drawn when LineAt yields no line.
    if (const auto line = LineAt(x1, y1, x2, y2, surface))
        surface.DrawLine(*line);
}

// Mouse ------------------------------------------------------------------------------------------

std::optional<int> CCalendarView::CellAt(const QPoint& viewportPos) const {
    // Nothing can be hit before the first screen paint has stored the geometry.
    if (!m_screenGeometry)
        return std::nullopt;
    // Adding the scroll offsets turns the viewport point into content coordinates, and subtracting
    // the grid origin makes it relative to the grid.
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return m_screenGeometry->HitTest(viewportPos + scrolled - m_gridOrigin);
}

bool CCalendarView::ChooseDayAt(const QPoint& viewportPos) {
    const std::optional<int> cell = CellAt(viewportPos);
    if (!cell)
        return false;
    // A cell whose date number is 0 counts as no day chosen.
    m_chosenDate = CalendarDoc().GridDateNumber(*cell);
    m_dayChosen = m_chosenDate != 0;
    return m_dayChosen;
}

void CCalendarView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A left double click on a day opens the editor for it with no ride action.
    if (event->button() == Qt::LeftButton && ChooseDayAt(event->position().toPoint()))
        OpenEditor(m_chosenDate, RideAction::None);
}

void CCalendarView::mouseReleaseEvent(QMouseEvent* event) {
    // A right release disables the ride commands before the base class handles the event.
    if (event->button() == Qt::RightButton)
        m_canAdd = m_canEdit = m_canDelete = m_canView = false;
    CRkScrollView::mouseReleaseEvent(event);
}

void CCalendarView::contextMenuEvent(QContextMenuEvent* event) {
    // Nothing happens off the grid or on a cell without a date.
    if (!ChooseDayAt(event->pos()))
        return;
    IProgramFrame* frame = Frame();
    if (!frame)
        return;
    // With an editor open the day is picked in the editor itself.
    if (frame->ActivateRideEditor())
        return;
    QMenu* menu = frame->TopLevelPopup(kCalendarMenu, kRideDataPopup);
    if (!menu)
        return;
    // The flags are true only while exec blocks on the open menu. UpdateCommandUI runs before and
    // after, so the items show enabled inside the menu and the commands are disabled again once it
    // closes.
    m_canAdd = m_canEdit = m_canDelete = m_canView = true;
    frame->UpdateCommandUI();
    menu->exec(event->globalPos());
    m_canAdd = m_canEdit = m_canDelete = m_canView = false;
    frame->UpdateCommandUI();
}

IProgramFrame* CCalendarView::Frame() const {
    // Null when the top-level window does not implement IProgramFrame; every caller checks for
    // that.
    return dynamic_cast<IProgramFrame*>(window());
}

void CCalendarView::OpenEditor(int dateNumber, RideAction action) {
    if (IProgramFrame* frame = Frame())
        frame->OpenRideEditor(dateNumber, action);
}

// Commands ---------------------------------------------------------------------------------------

bool CCalendarView::ChangeMonth() {
    // The dialog opens at the document's current date; cancelling returns false and leaves the
    // document unchanged.
    CSelectDateDlg dialog(CalendarDoc().CurrentDate(), this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    CCalendarDoc& doc = CalendarDoc();
    doc.SetMonth(dialog.SelectedDate());
    doc.SetTitle(doc.MonthTitle());
    return true;
}

void CCalendarView::RefreshView() {
    // The wait cursor lasts until the function returns, covering the recomputation and the redraw.
    platform::CWaitCursor wait;
    CCalendarDoc& doc = CalendarDoc();
    doc.Recompute();
    doc.SetModifiedFlag(true);
    Redraw();
}

bool CCalendarView::SetupGraphics() {
    CCalendarGraphicsDlg dialog(m_state, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Every open calendar draws with the new settings.
    if (IProgramFrame* frame = Frame()) {
        // Every calendar view listed by the frame is redrawn; the final Redraw also covers this
        // view when no frame is found.
        for (CDocumentView* view : frame->OpenViews()) {
            if (auto* calendar = dynamic_cast<CCalendarView*>(view))
                calendar->Redraw();
        }
    }
    Redraw();
    return true;
}
