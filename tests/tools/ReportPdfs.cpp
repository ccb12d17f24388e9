// report-pdfs DATABASE OUTPUT_FOLDER [--cyclists N]: prints every report of the program to PDF,
// one file per report under a stable name, over a copy of the database (the file given is never
// opened for writing). The program runs headless in a temporary settings and data folder, with
// today fixed at 14 December 2026; the report commands run through the main frame as from the
// menus and their dialogs are answered as a user would. Each report is printed for the first N
// cyclists of the cyclist list (2 unless told), those of every cyclist (component ride lists,
// maintenance) once, and all of them once more in metric units for the first cyclist. Two runs
// over the same database give the same reports, so that tests/tools/compare-report-pdfs.sh can
// hold one run against another.
// Exit status 0 when every report was printed, 1 otherwise.
#include "app/CranksheetApp.h"
#include "app/MainFrame.h"
#include "core/AppState.h"
#include "core/StartupSteps.h"
#include "core/UnitPrefs.h"
#include "resources/Commands.h"
#include "resources/Menus.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"
#include "tests/support/TestApp.h"
#include "tests/tools/ReportFacts.h"
#include "tests/tools/ReportRun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <cstdio>

namespace {

// The dialogs and controls the report commands ask with, by their numbers.
namespace Dlg {
constexpr int kYearPrompt = 142, kYearPromptEdit = 1130;
constexpr int kSelectDate = 131, kSelectDatePicker = 1002;
constexpr int kCurCyclist = 173;
constexpr int kSelectCourse = 152, kCourseList = 1142;
constexpr int kSelectComponent = 207, kComponentList = 1351;
constexpr int kMaintQuery = 184, kAvailableFields = 1347, kAddField = 1349;
constexpr int kItemNames = 190;
constexpr int kSelectReport = 192, kReportYear = 1219, kGraphicReport = 1364;
} // namespace Dlg

// The measures and chart types of the Select Report dialog: button number and name.
struct Choice {
    int id;
    const char* name;
};
constexpr Choice kMeasures[] = {
    {1356, "distance"}, {1357, "time"}, {1358, "rides"}, {1359, "elevation"}};
constexpr Choice kCharts[] = {{1353, "pie"}, {1354, "bar"}, {1355, "line"}};

// The commands of the Select Report dialog.
constexpr Choice kSelectReports[] = {
    {kCmdBikeStatsYtd, "ytd-bike-stats"},
    {kCmdBikeStatsAllYears, "all-years-bike-stats"},
    {kCmdMonthStatsYtd, "ytd-month-stats"},
    {kCmdMonthStatsAllYears, "all-years-month-stats"},
    {kCmdAllYearsTotals, "all-years-totals"},
    {kCmdDistancesYtdMiles, "ytd-distances-mi"},
    {kCmdDistancesYtdKm, "ytd-distances-km"},
    {kCmdDistancesAllYearsMiles, "all-years-distances-mi"},
    {kCmdDistancesAllYearsKm, "all-years-distances-km"},
};

// The reports of every cyclist at once: the component ride lists and the maintenance reports.
constexpr Choice kComponentLists[] = {
    {kCmdRidesForBike, "bike"},   {kCmdRidesForFork, "fork"}, {kCmdRidesForCassette, "cassette"},
    {kCmdRidesForWheel, "wheel"}, {kCmdRidesForTire, "tire"},
};
constexpr Choice kMaintReports[] = {
    {kCmdMaintBike, "bike"},   {kCmdMaintFork, "fork"}, {kCmdMaintCassette, "cassette"},
    {kCmdMaintWheel, "wheel"}, {kCmdMaintTire, "tire"},
};

QString Month(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM"));
}

void Accept(QDialog& dialog) {
    dialog.accept();
}

DialogAnswer YearAnswer(int year) {
    return {Dlg::kYearPrompt, [year](QDialog& dialog) {
                if (auto* edit = ControlAs<QLineEdit>(dialog, Dlg::kYearPromptEdit)) {
                    edit->setText(QString::number(year));
                    Accept(dialog);
                }
            }};
}

DialogAnswer DateAnswer(const QDate& day) {
    return {Dlg::kSelectDate, [day](QDialog& dialog) {
                if (auto* picker = ControlAs<QCalendarWidget>(dialog, Dlg::kSelectDatePicker)) {
                    picker->setSelectedDate(day);
                    Accept(dialog);
                }
            }};
}

// Chooses the entry `pick` names in the drop-down list of the dialog (none when it gives -1).
DialogAnswer ComboAnswer(int dialogId, int listId, std::function<int(const QComboBox&)> pick) {
    return {dialogId, [listId, pick](QDialog& dialog) {
                auto* list =
                    listId ? ControlAs<QComboBox>(dialog, listId) : dialog.findChild<QComboBox*>();
                const int index = list ? pick(*list) : -1;
                if (index >= 0 && index < list->count()) {
                    list->setCurrentIndex(index);
                    Accept(dialog);
                }
            }};
}

DialogAnswer IndexAnswer(int dialogId, int listId, int index) {
    return ComboAnswer(dialogId, listId, [index](const QComboBox& list) {
        return index < 0 ? list.count() + index : index;
    });
}

// The Select Report dialog: the year (when it asks for one), then the text report or a chart.
DialogAnswer SelectReportAnswer(int year, const Choice* measure, const Choice* chart) {
    return {Dlg::kSelectReport, [=](QDialog& dialog) {
                auto* edit = ControlAs<QLineEdit>(dialog, Dlg::kReportYear);
                if (!edit)
                    return;
                if (edit->isEnabled())
                    edit->setText(QString::number(year));
                if (measure) {
                    auto* graphic = ControlAs<QAbstractButton>(dialog, Dlg::kGraphicReport);
                    auto* m = ControlAs<QAbstractButton>(dialog, measure->id);
                    auto* c = ControlAs<QAbstractButton>(dialog, chart->id);
                    if (!graphic || !m || !c)
                        return;
                    graphic->click();
                    m->click();
                    c->click();
                    if (!m->isChecked() || !c->isChecked())
                        return;
                }
                Accept(dialog);
            }};
}

// What the Select Report dialog of a command offers: whether it asks for a year, and the
// measures and chart types it enables for a graphic report.
struct Offer {
    bool asksYear = false;
    QList<const Choice*> measures, charts;
};

Offer ReadOffer(ReportRun& run, const Choice& command) {
    Offer offer;
    run.Answer(QStringLiteral("offer of ") + QLatin1String(command.name), command.id,
               {Dlg::kSelectReport, [&offer](QDialog& dialog) {
                    if (auto* edit = ControlAs<QLineEdit>(dialog, Dlg::kReportYear))
                        offer.asksYear = edit->isEnabled();
                    if (auto* graphic = ControlAs<QAbstractButton>(dialog, Dlg::kGraphicReport))
                        graphic->click();
                    for (const Choice& m : kMeasures)
                        if (auto* b = ControlAs<QAbstractButton>(dialog, m.id); b && b->isEnabled())
                            offer.measures << &m;
                    for (const Choice& c : kCharts)
                        if (auto* b = ControlAs<QAbstractButton>(dialog, c.id); b && b->isEnabled())
                            offer.charts << &c;
                    dialog.reject();
                }});
    return offer;
}

void PrintSelectReports(ReportRun& run, const QString& prefix, int year) {
    for (const Choice& command : kSelectReports) {
        const Offer offer = ReadOffer(run, command);
        if (offer.measures.isEmpty() || offer.charts.isEmpty())
            run.Fail(QLatin1String(command.name) + QStringLiteral(": no chart offered"));
        QString base = prefix + QLatin1String(command.name);
        if (offer.asksYear)
            base += QStringLiteral("-%1").arg(year);
        run.Print(base + QStringLiteral("-text"), command.id,
                  SelectReportAnswer(year, nullptr, nullptr));
        for (const Choice* m : offer.measures)
            for (const Choice* c : offer.charts)
                run.Print(base + QStringLiteral("-%1-%2").arg(QLatin1String(m->name),
                                                              QLatin1String(c->name)),
                          command.id, SelectReportAnswer(year, m, c));
    }
}

// The reports of the current cyclist, each file name beginning with the prefix.
void PrintCyclistReports(ReportRun& run, const QString& prefix, const CyclistFacts& facts) {
    for (const QDate& month : facts.calendarMonths)
        run.Print(prefix + QStringLiteral("calendar-") + Month(month), kCmdNewCalendar,
                  DateAnswer(month));
    run.Print(prefix + QStringLiteral("stats-lifetime"), kCmdStatsLifetime, {});
    for (int year : facts.years) {
        const QString y = QString::number(year);
        run.Print(prefix + QStringLiteral("stats-year-") + y, kCmdStatsYear, YearAnswer(year));
        run.Print(prefix + QStringLiteral("rides-year-") + y, kCmdRidesForYear, YearAnswer(year));
        run.Print(prefix + QStringLiteral("temperature-plot-") + y, kCmdTemperaturePlot,
                  YearAnswer(year));
    }
    const QDate busy = facts.calendarMonths.value(0);
    run.Print(prefix + QStringLiteral("stats-month-") + Month(busy), kCmdStatsMonth,
              DateAnswer(busy));
    run.Print(prefix + QStringLiteral("rides-month-") + Month(busy), kCmdRidesForMonth,
              DateAnswer(busy));
    run.Print(prefix + QStringLiteral("rides-week-") + facts.busyDay.toString(Qt::ISODate),
              kCmdRidesForWeek, DateAnswer(facts.busyDay));
    for (qint32 course : facts.courses)
        run.Print(prefix + QStringLiteral("course-%1").arg(course), kCmdCourseStats,
                  ComboAnswer(Dlg::kSelectCourse, Dlg::kCourseList,
                              [course](const QComboBox& l) { return l.findData(course); }));
    PrintSelectReports(run, prefix, facts.years.value(0));
}

// The reports that list the items and rides of every cyclist, each file name beginning with the
// prefix.
void PrintSharedReports(ReportRun& run, const QString& prefix) {
    for (const Choice& type : kComponentLists)
        for (const auto& [index, which] : {std::pair{0, "first"}, std::pair{-1, "last"}})
            run.Print(prefix + QStringLiteral("rides-for-%1-%2")
                                   .arg(QLatin1String(type.name), QLatin1String(which)),
                      type.id, IndexAnswer(Dlg::kSelectComponent, Dlg::kComponentList, index));
    run.Print(prefix + QStringLiteral("maint-history"), kCmdMaintHistory,
              {Dlg::kMaintQuery, Accept});
    run.Print(prefix + QStringLiteral("maint-history-sorted"), kCmdMaintHistory,
              {Dlg::kMaintQuery, [](QDialog& dialog) {
                   auto* fields = ControlAs<QListWidget>(dialog, Dlg::kAvailableFields);
                   auto* add = ControlAs<QAbstractButton>(dialog, Dlg::kAddField);
                   if (!fields || !add || fields->count() == 0)
                       return;
                   // The service date, the first field offered.
                   fields->setCurrentRow(0);
                   add->click();
                   Accept(dialog);
               }});
    for (const Choice& type : kMaintReports)
        run.Print(prefix + QStringLiteral("maint-") + QLatin1String(type.name), type.id,
                  {Dlg::kItemNames, Accept});
    run.Print(prefix + QStringLiteral("service-due"), kCmdServiceDue, {});
}

// The metric units of every kind that has them (the program starts in the US units), the
// elevation rate as the configuration sheet derives it from the distance and elevation units.
constexpr std::pair<int, int> kMetricUnits[] = {
    {kUnitDistance, 1001},  {kUnitElevation, 1004}, {kUnitElevationRate, 1025},
    {kUnitFluid, 1005},     {kUnitBikeSpeed, 1015}, {kUnitTemperature, 1017},
    {kUnitWindspeed, 1015}, {kUnitWeight, 1020}};

// Makes the cyclist of that place in the Select the current Cyclist list the current one; what
// the reports are asked for, none when the list has no such cyclist.
std::optional<CyclistFacts> ChooseCyclist(ReportRun& run, CAppState& state, int index) {
    const QString what = QStringLiteral("cyclist %1").arg(index + 1);
    if (!run.Answer(what, kCmdChangeCyclist, IndexAnswer(Dlg::kCurCyclist, 0, index)))
        return std::nullopt;
    std::printf("%s: %d %s\n", qPrintable(what), state.CurCyclistID(),
                qPrintable(state.CurCyclistName()));
    return ReadCyclistFacts(state.CurCyclistID());
}

// Every command of the Reports menu, and the calendar's, must have been run.
void CollectCommands(const std::vector<MenuNode>& nodes, bool inReports, QSet<int>* out) {
    for (const MenuNode& node : nodes) {
        const bool reports = inReports || node.text == QStringLiteral("&Reports");
        if (node.kind == MenuNode::Kind::Item && reports)
            out->insert(node.command);
        CollectCommands(node.children, reports, out);
    }
}

void CheckCoverage(ReportRun& run, const QSet<int>& ran) {
    QSet<int> offered{kCmdNewCalendar};
    CollectCommands(MenuLayout(kMainMenu), false, &offered);
    for (int command : offered)
        if (!ran.contains(command))
            run.Fail(QStringLiteral("the report command %1 was not printed").arg(command));
}

struct Arguments {
    QString database, output;
    int cyclists = 2;
};

std::optional<Arguments> ParseArguments() {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints every report of the program over a copy of the database to PDF."));
    parser.addHelpOption();
    const QCommandLineOption cyclists(QStringLiteral("cyclists"),
                                      QStringLiteral("For how many cyclists (default 2)."),
                                      QStringLiteral("n"), QStringLiteral("2"));
    parser.addOption(cyclists);
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("The database."));
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("The PDF folder."));
    parser.process(QCoreApplication::arguments());
    const QStringList args = parser.positionalArguments();
    Arguments a;
    bool ok = false;
    a.cyclists = parser.value(cyclists).toInt(&ok);
    if (args.size() != 2 || !ok || a.cyclists < 1) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return std::nullopt;
    }
    a.database = args[0];
    a.output = args[1];
    return a;
}

int Run(const Arguments& a) {
    QDir output(a.output);
    if (!QDir().mkpath(a.output) || !output.entryList({QStringLiteral("*.pdf")}).isEmpty()) {
        std::fprintf(stderr, "%s must be an empty or new folder\n", qPrintable(a.output));
        return 1;
    }
    const QString factsError = OpenFacts(a.database);
    if (!factsError.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(factsError));
        return 1;
    }

    TempEnvironment env;
    const FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    ScriptedPrompts prompts;
    // The first start finds the copy in its data folder and takes it as its database.
    const QString folder = startup::DefaultInstallFolder();
    QDir().mkpath(folder);
    if (!QFile::copy(a.database, folder + u'/' + QLatin1String(startup::kDatabaseFileName))) {
        std::fprintf(stderr, "Cannot copy %s\n", qPrintable(a.database));
        return 1;
    }
    CCranksheetApp program;
    if (!program.InitInstance(TestAppOptions())) {
        std::fprintf(stderr, "The program did not start: %s\n",
                     qPrintable(prompts.Texts().join(QStringLiteral(" | "))));
        return 1;
    }
    CMainFrame& frame = *program.MainFrame();
    frame.resize(1280, 800);
    ReportRun run(frame, prompts, output);
    if (!prompts.messages.isEmpty())
        run.Fail(QStringLiteral("start: ") + prompts.Texts().join(QStringLiteral(" | ")));
    prompts.messages.clear();

    for (int i = 0; i < a.cyclists && !run.Broken(); ++i)
        if (const auto facts = ChooseCyclist(run, program.AppState(), i))
            PrintCyclistReports(run, QStringLiteral("c%1-").arg(i + 1), *facts);
    PrintSharedReports(run, QStringLiteral("all-"));

    // Once more in metric units, for the first cyclist: every figure converted.
    for (const auto& [kind, code] : kMetricUnits)
        if (!program.Units().SetUnitCode(kind, code))
            run.Fail(QStringLiteral("unit %1 of kind %2 refused").arg(code).arg(kind));
    if (const auto facts = ChooseCyclist(run, program.AppState(), 0)) {
        PrintCyclistReports(run, QStringLiteral("c1-metric-"), *facts);
        PrintSharedReports(run, QStringLiteral("all-metric-"));
    }

    CheckCoverage(run, run.PrintedCommands());
    program.ExitInstance();
    std::printf("%lld reports printed to %s, %lld failures\n",
                static_cast<long long>(run.Printed().size()), qPrintable(output.absolutePath()),
                static_cast<long long>(run.Failures().size()));
    return run.Failures().isEmpty() ? 0 : 1;
}

// The offscreen platform's note at every window that sets its size hints says nothing here.
QtMessageHandler g_standardMessages = nullptr;

void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.contains(QStringLiteral("does not support propagateSizeHints")))
        g_standardMessages(type, context, text);
}

} // namespace

int main(int argc, char** argv) {
    // Headless, and with the same fonts and metrics whatever display the shell has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_standardMessages = qInstallMessageHandler(QuietMessages);
    QApplication app(argc, argv);
    const std::optional<Arguments> arguments = ParseArguments();
    return arguments ? Run(*arguments) : 2;
}
