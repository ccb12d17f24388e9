// The Service Due list in the running program: the status bar's count after a ride saved in the
// editor takes a chain over its limit, the list it opens, and `cranksheet --due` on the same
// database file afterwards. The screenshot suite saves the Service Intervals dialog, the list on
// screen and the list printed to PDF.
#include "app/ChildFrame.h"
#include "app/FeatureWindows.h"
#include "core/DateTimeUtil.h"
#include "db/CurrentCyclist.h"
#include "db/ServiceIntervals.h"
#include "equipment/EquipEditorDlg.h"
#include "platform/DataSource.h"
#include "reports/due/ServiceDueCommands.h"
#include "reports/page/RecordingSurface.h"
#include "reports/page/ReportTable.h"
#include "rides/CranksheetPropPg.h"
#include "rides/CranksheetView.h"
#include "rides/RideControls.h"
#include "service/ServiceIntervalsDlg.h"
#include "tests/setup/DialogDriver.h"
#include "tests/support/Screenshots.h"
#include "tests/support/ToolRun.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QString kConnect = QStringLiteral("ODBC;DSN=Cranksheet");

int DateNumber(const QDate& d) {
    return CDateTimeUtil::DateNumberFromDate(d);
}

void Exec(const QString& sql, const QVariantList& params = {}) {
    QSqlDatabase db;
    QString error;
    ASSERT_TRUE(platform::OpenConnection(kConnect, &db, &error)) << error.toStdString();
    ASSERT_TRUE(platform::ExecSql(db, sql, &error, params))
        << sql.toStdString() << ": " << error.toStdString();
}

void SetIntervals(const std::vector<db::ServiceInterval>& intervals) {
    QSqlDatabase db;
    QString error;
    ASSERT_TRUE(platform::OpenConnection(kConnect, &db, &error)) << error.toStdString();
    ASSERT_TRUE(db::WriteServiceIntervals(db, intervals, &error)) << error.toStdString();
}

// Ann, current, and her bike Road whose chain, serviced 30 days ago, has 880 of its 1000 miles.
void AddAnnAndHerBike(CCranksheetApp& app, const QDate& today) {
    Exec(QStringLiteral("INSERT INTO Cyclist (ID, Cyclist) VALUES (100, 'Ann')"));
    app.AppState().SetCurCyclistID(100);
    ASSERT_TRUE(LookupCurCyclist(app.AppState()));
    Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeName, BikeInUseDate, ChainReplace, "
                        "ChainDistance) VALUES (100, 'Road', ?, ?, 880)"),
         {DateNumber(today.addDays(-300)), DateNumber(today.addDays(-30))});
    SetIntervals({{2050, 100, QStringLiteral("ChainReplace"), 1000.0, 0, 0}});
}

QByteArray FileHash(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray("<missing>");
}

// The program started with Ann and her bike. The command line reads the real clock: the
// program's today is the same day.
class AnnsBike : public StartedProgram {
protected:
    AnnsBike() : StartedProgram(QDateTime(QDate::currentDate(), QTime(9, 0))) {}
    void SetUp() override {
        StartedProgram::SetUp();
        AddAnnAndHerBike(app, today);
    }
    const QDate today = QDate::currentDate();
};

} // namespace

TEST_F(AnnsBike, ARideThatTakesAChainOverNineTenthsIsCountedInTheStatusBar) {
    CMainFrame& frame = *app.MainFrame();
    frame.RefreshAllWindows(true, true, true);
    QPushButton* notice = frame.DueNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isHidden());

    // A ride of 30 miles (and the editor's usual 4 hours) on Road, saved in the editor: 910 of
    // 1000 miles.
    CChildFrame* window = OpenRideEditor(frame, DateNumber(today), RideAction::Add);
    ASSERT_NE(window, nullptr);
    auto* editor = dynamic_cast<CCranksheetView*>(window->View());
    ASSERT_NE(editor, nullptr);
    auto* bikes = Control<QComboBox>(*editor->Pages()[0], ride::kBikeList);
    ASSERT_NE(bikes, nullptr);
    bikes->setCurrentIndex(bikes->findText(QStringLiteral("Road")));
    auto* distance = Control<QLineEdit>(*editor, ride::kDistance);
    ASSERT_NE(distance, nullptr);
    distance->setFocus(Qt::MouseFocusReason);
    distance->selectAll();
    QTest::keyClicks(distance, QStringLiteral("30"));
    QTest::mouseClick(Control<QPushButton>(*editor, ride::kOkButton), Qt::LeftButton);
    ASSERT_TRUE(prompts.Texts().contains(QStringLiteral("Changes Saved")))
        << prompts.Texts().join(u'|').toStdString();

    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(notice->text(), QStringLiteral("1 components due for service"));

    // The notice opens the list, the chain on its first line.
    QTest::mouseClick(notice, Qt::LeftButton);
    const auto lists = [&frame] {
        std::vector<CServiceDueView*> views;
        for (CDocumentView* v : frame.OpenViews())
            if (auto* due = dynamic_cast<CServiceDueView*>(v))
                views.push_back(due);
        return views;
    }();
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0]->Report().Rows().size(), 1u);
    EXPECT_EQ(lists[0]->Report().Cells(0).join(u'|'),
              QStringLiteral("Bike|Road|Chain|%1|910.00 / 1000.00|4:00:00|30|91%|%2|Due soon")
                  .arg(CDateTimeUtil::FormatDateNumber(DateNumber(today.addDays(-30))),
                       // 90 miles left at 30 miles in 56 days.
                       CDateTimeUtil::FormatDateNumber(DateNumber(today.addDays(168)))));

    // The same list from the command line, which reads the file and writes nothing.
    const auto source = platform::FindDataSource(QStringLiteral("Cranksheet"));
    ASSERT_TRUE(source.has_value());
    const QByteArray before = FileHash(source->databaseFile);
    const ToolRun due = RunTool(QStringLiteral("cranksheet"), {QStringLiteral("--due")});
    EXPECT_EQ(due.exitCode, 0) << due.err.toStdString();
    const QStringList lines = due.out.split(u'\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Item Type\tItem\tComponent\tServiced\t")));
    EXPECT_EQ(lines[1].section(u'\t', 0, 5),
              QStringLiteral("Bike\tRoad\tChain\t%1\t910.00\t1000.00")
                  .arg(CDateTimeUtil::FormatDateNumber(DateNumber(today.addDays(-30)))));
    EXPECT_TRUE(lines[1].endsWith(
        QStringLiteral("\t91%\t%1\tDue soon")
            .arg(CDateTimeUtil::FormatDateNumber(DateNumber(today.addDays(168))))));
    EXPECT_EQ(FileHash(source->databaseFile), before);
}

TEST(ServiceDueCommandLine, SaysWhenThereIsNoDatabaseOrItIsUnreadable) {
    TempEnvironment env; // a user who never started the program
    const ToolRun due = RunTool(QStringLiteral("cranksheet"), {QStringLiteral("--due")});
    EXPECT_EQ(due.exitCode, 1);
    EXPECT_TRUE(due.out.isEmpty());
    EXPECT_TRUE(due.err.startsWith(QStringLiteral("cranksheet: no database")))
        << due.err.toStdString();
    // Nothing was made for the user.
    EXPECT_FALSE(QFileInfo::exists(env.ConfigHome() + QStringLiteral("/Tallwyn")));

    // A database file that is no database is named with the reason.
    const QString garbage = env.FilePath(QStringLiteral("Cranksheet.mdb"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    ASSERT_TRUE(platform::CreateDataSource(QStringLiteral("Cranksheet"), garbage));
    const ToolRun unreadable = RunTool(QStringLiteral("cranksheet"), {QStringLiteral("--due")});
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_TRUE(unreadable.out.isEmpty());
    EXPECT_TRUE(unreadable.err.startsWith(QStringLiteral("cranksheet: %1: ").arg(garbage)))
        << unreadable.err.toStdString();
    EXPECT_EQ(FileHash(garbage),
              QCryptographicHash::hash(QByteArray(4096, 'x'), QCryptographicHash::Sha256));
}

TEST_F(AnnsBike, ALineOpensTheEditorOnItsPageWhoseButtonOpensTheItemsIntervals) {
    CMainFrame& frame = *app.MainFrame();
    Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeName) VALUES (101, 'Town')"));
    CServiceDueView* view = OpenServiceDue(frame);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Report().Rows().size(), 1u);

    // The chain's line opens Road's editor on "HdSet/Drive"; its Service Intervals button opens
    // the intervals of Road alone, on that page's first slot. There the chain takes its typical
    // interval, a cell that is no number is refused, and OK saves.
    QString page, items, chosen;
    WhenShown(QStringLiteral("CBikePropSheet"), [&](QDialog& editor) {
        auto* sheet = static_cast<equip::CEquipEditorDlg&>(editor).Sheet();
        page = sheet->tabText(sheet->currentIndex());
        WhenShown(service::CServiceIntervalsDlg::kDialogId, [&](QDialog& dialog) {
            auto* tree = Control<QTreeWidget>(dialog, service::CServiceIntervalsDlg::kTreeId);
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                items += tree->topLevelItem(i)->text(0);
            chosen = tree->currentItem()->text(0);
            QTreeWidgetItem* chain = tree->topLevelItem(0)->child(3);
            tree->setCurrentItem(chain);
            Click(dialog, service::CServiceIntervalsDlg::kTypicalButton);
            chain->setText(service::CServiceIntervalsDlg::kDaysColumn, QStringLiteral("often"));
            Click(dialog, 1);
        });
        Click(editor, 2414);
        Click(editor, 2);
    });
    EXPECT_FALSE(view->OpenRow(0));
    EXPECT_EQ(page, QStringLiteral("HdSet/Drive"));
    EXPECT_EQ(items, QStringLiteral("Bike: Road"));
    EXPECT_EQ(chosen, QStringLiteral("Headset"));
    EXPECT_EQ(prompts.Texts(), QStringList{"Please enter an integer between 0 and 4000000."});
    // The saved interval shows in the list at once.
    EXPECT_EQ(view->Report().Cells(0)[CServiceDueReport::kDistance],
              QStringLiteral("880.00 / 2000.00"));
}

TEST_F(AnnsBike, APerCentPastNineHundredNinetyNineStaysInItsColumn) {
    // Road's chain has gone 13,070 of its 1,000 miles: "1307%" keeps the columns' gap before the
    // projected date.
    Exec(QStringLiteral("UPDATE Bikes SET ChainDistance = 13070 WHERE BikeID = 100"));
    CServiceDueView* view = OpenServiceDue(*app.MainFrame());
    ASSERT_NE(view, nullptr);
    const CServiceDueReport& report = view->Report();
    ASSERT_EQ(report.Rows().size(), 1u);
    ASSERT_EQ(report.Cells(0)[CServiceDueReport::kUsed], QStringLiteral("1307%"));
    const CRecordingSurface surface({});
    const CServiceDueReport::Geometry g = report.Measure(surface);
    const int usedRight =
        g.x[CServiceDueReport::kUsed] + g.barWidth + surface.TextWidth(QStringLiteral("  1307%"));
    EXPECT_LE(usedRight + surface.TextWidth(QStringLiteral("  ")),
              g.x[CServiceDueReport::kProjected]);
}

TEST_F(AnnsBike, AListThatFillsItsLastPagePrintsNoBlankPageAfter) {
    // As many lines as a printed page holds: the layout's two lines below the table must not
    // start a page of their own.
    CServiceDueView* view = OpenServiceDue(*app.MainFrame());
    ASSERT_NE(view, nullptr);
    CRecordingSurface paper({});
    PrintInfo info;
    view->PreparePrinting(paper, info);
    const PageLayout& l = view->Layout();
    const qint64 perPage = TableLines{l.lineHeight, l.pageHeight}.RowsPerPage();
    ASSERT_GT(perPage, 1);
    std::vector<db::ServiceInterval> intervals{
        {2050, 100, QStringLiteral("ChainReplace"), 1000.0, 0, 0}};
    for (int i = 1; i < perPage; ++i) {
        Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeName) VALUES (?, ?)"),
             {200 + i, QStringLiteral("Bike %1").arg(i)});
        intervals.push_back({2050, 200 + i, QStringLiteral("ChainReplace"), 1000.0, 0, 0});
    }
    SetIntervals(intervals);
    ASSERT_TRUE(view->Reload());
    info = {};
    view->PreparePrinting(paper, info);
    ASSERT_EQ(qint64(view->Report().Rows().size()), perPage);
    EXPECT_EQ(view->Layout().pagesDown, 1);
}

TEST_F(AnnsBike, TheTypicalIntervalsInKilometresAreShownWhole) {
    // In kilometres the typical intervals are longer texts ("Bearings: 8046.72 km, 365 days"):
    // the column is as wide as they are, and the tree scrolls sideways to them when the window is
    // narrower.
    CUnitPrefs km = app.Units();
    km.SetUnitCode(kUnitDistance, 1001);
    service::CServiceIntervalsDlg dialog(km, app.MainFrame());
    ASSERT_TRUE(dialog.Load());
    dialog.resize(600, 560); // narrower than its columns, as a larger font makes it
    dialog.show();
    QApplication::processEvents();
    QTreeWidget* tree = dialog.Tree();
    const QString headset =
        tree->topLevelItem(0)->child(1)->text(service::CServiceIntervalsDlg::kTypicalColumn);
    ASSERT_TRUE(headset.contains(QStringLiteral(" km, "))) << headset.toStdString();
    EXPECT_GT(tree->header()->sectionSize(service::CServiceIntervalsDlg::kTypicalColumn),
              tree->fontMetrics().horizontalAdvance(headset));
}

TEST_F(AnnsBike, TabGoesAlongTheSlotsIntervalsAsTheyAreTyped) {
    // The rider types the chain's three intervals with Tab between them, then Tab to the next
    // slot: each number lands in the chain's own cells, none in the timing chain's below it.
    service::CServiceIntervalsDlg dialog(app.Units(), app.MainFrame());
    ASSERT_TRUE(dialog.Load());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTreeWidget* tree = dialog.Tree();
    QTreeWidgetItem* chain = tree->topLevelItem(0)->child(3);
    QTreeWidgetItem* timingChain = tree->topLevelItem(0)->child(4);
    ASSERT_EQ(chain->text(0), QStringLiteral("Chain"));
    tree->setFocus();
    tree->setCurrentItem(chain, service::CServiceIntervalsDlg::kDistanceColumn);
    QTest::keyClick(tree, Qt::Key_F2);
    for (const char* typed : {"1500", "80", "90"}) {
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, tree);
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QLatin1String(typed));
        QTest::keyClick(editor, Qt::Key_Tab);
    }
    QStringList chainCells, timingCells;
    for (int c = 1; c <= 3; ++c) {
        chainCells << chain->text(c);
        timingCells << timingChain->text(c);
    }
    EXPECT_EQ(chainCells.join(u'|'), QStringLiteral("1500.00|80.00|90"));
    EXPECT_EQ(timingCells.join(u'|'), QStringLiteral("||"));
    // The fourth Tab moved on to the timing chain's distance, and the name cells are never edited.
    EXPECT_EQ(tree->currentItem(), timingChain);
    EXPECT_EQ(tree->currentColumn(), service::CServiceIntervalsDlg::kDistanceColumn);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    tree->setCurrentItem(chain, 0);
    QTest::keyClick(tree, Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), tree);
    EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.Texts().join(u'|').toStdString();
    dialog.reject();
}

namespace {

using ServiceScreenshots = ProgramScreenshots;

} // namespace

TEST_F(ServiceScreenshots, TheIntervalsDialogTheListAndThePrintedList) {
    const QDate today = platform::Today();
    AddAnnAndHerBike(app, today);
    Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeName, ChainReplace, ChainDistance, "
                        "FBrakePadRepl, FBrakePadDistance, HeadsetRepacked, HeadsetDistance, "
                        "Comp1, C1Replace, C1Distance) VALUES (101, 'Gravel', ?, 1450, ?, 300, 0, "
                        "0, 'Tubeless sealant', ?, 120)"),
         {DateNumber(today.addDays(-90)), DateNumber(today.addDays(-20)),
          DateNumber(today.addDays(-150))});
    Exec(QStringLiteral("INSERT INTO Tires (TireID, TireName, TireInUseDate, TireDistance, "
                        "TireTime) VALUES (100, 'Gatorskin', ?, 2100, 360000)"),
         {DateNumber(today.addDays(-200))});
    for (int i = 1; i <= 12; ++i) {
        const QDate d = today.addDays(-4 * i);
        Exec(QStringLiteral("INSERT INTO Rides (ID, StartDate, Distance, RidingTime, BikeID, "
                            "FrontTireID, CyclistID) VALUES (?, ?, 32.5, 6300, ?, 100, 100)"),
             {CDateTimeUtil::RideIdFromParts(CDateTimeUtil::DateKeyFromDate(d), 1), DateNumber(d),
              i % 2 ? 100 : 101});
    }
    SetIntervals({{2050, 101, QStringLiteral("ChainReplace"), 2000.0, 0, 0},
                  {2050, 101, QStringLiteral("FBrakePadRepl"), 1500.0, 0, 0},
                  {2050, 101, QStringLiteral("HeadsetRepacked"), 5000.0, 0, 365},
                  {2050, 101, QStringLiteral("C1Replace"), 0.0, 0, 120},
                  {2053, 100, QStringLiteral("TireInUseDate"), 2500.0, 200 * 3600, 0}});
    CMainFrame& frame = *app.MainFrame();
    frame.resize(1280, 800);
    frame.show();
    frame.ShowDueNotice();
    QApplication::processEvents();
    EXPECT_TRUE(frame.grab().save(folder + QStringLiteral("/service-status-bar.png")));

    service::CServiceIntervalsDlg dialog(app.Units(), &frame);
    ASSERT_TRUE(dialog.Load());
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/service-intervals-dialog.png")));
    dialog.close();

    CServiceDueView* view = OpenServiceDue(frame);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Report().Rows().size(), 6u);
    QApplication::processEvents();
    EXPECT_TRUE(frame.grab().save(folder + QStringLiteral("/service-due-list.png")));
    EXPECT_TRUE(view->PrintToPdf(folder + QStringLiteral("/service-due-list.pdf")));
}
