// The ride editor's window: its form and sheet, opening it on a day with an action, the user's
// typing, clicks and focus moves reaching the editor, the pages' limits, and closing it.
#include "tests/rides/ViewFixture.h"

#include "core/RideEditState.h"
#include "platform/WindowMessage.h"
#include "resources/Commands.h"
#include "resources/StringTable.h"
#include "rides/CranksheetDoc.h"
#include "rides/CranksheetPropPg.h"
#include "rides/DateTimePicker.h"
#include "rides/SpinButtons.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace ride;
using platform::MsgResult;

namespace {

// The window tests run the real editor window inside the fixture's main frame, finding controls by
// their numeric object names.
class RideEditorViewTest : public ViewFixture {};

// Every control of the form is found by its ID as object name, and the six spin buttons carry
// their maxima. The sheet holds four pages in order, each named by its dialog ID.
TEST_F(RideEditorViewTest, OpensWithItsControlsAndTheFourPagesInOrder) {
    CCranksheetView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(FindRideEditor(*frame)->windowTitle(), QStringLiteral("Cranksheet Ride Editor"));
    for (int id : {kCyclistName,  kRideId,         kRideOfDay,      kDistance,      kDistanceUnit,
                   kElevation,    kElevationUnit,  kElevationRate,  kStartDate,     kStartTime,
                   kFinishDate,   kFinishTime,     kRidingHours,    kRidingMinutes, kRidingSeconds,
                   kElapsedHours, kElapsedMinutes, kElapsedSeconds, kRidingSpeed,   kOverallSpeed,
                   kSpeedUnit,    kRideType,       kDifficulty,     kCourse,        kCombine,
                   kCalendar,     kPrevRide,       kNextRide,       kAddNewButton,  kEditButton,
                   kDeleteButton, kOkButton,       kCancelButton,   kFinishR,       kRidingR,
                   kOverallR,     kTimeOnBikeR,    kElapsedR,       kModePicture})
        EXPECT_NE(Control(view, id), nullptr) << id;
    const struct {
        int spin, max;
    } spins[] = {{kRidingHoursSpin, 999},  {kRidingMinutesSpin, 59},  {kRidingSecondsSpin, 59},
                 {kElapsedHoursSpin, 999}, {kElapsedMinutesSpin, 59}, {kElapsedSecondsSpin, 59}};
    // The hours spins go to 999 and the minutes and seconds spins to 59, for both riding and
    // elapsed time.
    for (const auto& s : spins) {
        auto* spin = Control<CSpinButtons>(view, s.spin);
        ASSERT_NE(spin, nullptr) << s.spin;
        EXPECT_EQ(spin->Maximum(), s.max) << s.spin;
    }

    CCranksheetPropSht& sheet = view->Sheet();
    ASSERT_EQ(sheet.count(), 4);
    const QStringList titles{QStringLiteral("Bike Data"), QStringLiteral("Cyclist Data"),
                             QStringLiteral("Weather"), QStringLiteral("Ride Notes")};
    const int dialogs[] = {kBikePage, kCyclistPage, kWeatherPage, kNotesPage};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sheet.tabText(i), titles[i]);
        EXPECT_EQ(sheet.widget(i)->objectName(), QString::number(dialogs[i]));
    }
    // With no action, all four tabs are enabled and the first is in front.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(sheet.isTabEnabled(i)) << i;
    EXPECT_EQ(sheet.currentIndex(), 0);
    for (int id : {kBikeList, kForkList, kCassetteList, kRearWheelList, kFrontWheelList,
                   kFrontTireList, kRearTireList, kTandem})
        EXPECT_NE(Control(view->Pages()[0], id), nullptr) << id;
    // Opened without an action: nothing is being created, the day is loaded, the view-only picture
    // is shown, the cyclist is Pat and distances are in mi.
    EXPECT_FALSE(RideEditState().Creating());
    EXPECT_TRUE(view->Editor().DayLoaded());
    EXPECT_EQ(view->Controls().Picture(kModePicture), kBitmapViewOnly);
    EXPECT_EQ(view->Controls().Text(kCyclistName), QStringLiteral("Pat"));
    EXPECT_EQ(view->Controls().Text(kDistanceUnit), QStringLiteral("mi"));
}

TEST_F(RideEditorViewTest, EveryCalendarOfTheEditorStartsItsWeeksOnSunday) {
    // The editor is opened to add a ride on July 4, 2003.
    CCranksheetView* view = Open(7042003, RideAction::Add);
    ASSERT_NE(view, nullptr);
    // The finish date's calendar drops down as the keyboard asks for it.
    auto* finishDate = Control<CDateTimePicker>(view, kFinishDate);
    // Alt+Down with the focus on the picker drops its calendar, which is set to the picker's date.
    finishDate->setFocus(Qt::TabFocusReason);
    QTest::keyClick(finishDate, Qt::Key_Down, Qt::AltModifier);
    ASSERT_NE(finishDate->Calendar(), nullptr);
    EXPECT_TRUE(finishDate->Calendar()->isVisible());
    EXPECT_EQ(finishDate->Calendar()->selectedDate(), QDate(2003, 7, 4));
    // Exactly two calendar widgets exist, so the loop below checks each of them.
    const QList<QCalendarWidget*> calendars = view->findChildren<QCalendarWidget*>();
    ASSERT_EQ(calendars.size(), 2); // the month calendar and the finish date's
    for (QCalendarWidget* calendar : calendars)
        EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Sunday) << calendar->objectName().toStdString();
}

// The user types into a picker of the form and leaves it for the distance.
void TypeAndLeave(CCranksheetView* view, int id, const QString& text) {
    // Pickers are found by their control ID as object name.
    auto* picker = view->findChild<CDateTimePicker*>(QString::number(id));
    ASSERT_NE(picker, nullptr);
    picker->setFocus(Qt::MouseFocusReason);
    picker->selectAll();
    QTest::keyClicks(picker, text);
    // Moving the focus to the distance field is what makes the editor handle leaving the picker.
    view->findChild<QLineEdit*>(QString::number(kDistance))->setFocus(Qt::TabFocusReason);
}

TEST_F(RideEditorViewTest, ATypedDateThatIsNoDayIsRefusedAndNeverStoredAsAnother) {
    // February 30, 2026 typed into the finish date gives a warning naming the text and keeps the
    // text and the focus. OK repeats the warning and stores nothing. 7/5/2003 is then taken, shown
    // with a two-digit day, and stored as 7052003.
    CCranksheetView* view = Open(7042003, RideAction::Add);
    ASSERT_NE(view, nullptr);
    auto* finishDate = Control<CDateTimePicker>(view, kFinishDate);
    const QString notADay = QStringLiteral("ERROR Invalid Day of the Month  02/30/2026");
    TypeAndLeave(view, kFinishDate, QStringLiteral("02/30/2026"));
    EXPECT_EQ(prompts.Texts(), QStringList{notADay});
    EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Warning);
    EXPECT_EQ(finishDate->text(), QStringLiteral("02/30/2026"));
    EXPECT_TRUE(finishDate->hasFocus());

    // OK refuses the ride as long as the date is no day, and the date stays as typed.
    prompts.messages.clear();
    QTest::mouseClick(Control<QPushButton>(view, kOkButton), Qt::LeftButton);
    EXPECT_TRUE(Shown(notADay));
    EXPECT_FALSE(Shown(QStringLiteral("Changes Saved")));
    EXPECT_TRUE(RideEditState().Adding());
    EXPECT_EQ(finishDate->text(), QStringLiteral("02/30/2026"));
    EXPECT_EQ(RideCount(), 0);

    // A real day is taken as typed, written the program's way.
    prompts.messages.clear();
    TypeAndLeave(view, kFinishDate, QStringLiteral("7/5/2003"));
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(finishDate->text(), QStringLiteral("7/05/2003"));
    QTest::mouseClick(Control<QPushButton>(view, kOkButton), Qt::LeftButton);
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Changes Saved")});
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("FinishDate")).toInt(), 7052003);
}

TEST_F(RideEditorViewTest, TypedTimesAreTakenAsTypedAndTheArrowsStepThePartUnderTheCursor) {
    // Each typed time is read in 12-hour or 24-hour form, with or without seconds and leading
    // zero, and is shown as h:mm:ss AM/PM. Start 7:30 and finish 9:45 give an elapsed 2:15.
    CCranksheetView* view = Open(7042003, RideAction::Add);
    ASSERT_NE(view, nullptr);
    auto* start = Control<CDateTimePicker>(view, kStartTime);
    auto* finish = Control<CDateTimePicker>(view, kFinishTime);
    const struct {
        CDateTimePicker* picker;
        const char* typed;
        const char* shown;
        QTime time;
    } cases[] = {
        {start, "7:30:00 AM", "7:30:00 AM", QTime(7, 30)},
        {finish, "09:45:00 AM", "9:45:00 AM", QTime(9, 45)},
        {finish, "19:30", "7:30:00 PM", QTime(19, 30)},
        {finish, "9:45 am", "9:45:00 AM", QTime(9, 45)},
    };
    for (const auto& c : cases) {
        TypeAndLeave(view, c.picker->objectName().toInt(), QString::fromLatin1(c.typed));
        EXPECT_EQ(c.picker->text(), QLatin1String(c.shown)) << c.typed;
        EXPECT_EQ(c.picker->DateTime().time(), c.time) << c.typed;
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(view->Controls().Text(kElapsedHours) + u':' + view->Controls().Text(kElapsedMinutes),
              QStringLiteral("2:15"));

    // The arrow keys step the minutes where the cursor stands.
    finish->setFocus(Qt::MouseFocusReason);
    // In "9:45:00 AM" the minutes are characters 2 and 3, so the cursor at 3 stands in them and
    // two Up presses make 9:47.
    finish->setCursorPosition(3);
    QTest::keyClick(finish, Qt::Key_Up);
    QTest::keyClick(finish, Qt::Key_Up);
    EXPECT_EQ(finish->text(), QStringLiteral("9:47:00 AM"));

    // A time that is none gets the time check's message and stays as typed.
    TypeAndLeave(view, kFinishTime, QStringLiteral("9:75 AM"));
    // The bad minute is named in the message. Typing 9:47 again then restores a valid time before
    // saving.
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("ERROR Invalid Minute  9:75 AM")});
    EXPECT_EQ(finish->text(), QStringLiteral("9:75 AM"));
    TypeAndLeave(view, kFinishTime, QStringLiteral("9:47"));

    prompts.messages.clear();
    QTest::mouseClick(Control<QPushButton>(view, kOkButton), Qt::LeftButton);
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Changes Saved")});
    // Times are stored as HHMMSS integers, so 7:30:00 is 73000 and 9:47:00 is 94700.
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("StartTime")).toInt(), 73000);
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("FinishTime")).toInt(), 94700);
}

TEST_F(RideEditorViewTest, OkRefusesAFinishBeforeTheStartAndKeepsTheFormAsTyped) {
    // The stored ride runs from 8:00 to 10:00. Through the window, the finish is typed as 7:15,
    // before the start.
    AddRide(2003070401, 1, 7042003,
            {{QStringLiteral("StartTime"), 80000},
             {QStringLiteral("FinishDate"), 7042003},
             {QStringLiteral("FinishTime"), 100000},
             {QStringLiteral("Distance"), 20.0}});
    CCranksheetView* view = Open();
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(Control<QPushButton>(view, kEditButton), Qt::LeftButton);
    auto* finish = Control<CDateTimePicker>(view, kFinishTime);
    TypeAndLeave(view, kFinishTime, QStringLiteral("7:15:00 AM"));
    EXPECT_EQ(prompts.Texts(), QStringList{LoadString(10670)}); // answered OK

    prompts.messages.clear();
    // OK repeats 10670 and refuses the save. Editing goes on, the picker keeps 7:15 and the focus,
    // and the table keeps 100000.
    QTest::mouseClick(Control<QPushButton>(view, kOkButton), Qt::LeftButton);
    EXPECT_TRUE(Shown(LoadString(10670)));
    EXPECT_FALSE(Shown(QStringLiteral("Changes Saved")));
    EXPECT_TRUE(RideEditState().Editing());
    EXPECT_EQ(view->Controls().Picture(kModePicture), kBitmapEditing);
    EXPECT_EQ(finish->text(), QStringLiteral("7:15:00 AM"));
    EXPECT_TRUE(finish->hasFocus());
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("FinishTime")).toInt(), 100000);
}

TEST_F(RideEditorViewTest, TheWindowShowsTheWholeFormAndScrollsWhenTheMainWindowIsSmaller) {
    // For each main-window size the editor opens with no action. Every visible numbered control on
    // each page is checked against the scroll viewport and the main window's area. 1024x720 and
    // 1024x768 must show the whole form, while 800x600 must cut some controls and show a
    // horizontal scroll bar.
    const struct {
        QSize mainWindow;
        bool whole;
    } cases[] = {{{1024, 720}, true}, {{1024, 768}, true}, {{800, 600}, false}};
    for (const auto& c : cases) {
        const std::string size = QStringLiteral("%1x%2")
                                     .arg(c.mainWindow.width())
                                     .arg(c.mainWindow.height())
                                     .toStdString();
        frame->resize(c.mainWindow);
        // Processing events lets the resize take effect before the editor sizes itself to the
        // frame.
        QApplication::processEvents();
        CChildFrame* window = OpenRideEditor(*frame, 7042003, RideAction::None);
        ASSERT_NE(window, nullptr) << size;
        QApplication::processEvents();
        auto* view = dynamic_cast<CCranksheetView*>(window->View());
        ASSERT_NE(view, nullptr) << size;
        auto* scroll = view->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr) << size;
        // Every control shown on the form, the sheet's tabs and whichever page is in front
        // included, lies inside the window's part of the main window and inside the scroll
        // area's view.
        const QRect area = frame->WindowArea().viewport()->rect();
        for (int page = 0; page < view->Sheet().count(); ++page) {
            view->Sheet().setCurrentIndex(page);
            QApplication::processEvents();
            int shown = 0, cut = 0;
            for (QWidget* w : view->findChildren<QWidget*>()) {
                bool numbered = false;
                // Only widgets whose object name is a number, which are the form's controls, are
                // counted. Hidden widgets, such as those of pages behind the front one, are
                // skipped.
                w->objectName().toInt(&numbered);
                if (!numbered || !w->isVisible())
                    continue;
                ++shown;
                const QRect inView(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
                const QRect inArea(w->mapTo(frame->WindowArea().viewport(), QPoint(0, 0)),
                                   w->size());
                if (!scroll->viewport()->rect().contains(inView) || !area.contains(inArea))
                    ++cut;
            }
            // More than 45 counted controls shows the page was laid out, so a result of no cuts
            // cannot come from an empty view.
            EXPECT_GT(shown, 45) << size << " page " << page;
            EXPECT_EQ(cut == 0, c.whole) << size << " page " << page;
        }
        view->Sheet().setCurrentIndex(0);
        QApplication::processEvents();
        EXPECT_EQ(scroll->horizontalScrollBar()->isVisible(), !c.whole) << size;
        if (!c.whole) {
            // Scrolled to its end, the form shows the sheet's far corner.
            scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            QApplication::processEvents();
            const QPoint corner =
                view->Sheet().mapTo(scroll->viewport(), view->Sheet().rect().bottomRight());
            EXPECT_TRUE(scroll->viewport()->rect().contains(corner)) << size;
        }
        // The window is closed and events processed, so each size opens a fresh editor.
        window->close();
        QApplication::processEvents();
    }
}

TEST_F(RideEditorViewTest, TheHeartRateRowAndTheWeatherColumnsLineUp) {
    CCranksheetView* view = Open();
    ASSERT_NE(view, nullptr);
    // Where a control of a page lies on the page, after the page was shown.
    auto place = [&](int page, int id) {
        view->Sheet().setCurrentIndex(page);
        QApplication::processEvents();
        QWidget* w = view->Pages()[page]->findChild<QWidget*>(QString::number(id));
        return w ? QRect(w->mapTo(view->Pages()[page], QPoint(0, 0)), w->size()) : QRect();
    };

    // Max, Avg and Min stand over the hours, minutes and seconds of every zone time.
    const int rates[] = {kHeartRateMax, kHeartRateAvg, kHeartRateMin};
    const int zones[][3] = {{kAboveHours, kAboveMinutes, kAboveSeconds},
                            {kInHours, kInMinutes, kInSeconds},
                            {kBelowHours, kBelowMinutes, kBelowSeconds}};
    // For Max, Avg and Min in turn, every zone's hours, minutes or seconds field shares that
    // rate's left edge and lies below it.
    for (int part = 0; part < 3; ++part) {
        const QRect rate = place(1, rates[part]);
        ASSERT_TRUE(rate.isValid()) << part;
        for (const auto& zone : zones) {
            const QRect field = place(1, zone[part]);
            EXPECT_EQ(field.left(), rate.left()) << zone[part];
            EXPECT_GT(field.top(), rate.bottom()) << zone[part];
        }
    }
    // The heart-rate unit label lies to the right of Min.
    EXPECT_GT(place(1, kHeartRateUnit).left(), place(1, kHeartRateMin).right());

    // Start, Mid and End: a temperature, a wind speed and a weather list filling each column, the
    // columns side by side, the unit labels after the End column.
    const int columns[][3] = {{kStartTemp, kStartWind, kStartWx},
                              {kMidTemp, kMidWind, kMidWx},
                              {kEndTemp, kEndWind, kEndWx}};
    // lastRight starts at -1, so the first column passes at any left edge of 0 or more.
    int lastRight = -1;
    for (const auto& column : columns) {
        const QRect top = place(2, column[0]);
        for (int id : column) {
            EXPECT_EQ(place(2, id).left(), top.left()) << id;
            EXPECT_EQ(place(2, id).width(), top.width()) << id;
        }
        // The columns go left to right without overlapping.
        EXPECT_GT(top.left(), lastRight) << column[0];
        lastRight = top.right();
    }
    // The Start and End weather lists have the same width.
    EXPECT_EQ(place(2, kStartWx).width(), place(2, kEndWx).width());
    for (int unit : {kTempUnit, kWindUnit})
        EXPECT_GT(place(2, unit).left(), lastRight) << unit;
}

TEST_F(RideEditorViewTest, OpensOnADayWithAnActionAndActivatesAnOpenEditorWithoutOne) {
    // Opened with Add on July 5, the editor starts adding ride 2003070501. A second open for July
    // 6 with Delete returns the same window and opens no other. The day and the adding mode stay
    // as they were.
    CCranksheetView* view = Open(7052003, RideAction::Add);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(RideEditState().Adding());
    EXPECT_EQ(view->Controls().Text(kRideId), QStringLiteral("2003070501"));
    EXPECT_EQ(view->Controls().Picture(kModePicture), kBitmapAdding);

    CChildFrame* first = FindRideEditor(*frame);
    EXPECT_EQ(OpenRideEditor(*frame, 7062003, RideAction::Delete), first);
    EXPECT_EQ(frame->Documents().OpenWindows().size(), 1);
    EXPECT_EQ(view->Editor().SelectedDateNumber(), 7052003);
    EXPECT_TRUE(RideEditState().Adding());
}

TEST_F(RideEditorViewTest, TypingClickingAndLeavingFieldsReachTheEditor) {
    // A second window is opened first, so its recompute count shows that the save reached it.
    CountingView* other = OpenOtherWindow();
    ASSERT_NE(other, nullptr);
    CCranksheetView* view = Open();
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(Control<QPushButton>(view, kAddNewButton), Qt::LeftButton);
    ASSERT_TRUE(RideEditState().Adding());

    auto* distance = Control<QLineEdit>(view, kDistance);
    distance->setFocus(Qt::MouseFocusReason);
    distance->selectAll();
    // "12,5" becomes 12.00 on leaving, with message 10703, and the focus stays on the distance
    // field.
    QTest::keyClicks(distance, QStringLiteral("12,5"));
    Control<QLineEdit>(view, kElevation)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(prompts.Texts(), QStringList{LoadString(10703)});
    EXPECT_EQ(distance->text(), QStringLiteral("12.00"));
    EXPECT_TRUE(distance->hasFocus());

    // The up-down control steps the field within its range.
    auto* minutes = Control<CSpinButtons>(view, kRidingMinutesSpin);
    Control<QLineEdit>(view, kRidingMinutes)->setText(QStringLiteral("59"));
    // Step(+1) at 59 stays at 59, the field's maximum, and Step(-1) gives 58.
    minutes->Step(+1);
    EXPECT_EQ(Control<QLineEdit>(view, kRidingMinutes)->text(), QStringLiteral("59"));
    minutes->Step(-1);
    EXPECT_EQ(Control<QLineEdit>(view, kRidingMinutes)->text(), QStringLiteral("58"));

    prompts.messages.clear();
    QTest::mouseClick(Control<QPushButton>(view, kOkButton), Qt::LeftButton);
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Changes Saved")});
    EXPECT_DOUBLE_EQ(RideValue(2003070401, QStringLiteral("Distance")).toDouble(), 12.0);
    // The riding time is the default 4 hours plus the 58 minutes: 4 × 3600 + 58 × 60 = 17880
    // seconds.
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("RidingTime")).toInt(), 4 * 3600 + 58 * 60);
    EXPECT_EQ(other->recomputes, 1);
    EXPECT_EQ(view->Controls().Text(kRideOfDay), QStringLiteral("Ride 1 of 1"));
}

TEST_F(RideEditorViewTest, ChangesWhileOnlyViewingAreRefusedOrLeadToAnEdit) {
    AddRide(
        2003070401, 1, 7042003,
        {{QStringLiteral("Distance"), 10.0}, {QStringLiteral("Notes"), QStringLiteral("Hilly")}});
    AddRide(2003070402, 1, 7042003, {{QStringLiteral("Distance"), 20.0}});
    CCranksheetView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Controls().Text(kRideOfDay), QStringLiteral("Ride 2 of 2"));
    // The previous-ride command goes through the frame's command router, as a menu item would send
    // it.
    ASSERT_TRUE(frame->Router().Execute(kCmdPreviousRide));
    EXPECT_EQ(view->Controls().Text(kRideOfDay), QStringLiteral("Ride 1 of 2"));
    EXPECT_EQ(view->Controls().Text(kRideId), QStringLiteral("2003070401"));

    // A page refuses a change and shows the ride as stored again.
    auto* notes = Control<QPlainTextEdit>(view, kNotesText);
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("Hilly"));
    // Typing into the notes while viewing gives 12203, and the stored "Hilly" is shown again.
    notes->insertPlainText(QStringLiteral("x"));
    EXPECT_EQ(prompts.Texts(), QStringList{LoadString(12203)});
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("Hilly"));

    // The form asks to edit the ride.
    prompts.messages.clear();
    // Typing into the distance while viewing gives 12200. With no answer queued, editing begins
    // and the distance shows the stored 10.00.
    QTest::keyClicks(Control<QLineEdit>(view, kDistance), QStringLiteral("5"));
    EXPECT_EQ(prompts.Texts(), QStringList{LoadString(12200)});
    EXPECT_TRUE(RideEditState().Editing());
    EXPECT_EQ(view->Controls().Text(kDistance), QStringLiteral("10.00"));

    // Typing into a list while editing drops it down.
    prompts.messages.clear();
    auto* types = Control<QComboBox>(view, kRideType);
    // Typing R into the ride-type list while editing gives 12202 and drops the list down, leaving
    // nothing chosen.
    QTest::keyClicks(types, QStringLiteral("R"));
    EXPECT_EQ(prompts.Texts(), QStringList{LoadString(12202)});
    EXPECT_TRUE(types->view()->isVisible());
    types->hidePopup();
    EXPECT_EQ(types->currentText(), QString());
}

TEST_F(RideEditorViewTest, TheBikeDataListsAnswerTheKeyboardAndFollowTheEquipmentSetup) {
    // Bike Road (1) names wheel 7, Aero, whose tire is 9, Slick. Gravel names wheel -1.
    Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeName, UseFWheelID) VALUES (1, 'Road', 7), "
                        "(2, 'Gravel', -1)"));
    Exec(
        QStringLiteral("INSERT INTO Wheels (WheelID, WheelName, UseTireID) VALUES (7, 'Aero', 9)"));
    Exec(QStringLiteral("INSERT INTO Tires (TireID, TireName) VALUES (9, 'Slick')"));
    CCranksheetView* view = Open(7042003, RideAction::Add);
    ASSERT_NE(view, nullptr);
    QWidget* page = view->Pages()[0];
    auto* bikes = Control<QComboBox>(page, kBikeList);
    auto* front = Control<QComboBox>(page, kFrontWheelList);
    auto* tire = Control<QComboBox>(page, kFrontTireList);
    ASSERT_TRUE(bikes && front && tire);
    EXPECT_TRUE(bikes->isVisible());

    // The arrow keys choose, and the bike's wheel and its tire follow.
    bikes->setFocus(Qt::TabFocusReason);
    // Down from no selection chooses Road, and the front wheel and tire lists follow the bike's
    // setup.
    QTest::keyClick(bikes, Qt::Key_Down);
    EXPECT_EQ(bikes->currentText(), QStringLiteral("Road"));
    EXPECT_EQ(front->currentText(), QStringLiteral("Aero"));
    EXPECT_EQ(tire->currentText(), QStringLiteral("Slick"));
    // Typed text is refused; emptying the list empties what the bike brought.
    QTest::keyClicks(bikes, QStringLiteral("x"));
    EXPECT_EQ(prompts.Texts(), QStringList{LoadString(12202)});
    bikes->hidePopup();
    EXPECT_EQ(bikes->currentText(), QStringLiteral("Road"));
    // Deleting the list's text clears the bike and the wheel and tire it brought with it.
    bikes->lineEdit()->selectAll();
    QTest::keyClick(bikes->lineEdit(), Qt::Key_Delete);
    EXPECT_EQ(bikes->currentIndex(), -1);
    EXPECT_EQ(front->currentIndex(), -1);
    EXPECT_EQ(tire->currentIndex(), -1);
    // Road is chosen again before OK. The stored ride has bike 1 and front tire 9, and rear tire
    // -1 because no rear tire was chosen.
    QTest::keyClick(bikes, Qt::Key_Down);
    QTest::mouseClick(Control<QPushButton>(view, kOkButton), Qt::LeftButton);
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("BikeID")).toInt(), 1);
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("FrontTireID")).toInt(), 9);
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("RearTireID")).toInt(), -1);

    // A bike set up while the editor is open shows in its list once the setup closes; the ride
    // shown keeps its selection.
    Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeName) VALUES (3, 'Tandem')"));
    // RefreshAllWindows rebuilds the bike list. Tandem is added as the third entry, and Road stays
    // chosen.
    frame->RefreshAllWindows(false, true, true);
    EXPECT_EQ(bikes->count(), 3);
    EXPECT_EQ(bikes->itemText(2), QStringLiteral("Tandem"));
    EXPECT_EQ(bikes->currentText(), QStringLiteral("Road"));
}

TEST_F(RideEditorViewTest, NotesStopAtTheirLimitAndClosingCancelsTheEdit) {
    CCranksheetView* view = Open(7042003, RideAction::Add);
    ASSERT_NE(view, nullptr);
    auto* notes = Control<QPlainTextEdit>(view, kNotesText);
    // 1273 letters plus a line break that counts as two reach the 1275 limit, shown in the counter
    // along with a message. One more letter is refused, so the text stays 1274 characters long.
    notes->insertPlainText(QString(1273, u'a'));
    notes->insertPlainText(QStringLiteral("\n")); // a line break counts two
    EXPECT_EQ(view->Controls().Text(kNotesCount), QStringLiteral("1275"));
    EXPECT_EQ(prompts.Texts(),
              QStringList{QStringLiteral("Text cannot be more than 1275 Characters")});
    notes->insertPlainText(QStringLiteral("b"));
    EXPECT_EQ(notes->toPlainText().size(), 1274);
    EXPECT_EQ(view->Controls().Text(kNotesCount), QStringLiteral("1275"));

    prompts.messages.clear();
    // Closing the window while adding cancels with a message, ends adding, removes the editor and
    // stores nothing.
    FindRideEditor(*frame)->close();
    QApplication::processEvents();
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Editor Closed - Edit Canceled")});
    EXPECT_FALSE(RideEditState().Adding());
    EXPECT_EQ(FindRideEditor(*frame), nullptr);
    EXPECT_EQ(RideCount(), 0);
}

TEST_F(RideEditorViewTest, PickingADayWhileEditingCancelsAndTheSaveMessageFillsTheRow) {
    AddRide(2003070401, 1, 7042003, {{QStringLiteral("Notes"), QStringLiteral("Flat")}});
    CCranksheetView* view = Open();
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(Control<QPushButton>(view, kEditButton), Qt::LeftButton);
    ASSERT_TRUE(RideEditState().Editing());

    // The registered message makes the pages write into the ride row, without storing it.
    auto* notes = Control<QPlainTextEdit>(view, kNotesText);
    notes->selectAll();
    notes->insertPlainText(QStringLiteral("Rolling"));
    // The registered window message makes the pages write into the document's current ride row.
    // The row's notes read "Rolling", while the table still holds "Flat".
    QEvent saving(platform::RegisterWindowMessage(QStringLiteral("Record Is Being Saved")));
    QCoreApplication::sendEvent(view, &saving);
    auto& doc = static_cast<CCranksheetDoc&>(FindRideEditor(*frame)->Document());
    EXPECT_EQ(doc.Rides().GetText(QStringLiteral("Notes")), QStringLiteral("Rolling"));
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("Notes")).toString(), QStringLiteral("Flat"));

    // Selecting July 8 on the calendar widget cancels the edit and moves the editor to 7082003.
    // The stored notes are left as "Flat".
    Control<QCalendarWidget>(view, kCalendar)->setSelectedDate(QDate(2003, 7, 8));
    EXPECT_TRUE(Shown(QStringLiteral("New Date Selected - Edit Canceled")));
    EXPECT_FALSE(RideEditState().Editing());
    EXPECT_EQ(view->Editor().SelectedDateNumber(), 7082003);
    EXPECT_EQ(RideValue(2003070401, QStringLiteral("Notes")).toString(), QStringLiteral("Flat"));
}

} // namespace
