// The controls of the ride editor's form, each named by its number. The form is laid out to show
// whole in a window of a 1024x768 screen: on the left the day (calendar, cyclist, ride ID,
// navigation, mode picture, the five buttons), the ride's distance and elevation and its kind; on
// the right its dates, times and speeds over the sheet of the four pages. A smaller window scrolls.
#include "rides/CranksheetView.h"

#include "core/UnitPrefs.h"
#include "rides/CranksheetPropSht.h"
#include "rides/DateTimePicker.h"
#include "rides/FormBuilder.h"
#include "rides/PropPgBike.h"
#include "rides/PropPgCyclist.h"
#include "rides/PropPgNotes.h"
#include "rides/PropPgWeather.h"
#include "rides/RideControls.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ride;

namespace {

// Names the button by its control number as text, the same way every control on the form is named.
QPushButton* Button(QWidget* parent, int id, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    return button;
}

// Date pickers pass false for the flag that time pickers take from the user's clock style.
CDateTimePicker* DatePicker(QWidget* parent, int id) {
    auto* picker = new CDateTimePicker(CDateTimePicker::Kind::Date, false, parent);
    picker->setObjectName(QString::number(id));
    return picker;
}

// twelveHour comes from BuildForm, which reads the clock style once when the form is made.
CDateTimePicker* TimePicker(QWidget* parent, int id, bool twelveHour) {
    auto* picker = new CDateTimePicker(CDateTimePicker::Kind::Time, twelveHour, parent);
    picker->setObjectName(QString::number(id));
    return picker;
}

// Builds the top of the left column. It holds the calendar that picks the day, the cyclist and
// ride ID fields, the ride-of-day navigation with the mode picture, and the five buttons in two
// rows.
QWidget* DayPanel(QWidget* form) {
    auto* panel = new QWidget(form);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    auto* calendar = new QCalendarWidget(panel);
    calendar->setObjectName(QString::number(kCalendar));
    // Days outside kFirstRideDay to kLastRideDay cannot be picked on the calendar.
    calendar->setDateRange(kFirstRideDay, kLastRideDay);
    calendar->setFirstDayOfWeek(Qt::Sunday); // weeks start on Sunday, as in the ride calendar
    // No column of week numbers, so the grid shows only the days.
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(true);
    column->addWidget(calendar);

    auto* grid = new QGridLayout;
    grid->addWidget(Caption(panel, QStringLiteral("Current Cyclist")), 0, 0);
    // The cyclist's name spans columns 1 and 2, over both the ride ID and the ride-of-day field
    // below it.
    grid->addWidget(ReadOnlyField(panel, kCyclistName, 16), 0, 1, 1, 2);
    grid->addWidget(Caption(panel, QStringLiteral("RideID")), 1, 0);
    grid->addWidget(ReadOnlyField(panel, kRideId, 11), 1, 1);
    grid->addWidget(ReadOnlyField(panel, kRideOfDay, 10), 1, 2);
    column->addLayout(grid);

    auto* navigation = new QHBoxLayout;
    QPushButton* prev = Button(panel, kPrevRide, QStringLiteral("<<"));
    prev->setToolTip(QStringLiteral("Previous ride of the day"));
    QPushButton* next = Button(panel, kNextRide, QStringLiteral(">>"));
    next->setToolTip(QStringLiteral("Next ride of the day"));
    auto* picture = new QLabel(panel);
    picture->setObjectName(QString::number(kModePicture));
    // A fixed 32 by 32 box, so the navigation row keeps its size whatever picture is set in it.
    picture->setFixedSize(32, 32);
    navigation->addWidget(prev);
    navigation->addWidget(next);
    // The stretch pushes the picture to the right end of the row, away from the two arrows.
    navigation->addStretch(1);
    navigation->addWidget(picture);
    column->addLayout(navigation);

    auto* buttons = new QGridLayout;
    // AddNew, Edit and Delete fill the first row; OK and Cancel sit under the first two.
    const struct {
        int id;
        const char* text;
        int row, col;
    } kButtons[] = {{kAddNewButton, "AddNew", 0, 0},
                    {kEditButton, "Edit", 0, 1},
                    {kDeleteButton, "Delete", 0, 2},
                    {kOkButton, "OK", 1, 0},
                    {kCancelButton, "Cancel", 1, 1}};
    for (const auto& b : kButtons)
        buttons->addWidget(Button(panel, b.id, QLatin1String(b.text)), b.row, b.col);
    column->addLayout(buttons);
    return panel;
}

// Distance and elevation each get a number field and a unit label. The elevation rate is read-only
// and spans the value and unit columns.
QGroupBox* RideGroup(QWidget* form) {
    QGridLayout* grid = nullptr;
    QGroupBox* ride = Group(form, QStringLiteral("Ride"), &grid);
    grid->addWidget(Caption(ride, QStringLiteral("Distance")), 0, 0);
    grid->addWidget(NumberField(ride, kDistance), 0, 1);
    grid->addWidget(UnitLabel(ride, kDistanceUnit), 0, 2);
    grid->addWidget(Caption(ride, QStringLiteral("Elevation")), 1, 0);
    grid->addWidget(NumberField(ride, kElevation), 1, 1);
    grid->addWidget(UnitLabel(ride, kElevationUnit), 1, 2);
    grid->addWidget(Caption(ride, QStringLiteral("Elevation Rate")), 2, 0);
    grid->addWidget(ReadOnlyField(ride, kElevationRate, 12), 2, 1, 1, 2);
    // The empty fourth column takes the spare width, so the fields stay at their natural width on
    // the left.
    grid->setColumnStretch(3, 1);
    return ride;
}

// Start and finish dates and times sit on a grid. Each value that can be derived has its R button
// in column 4 beside it: the finish time, the time on the bike and the total elapsed time.
QGroupBox* TimesGroup(QWidget* form, bool twelveHour) {
    QGridLayout* grid = nullptr;
    QGroupBox* times = Group(form, QStringLiteral("Date and Time"), &grid);
    grid->addWidget(Caption(times, QStringLiteral("Start Date")), 0, 0);
    grid->addWidget(DatePicker(times, kStartDate), 0, 1);
    grid->addWidget(Caption(times, QStringLiteral("Start Time")), 0, 2);
    grid->addWidget(TimePicker(times, kStartTime, twelveHour), 0, 3);
    grid->addWidget(Caption(times, QStringLiteral("Finish Date")), 1, 0);
    grid->addWidget(DatePicker(times, kFinishDate), 1, 1);
    grid->addWidget(Caption(times, QStringLiteral("Finish Time")), 1, 2);
    grid->addWidget(TimePicker(times, kFinishTime, twelveHour), 1, 3);
    grid->addWidget(RButton(times, kFinishR, QStringLiteral("Finish from the total elapsed time")),
                    1, 4);
    // The durations line up under the times.
    grid->addWidget(Caption(times, QStringLiteral("Time On The Bike")), 2, 0, 1, 2);
    // The six numbers are passed as field then spin control, for hours, minutes and seconds in
    // turn; the row spans the two time columns.
    grid->addWidget(DurationRow(times, {kRidingHours, kRidingHoursSpin, kRidingMinutes,
                                        kRidingMinutesSpin, kRidingSeconds, kRidingSecondsSpin}),
                    2, 2, 1, 2);
    grid->addWidget(
        RButton(times, kTimeOnBikeR, QStringLiteral("Time on the bike from the riding speed")), 2,
        4);
    grid->addWidget(Caption(times, QStringLiteral("Total Elapsed Time")), 3, 0, 1, 2);
    grid->addWidget(DurationRow(times, {kElapsedHours, kElapsedHoursSpin, kElapsedMinutes,
                                        kElapsedMinutesSpin, kElapsedSeconds, kElapsedSecondsSpin}),
                    3, 2, 1, 2);
    grid->addWidget(
        RButton(times, kElapsedR, QStringLiteral("Total elapsed time from the overall speed")), 3,
        4);
    return times;
}

// Riding and overall average speeds, each with the R button that derives it. One unit label, on
// the first row, serves both speeds.
QGroupBox* SpeedsGroup(QWidget* form) {
    QGridLayout* grid = nullptr;
    QGroupBox* speeds = Group(form, QStringLiteral("Avg Speed Riding"), &grid);
    grid->addWidget(Caption(speeds, QStringLiteral("Riding")), 0, 0);
    grid->addWidget(NumberField(speeds, kRidingSpeed, 7), 0, 1);
    grid->addWidget(
        RButton(speeds, kRidingR, QStringLiteral("Riding speed from the time on the bike")), 0, 2);
    grid->addWidget(UnitLabel(speeds, kSpeedUnit), 0, 3);
    grid->addWidget(Caption(speeds, QStringLiteral("Overall")), 1, 0);
    grid->addWidget(NumberField(speeds, kOverallSpeed, 7), 1, 1);
    grid->addWidget(
        RButton(speeds, kOverallR, QStringLiteral("Overall speed from the total elapsed time")), 1,
        2);
    // The empty third row takes the extra height, so the two speeds stay at the top of the group.
    grid->setRowStretch(2, 1);
    return speeds;
}

// An untitled group with the ride type, difficulty and course lists, each under its caption. Below
// them is the Combine check box, whose caption continues in the second column.
QGroupBox* KindGroup(QWidget* form) {
    QGridLayout* grid = nullptr;
    QGroupBox* kind = Group(form, QString(), &grid);
    const struct {
        int id;
        const char* text;
    } lists[] = {{kRideType, "Ride Type"}, {kDifficulty, "Difficulty Rating"}, {kCourse, "Course"}};
    int line = 0;
    for (const auto& l : lists) {
        grid->addWidget(Caption(kind, QLatin1String(l.text)), line, 0);
        // line++ gives each list its own row; after the loop line is 3, the row of the Combine
        // box.
        grid->addWidget(DropList(kind, l.id), line++, 1);
    }
    auto* combine = new QCheckBox(QStringLiteral("Combine"), kind);
    combine->setObjectName(QString::number(kCombine));
    grid->addWidget(combine, line, 0);
    grid->addWidget(Caption(kind, QStringLiteral("today's rides as a single ride")), line, 1);
    return kind;
}

} // namespace

// Puts the whole form into a resizable, frameless scroll area. The form has two columns: the left
// one (day panel, ride, kind) is stretched at its bottom, and the right one (times and speeds
// above the sheet) takes all spare width.
void CCranksheetView::BuildForm() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    outer->addWidget(m_scroll);

    // Made without a parent; setWidget at the end gives it to the scroll area.
    m_form = new QWidget;
    auto* left = new QVBoxLayout;
    left->addWidget(DayPanel(m_form));
    left->addWidget(RideGroup(m_form));
    left->addWidget(KindGroup(m_form));
    left->addStretch(1);

    // Read once when the form is built, so the time pickers keep this clock style for as long as
    // the form exists.
    const bool twelveHour = m_units.UnitCode(kUnitClockStyle) == 1030;
    auto* times = new QHBoxLayout;
    times->addWidget(TimesGroup(m_form, twelveHour));
    times->addWidget(SpeedsGroup(m_form));
    times->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(times);
    // BuildSheet needs m_form, which exists by this point. The sheet gets stretch 1, so it takes
    // the right column's spare height under the times.
    BuildSheet();
    right->addWidget(m_sheet, 1);

    auto* columns = new QHBoxLayout(m_form);
    columns->setContentsMargins(6, 6, 6, 6);
    columns->addLayout(left);
    // Only the right column stretches; the left keeps its natural width.
    columns->addLayout(right, 1);
    m_scroll->setWidget(m_form);
}

void CCranksheetView::BuildSheet() {
    // The sheet's form and its parent in Create are both m_form, so Create does not reparent it.
    m_sheet = new CCranksheetPropSht(m_form);
    // titles[i] names m_pages[i], so adding or moving a page means changing both lists in step.
    m_pages = {new CPropPgBike(m_app, m_units), new CPropPgCyclist(m_app, m_units),
               new CPropPgWeather(m_app, m_units), new CPropPgNotes(m_app, m_units)};
    const char* const titles[] = {"Bike Data", "Cyclist Data", "Weather", "Ride Notes"};
    for (size_t i = 0; i < m_pages.size(); ++i)
        m_sheet->AddPage(m_pages[i], QLatin1String(titles[i]));
    // Create shows the sheet and records its contents rectangle as it is at this moment.
    m_sheet->Create(m_form);
}

QSize CCranksheetView::sizeHint() const {
    // The whole form, so that a window with room enough opens showing all of it.
    return m_form->sizeHint();
}

QSize CCranksheetView::minimumSizeHint() const {
    // A window smaller than the form scrolls it.
    return {160, 120};
}
