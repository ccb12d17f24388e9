/*
 * Shows a calendar document's month in a scrolling report view and lets the user act on its days.
 * Each OnDraw builds a fresh CCalendarDrawing; a screen drawing also keeps its geometry and grid
 * origin, which CellAt combines with the scroll position to find the cell under the mouse. A
 * double-click or the context menu chooses that cell's day; the context menu enables the ride
 * commands only while it is open. Commands registered in the constructor change the month,
 * recompute the document and edit the graphics settings, redrawing afterwards.
 */
#include "reports/calendar/CalendarView.h"

#include "platform/Prompts.h"

#include "core/AppState.h"
#include "core/ProgramFrame.h"
#include "core/UnitPrefs.h"
#include "reports/calendar/CalendarDoc.h"
#include "reports/calendar/CalendarDrawing.h"
#include "reports/calendar/CalendarGraphicsDlg.h"
#include "reports/page/PainterSurface.h"
#include "reports/stats/SelectDateDlg.h"
#include "resources/Commands.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>

namespace {

// The calendar's menu and the position of its "Ride Data" popup, shown at the pointer.
constexpr int kCalendarMenu = 107, kRideDataPopup = 4;

} // namespace

CCalendarView::CCalendarView(CCalendarDoc& document, CAppState& state, const CUnitPrefs& units,
                             QWidget* parent)
    : CRkScrollView(document, state, parent), m_state(state), m_units(units) {
    // Both command ids lead to the same month dialog.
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
                // The date is read before the choice is cleared, because ChosenDateNumber answers
                // 0 once m_dayChosen is false.
                const int date = ChosenDateNumber();
                m_dayChosen = false;
                OpenEditor(date, action);
            },
            [this, enabled = c.enabled] { return this->*enabled; });
    }
    // Date 0 opens the editor on no particular day.
    AnswerCommand(kCmdOpenRideEditor, [this] { OpenEditor(0, RideAction::None); });
}

CCalendarDoc& CCalendarView::CalendarDoc() const {
    return static_cast<CCalendarDoc&>(Document());
}

void CCalendarView::ComputePageLayout(IReportSurface& surface, PrintInfo* info) {
    LayOutPages(surface, info, ReportSizes::kCalendar);
}

QSize CCalendarView::sizeHint() const {
    // A temporary surface over the viewport lays the report out as the screen would, giving the
    // logical width and scroll height.
    CPainterSurface screen(*viewport(), nullptr, viewport()->size());
    CReportCanvas canvas;
    canvas.ComputeLayout(screen, ReportFontFor(screen), AppState().PageMargins(),
                         ReportSizes::kCalendar, {}, nullptr);
    const int frame = 2 * frameWidth();
    // The frame is added on both sides of each dimension.
    return QSize(canvas.Layout().logicalWidth, canvas.Layout().scrollHeight) + QSize(frame, frame);
}

void CCalendarView::Recompute() {
    CalendarDoc().Recompute();
}

QString CCalendarView::TitleText() const {
    return CCalendarDrawing(CalendarDoc(), m_state, m_units).Title();
}

// Drawing ----------------------------------------------------------------------------------------

void CCalendarView::OnDraw(IReportSurface& surface) {
    const CCalendarDrawing drawing(CalendarDoc(), m_state, m_units);
    if (!surface.IsPrinter()) {
        // Only screen drawings update the hit-test data; a printer's metrics would not match the
        // on-screen grid.
        m_screenGeometry = CCalendarDrawing::GeometryOn(surface);
        // The grid starts one character height below the content top, under the day-name line.
        m_gridOrigin =
            QPoint(Layout().leftEdge, Layout().contentTop + m_screenGeometry->CharHeight());
    }
    const QString title = drawing.Title();
    SetHeaderText(title);
    SetFooterText(title);
    drawing.Draw(Canvas(), surface);
}

// Mouse ------------------------------------------------------------------------------------------

std::optional<int> CCalendarView::CellAt(const QPoint& viewportPos) const {
    if (!m_screenGeometry)
        return std::nullopt;
    // Adding the scroll offsets turns a viewport point into a logical position before it is made
    // relative to the grid.
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return m_screenGeometry->HitTest(viewportPos + scrolled - m_gridOrigin);
}

bool CCalendarView::ChooseDayAt(const QPoint& viewportPos) {
    const std::optional<int> cell = CellAt(viewportPos);
    if (!cell)
        return false;
    m_chosenDate = CalendarDoc().GridDateNumber(*cell);
    // A cell whose date number is 0 chooses no day.
    m_dayChosen = m_chosenDate != 0;
    return m_dayChosen;
}

void CCalendarView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && ChooseDayAt(event->position().toPoint()))
        OpenEditor(m_chosenDate, RideAction::None);
}

void CCalendarView::mouseReleaseEvent(QMouseEvent* event) {
    // A right-button release resets the ride-command flags; contextMenuEvent sets them only around
    // its menu.
    if (event->button() == Qt::RightButton)
        m_canAdd = m_canEdit = m_canDelete = m_canView = false;
    CRkScrollView::mouseReleaseEvent(event);
}

void CCalendarView::contextMenuEvent(QContextMenuEvent* event) {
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
    // Flags are set and the command UI updated before exec so the menu shows the ride commands
    // enabled; exec blocks until the menu closes, then both are reset.
    m_canAdd = m_canEdit = m_canDelete = m_canView = true;
    frame->UpdateCommandUI();
    menu->exec(event->globalPos());
    m_canAdd = m_canEdit = m_canDelete = m_canView = false;
    frame->UpdateCommandUI();
}

IProgramFrame* CCalendarView::Frame() const {
    // Outside a program frame this is null, and the editor and menu actions do nothing.
    return dynamic_cast<IProgramFrame*>(window());
}

void CCalendarView::OpenEditor(int dateNumber, RideAction action) {
    if (IProgramFrame* frame = Frame())
        frame->OpenRideEditor(dateNumber, action);
}

// Commands ---------------------------------------------------------------------------------------

bool CCalendarView::ChangeMonth() {
    CSelectDateDlg dialog(CalendarDoc().CurrentDate(), this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    CCalendarDoc& doc = CalendarDoc();
    doc.SetMonth(dialog.SelectedDate());
    // The document title follows the newly chosen month.
    doc.SetTitle(doc.MonthTitle());
    return true;
}

void CCalendarView::RefreshView() {
    platform::CWaitCursor wait;
    CCalendarDoc& doc = CalendarDoc();
    doc.Recompute();
    // Marks the document modified after reading the rides again.
    doc.SetModifiedFlag(true);
    Redraw();
}

bool CCalendarView::SetupGraphics() {
    CCalendarGraphicsDlg dialog(m_state, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Every open calendar draws with the new settings.
    if (IProgramFrame* frame = Frame()) {
        // The settings live in the shared state, so every open calendar view is redrawn, not just
        // this one.
        for (CDocumentView* view : frame->OpenViews()) {
            if (auto* calendar = dynamic_cast<CCalendarView*>(view))
                calendar->Redraw();
        }
    }
    Redraw();
    return true;
}
