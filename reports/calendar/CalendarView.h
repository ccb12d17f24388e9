#pragma once
// The ride calendar's view: shows the month of its document (drawn by CCalendarDrawing) on
// screen and on printed pages. A day is chosen with the mouse: a double-click opens the ride
// editor on it, the right button offers the ride commands for it. The view answers the ride
// commands, Open Ride Editor, Change Month, Refresh View and Setup Calendar Graphics for its
// window, and the print commands through the base view.

#include "reports/calendar/CalendarGeometry.h"
#include "reports/page/RkScrollView.h"

#include <optional>

class CCalendarDoc;
class IProgramFrame;
class CUnitPrefs;
enum class RideAction;

class CCalendarView : public CRkScrollView {
    Q_OBJECT
public:
    // The state (graphics settings, current cyclist, report font) and the unit preferences live
    // longer than the view.
    CCalendarView(CCalendarDoc& document, CAppState& state, const CUnitPrefs& units,
                  QWidget* parent = nullptr);

    CCalendarDoc& CalendarDoc() const;

    void ComputePageLayout(IReportSurface& surface, PrintInfo* info) override;
    // Room for the whole month with its week and month columns and both scales, as the screen
    // lays it out.
    QSize sizeHint() const override;
    // A month with its columns and scales is wider than high: it prints across the paper.
    std::optional<QPageLayout::Orientation> PrintOrientation() const override {
        return QPageLayout::Landscape;
    }
    // Other windows changed rides: read the month again.
    void Recompute() override;

    // "<cyclist> rides for <month>, <year>".
    QString TitleText() const;

    // The grid cell under a point of the viewport, after the last screen drawing; nothing above
    // or left of the grid.
    std::optional<int> CellAt(const QPoint& viewportPos) const;
    // Chooses the day under the point; false when there is none.
    bool ChooseDayAt(const QPoint& viewportPos);
    bool DayChosen() const { return m_dayChosen; }
    // The date number of the day chosen, 0 when none is.
    int ChosenDateNumber() const { return m_dayChosen ? m_chosenDate : 0; }

    // The commands: Change Month asks for a date and shows its month; Refresh View reads the
    // month again; Setup Calendar Graphics edits the four graphics settings. The first and last
    // answer whether the dialog was accepted.
    bool ChangeMonth();
    void RefreshView();
    bool SetupGraphics();

protected:
    void OnDraw(IReportSurface& surface) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    IProgramFrame* Frame() const;
    // Opens the ride editor on the day (0 for none) for the action, or brings the open one to
    // the front.
    void OpenEditor(int dateNumber, RideAction action);

    CAppState& m_state;
    const CUnitPrefs& m_units;
    // The geometry and grid origin of the last screen drawing, for hit tests.
    std::optional<CCalendarGeometry> m_screenGeometry;
    QPoint m_gridOrigin;
    int m_chosenDate = 0;
    bool m_dayChosen = false;
    // The ride commands are offered from the context menu only while it is up.
    bool m_canAdd = false, m_canEdit = false, m_canDelete = false, m_canView = false;
};
