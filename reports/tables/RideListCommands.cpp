/*
 * Registers the ride list commands with the frame and builds the TableReportRequest that each
 * command opens. The year, month and week commands prompt for a year or a day. They build a
 * request for the cyclist who is current when the command runs and open the kRidesByTime view. The
 * component commands prompt for one item of their type and open the kRidesByComponent view. Period
 * requests carry a forCyclist callback that rebuilds the same period for another cyclist.
 * Component requests leave it empty.
 */
#include "reports/tables/RideListCommands.h"

#include "core/AppState.h"
#include "core/DateTimeUtil.h"
#include "core/ProgramFrame.h"
#include "db/Recordset.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "reports/stats/SelectDateDlg.h"
#include "reports/stats/YearPromptDlg.h"
#include "reports/tables/SelectComponentDlg.h"
#include "resources/Commands.h"

namespace {

// The wait cursor is scoped to this call, so it stays up until the report has opened.
void OpenList(IProgramFrame& frame, const QString& viewClass, const TableReportRequest& request) {
    platform::CWaitCursor wait;
    OpenTableReport(frame, viewClass, request);
}

// One entry per component command; the registration loop gives each command the same handler with
// its own type.
const struct {
    int command;
    ComponentType type;
} kComponentCommands[] = {
    {kCmdRidesForBike, ComponentType::Bike},         {kCmdRidesForFork, ComponentType::Fork},
    {kCmdRidesForCassette, ComponentType::Cassette}, {kCmdRidesForTire, ComponentType::Tire},
    {kCmdRidesForWheel, ComponentType::Wheel},
};

} // namespace

TableReportRequest YearListRequest(qint32 cyclistId, const QString& cyclistName, int year) {
    // The selection covers the year's ride-ID range; the 0 and the two empty trailing fields
    // follow TableReportRequest's member order.
    TableReportRequest request{QString::asprintf("List of Rides for Year: %d", year),
                               QString::asprintf("%d List of Rides for ", year) + cyclistName,
                               RideSelection::Period(cyclistId, RideIdRange::ForYear(year)),
                               0,
                               NoRidesText(QString::asprintf(" in %d", year), cyclistName),
                               cyclistName,
                               {}};
    // The year is captured by value, so the callback stays valid after this call and yields the
    // same year for any cyclist.
    request.forCyclist = [year](qint32 id, const QString& name) {
        return YearListRequest(id, name, year);
    };
    return request;
}

TableReportRequest MonthListRequest(qint32 cyclistId, const QString& cyclistName, int year,
                                    int month) {
    const QString period = CAppState::MonthName(month) + QString::asprintf(" %d", year);
    TableReportRequest request{QStringLiteral("List of Rides for: ") + period,
                               period + QStringLiteral(" List of Rides for ") + cyclistName,
                               RideSelection::Period(cyclistId, RideIdRange::ForMonth(year, month)),
                               0,
                               NoRidesText(QStringLiteral(" in ") + period, cyclistName),
                               cyclistName,
                               {}};
    request.forCyclist = [year, month](qint32 id, const QString& name) {
        return MonthListRequest(id, name, year, month);
    };
    return request;
}

TableReportRequest WeekListRequest(qint32 cyclistId, const QString& cyclistName, const QDate& day) {
    // Qt numbers Monday 1 to Sunday 7.
    const QDate sunday = day.addDays(-(day.dayOfWeek() % 7));
    const QString week = CAppState::MonthName(sunday.month()) +
                         QString::asprintf(" %d, %d", sunday.day(), sunday.year());
    const QString title = QStringLiteral("List of Rides for Week Beginning: ") + week;
    TableReportRequest request{
        title,
        title + QStringLiteral(" for ") + cyclistName,
        RideSelection::Period(cyclistId, RideIdRange::ForDays(sunday, sunday.addDays(6))),
        0,
        NoRidesText(QStringLiteral(" in the week beginning ") + week, cyclistName),
        cyclistName,
        {}};
    // The Sunday is captured rather than the day, so the callback rebuilds the same week.
    request.forCyclist = [sunday](qint32 id, const QString& name) {
        return WeekListRequest(id, name, sunday);
    };
    return request;
}

TableReportRequest ComponentListRequest(const QString& name, const ComponentRides& rides,
                                        qint32 inUseDate) {
    const QString title = QStringLiteral("List Of Rides For ") + name;
    // Only a positive in-use date adds " since ..." to the second title and the no-rides text.
    const QString since =
        inUseDate > 0 ? QStringLiteral(" since ") + CDateTimeUtil::FormatDateNumber(inUseDate)
                      : QString();
    // The rides of every cyclist: the list stays as it is whoever is current.
    const RideSelection s =
        RideSelection::Component(rides, CDateTimeUtil::DateKeyFromDateNumber(inUseDate));
    // The cyclist name and forCyclist stay empty.
    return {title, title + since, s, 0, QStringLiteral("No rides with ") + name + since, {}, {}};
}

void RegisterRideListCommands(IProgramFrame& frame) {
    // The year prompt starts at the current year; if it is cancelled, nothing opens.
    frame.RegisterAppCommand(kCmdRidesForYear, [&frame] {
        CYearPromptDlg prompt(QStringLiteral("Enter a Year:"), platform::Today().year(),
                              frame.DialogParent());
        if (prompt.exec() != QDialog::Accepted)
            return;
        const CAppState& state = frame.AppState();
        OpenList(frame, TableReportViews::kRidesByTime,
                 YearListRequest(state.CurCyclistID(), state.CurCyclistName(), prompt.Year()));
    });
    frame.RegisterAppCommand(kCmdRidesForMonth, [&frame] {
        // Only the year and month of the chosen day are used.
        CSelectDateDlg dialog(platform::Today(), frame.DialogParent());
        if (dialog.exec() != QDialog::Accepted)
            return;
        const CAppState& state = frame.AppState();
        const QDate d = dialog.SelectedDate();
        OpenList(
            frame, TableReportViews::kRidesByTime,
            MonthListRequest(state.CurCyclistID(), state.CurCyclistName(), d.year(), d.month()));
    });
    frame.RegisterAppCommand(kCmdRidesForWeek, [&frame] {
        // Any day of the week selects that whole Sunday-to-Saturday week.
        CSelectDateDlg dialog(platform::Today(), frame.DialogParent());
        if (dialog.exec() != QDialog::Accepted)
            return;
        const CAppState& state = frame.AppState();
        OpenList(
            frame, TableReportViews::kRidesByTime,
            WeekListRequest(state.CurCyclistID(), state.CurCyclistName(), dialog.SelectedDate()));
    });
    for (const auto& c : kComponentCommands) {
        // The type is captured by value for each loop pass, and the frame by reference, so the
        // frame must outlive the registered commands.
        frame.RegisterAppCommand(c.command, [&frame, type = c.type] {
            CSelectComponentDlg dialog(type, QString::fromLatin1(CRecordset::kDefaultConnect),
                                       frame.DialogParent());
            if (dialog.exec() != QDialog::Accepted)
                return;
            // Without an item there are no rides to list.
            if (const auto chosen = dialog.Chosen())
                OpenList(frame, TableReportViews::kRidesByComponent,
                         ComponentListRequest(chosen->name, chosen->rides, chosen->inUseDate));
        });
    }
}
