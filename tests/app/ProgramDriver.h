#pragma once
// Driving the running program headless as a user does: the setup lists, the current cyclist
// dialog, the ride editor's distance and OK, and reading what the calendar, the lifetime report
// and the editor show.

#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "reports/calendar/CalendarDoc.h"
#include "reports/calendar/CalendarView.h"
#include "reports/tables/RiderStatsDoc.h"
#include "reports/tables/RiderStatsView.h"
#include "resources/Commands.h"
#include "rides/CranksheetView.h"
#include "rides/RideControls.h"
#include "tests/setup/DialogDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace driver {

constexpr int kListAdd = 1040, kListName = 1006, kClose = 2, kOk = 1, kCyclistCombo = 1239;
constexpr int kSetupCyclistsDlg = 171, kEditCyclistDlg = 172, kSetupCoursesDlg = 161,
              kEditCourseDlg = 162, kCurrentCyclistDlg = 173;

// Adds an item through a setup list (161 courses, 171 cyclists) and its edit dialog.
inline void AddThroughSetupList(CMainFrame& frame, int command, int listId, int editId,
                                const QString& name) {
    WhenShown(listId, [=](QDialog& list) {
        WhenShown(editId, [=](QDialog& edit) {
            TypeInto(edit, kListName, name);
            Click(edit, kOk);
        });
        Click(list, kListAdd);
        Click(list, kClose);
    });
    ASSERT_TRUE(frame.Router().Execute(command));
}

inline void AddCyclist(CMainFrame& frame, const QString& name) {
    AddThroughSetupList(frame, kCmdSetupCyclists, kSetupCyclistsDlg, kEditCyclistDlg, name);
}

// Current Cyclist > Change, picking the cyclist by name.
inline void ChooseCyclist(CMainFrame& frame, const QString& name) {
    WhenShown(kCurrentCyclistDlg, [name](QDialog& dlg) {
        auto* list = Control<QComboBox>(dlg, kCyclistCombo);
        list->setCurrentIndex(list->findText(name));
        Click(dlg, kOk);
    });
    ASSERT_TRUE(frame.Router().Execute(kCmdChangeCyclist));
}

template <typename View> std::vector<View*> ViewsOf(CMainFrame& frame) {
    std::vector<View*> views;
    for (CChildFrame* window : frame.Documents().OpenWindows())
        if (auto* view = dynamic_cast<View*>(window->View()))
            views.push_back(view);
    return views;
}

inline CCalendarView* Calendar(CMainFrame& frame) {
    const auto views = ViewsOf<CCalendarView>(frame);
    return views.empty() ? nullptr : views.front();
}

// The calendar's first value line (total distance) on a day's square.
inline QString DayDistance(const CCalendarView& calendar, const QDate& day) {
    const CCalendarDoc& doc = calendar.CalendarDoc();
    for (int cell = 0; cell < CCalendarDoc::kGridDays; ++cell)
        if (doc.GridDate(cell) == day)
            return doc.Day(cell).values[0];
    return QStringLiteral("not in the grid");
}

// The lifetime report's first statistic (total distance).
inline QString LifetimeDistance(CMainFrame& frame) {
    const auto views = ViewsOf<CRiderStatsView>(frame);
    return views.empty() ? QStringLiteral("no report")
                         : views.front()->StatsDocument().Results()[0].valueText;
}

inline QString FieldText(QWidget& form, int id) {
    auto* field = form.findChild<QLineEdit*>(QString::number(id));
    return field ? field->text() : QStringLiteral("no field %1").arg(id);
}

inline void ClickButton(QWidget& form, int id) {
    QTest::mouseClick(form.findChild<QPushButton*>(QString::number(id)), Qt::LeftButton);
}

// Types a distance over the field and presses OK.
inline void TypeDistanceAndSave(CCranksheetView& editor, const QString& distance) {
    auto* field = editor.findChild<QLineEdit*>(QString::number(ride::kDistance));
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClicks(field, distance);
    ClickButton(editor, ride::kOkButton);
}

} // namespace driver
