// The maintenance report views and their dialogs: what the views draw where on a recording
// surface, the same text on the screen and on the printed pages, a read error shown once, the
// name and query dialogs, and the menu commands in the running program.
#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/MainFrame.h"
#include "core/AppState.h"
#include "core/UnitPrefs.h"
#include "db/ComponentSlots.h"
#include "db/MaintLog.h"
#include "db/Schema.h"
#include "reports/maint/CompMaintReport.h"
#include "reports/maint/CompMaintRptView.h"
#include "reports/maint/CustMaintRptView.h"
#include "reports/maint/ItemNamesDlg.h"
#include "reports/maint/MaintHistoryReport.h"
#include "reports/maint/MaintQueryDlg.h"
#include "reports/page/RecordingSurface.h"
#include "reports/page/StatsGenericReportDoc.h"
#include "resources/Commands.h"
#include "tests/support/DbFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestApp.h"

#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <algorithm>

using namespace maint;

namespace {

// Finds a dialog control by its object name, which is the control id written in decimal; it gives
// null when no child has that name, and List, Click and the tests dereference the result, so every
// id they pass must exist.
template <typename T> T* Control(QWidget& dialog, int id) {
    return dialog.findChild<T*>(QString::number(id));
}

QListWidget* List(QWidget& dialog, int id) {
    return Control<QListWidget>(dialog, id);
}

void Click(QWidget& dialog, int id) {
    Control<QPushButton>(dialog, id)->click();
}

// Selects the entries of a list with these texts, and no others.
void Pick(QListWidget* list, const QStringList& texts) {
    for (int row = 0; row < list->count(); ++row) {
        list->item(row)->setSelected(texts.contains(list->item(row)->text()));
        // Passing Select to setCurrentRow adds the row to the selection while moving the current
        // item, so a later matching row does not clear the rows already picked.
        if (texts.contains(list->item(row)->text()))
            list->setCurrentRow(row, QItemSelectionModel::Select);
    }
}

// Returns the texts in row order; tests compare them as ordered lists, so the order the dialogs
// insert or move entries in is part of what they check.
QStringList Texts(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Each test gets a fresh fixture: prompts collects the message boxes the code shows so tests can
// count them, and state, units and doc are handed to every view the tests build.
class MaintReportViewTest : public DbFixture {
protected:
    // Inserts one bike under the next key, then gives every component slot of a bike the same
    // service date, a distance of 123456.78 and a time of 3600 * 250 = 900000 seconds, which the
    // report prints as "123456.78 mi" and "250.00 hrs".
    void AddBike(const QString& name, int date) {
        Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeName, BikeBrand) VALUES (?, ?, ?)"),
             {++lastKey, name, QStringLiteral("Bianchi")});
        for (const equip::ComponentSlot& slot : equip::SlotsOf(equip::kBike)) {
            Exec(QStringLiteral("UPDATE Bikes SET %1 = ?, %2 = ?, %3 = ? WHERE BikeID = ?")
                     .arg(db::TableDef::Quoted(QString::fromLatin1(slot.dateColumn)),
                          db::TableDef::Quoted(QString::fromLatin1(slot.distanceColumn)),
                          db::TableDef::Quoted(QString::fromLatin1(slot.timeColumn))),
                 {date, 123456.78, 3600 * 250, lastKey});
            // Only custom slots get a name written into their name column, "Part " followed by the
            // slot's custom number.
            if (slot.IsCustom())
                Exec(QStringLiteral("UPDATE Bikes SET %1 = 'Part %2' WHERE BikeID = ?")
                         .arg(QString::fromLatin1(slot.nameColumn))
                         .arg(slot.custom),
                     {lastKey});
        }
    }
    // Appends one log entry dated 7042004, which the history report prints as "7/04/2004". Because
    // ASSERT_TRUE sits in a void helper, a failed append ends only this helper and the calling
    // test goes on running.
    void AddEntry(int type, const QString& item, const QString& component) {
        MaintLogEntry e;
        e.SetDate(7042004);
        e.itemType = type;
        e.itemName = item;
        e.component = component;
        e.distance = 2500;
        e.compTime = 360000;
        CMaintLog log;
        ASSERT_TRUE(log.Append(e)) << log.LastError().toStdString();
    }

    ScriptedPrompts prompts;
    CAppState state;
    CUnitPrefs units;
    CStatsGenericReportDoc doc;
    // Counts up from 0 in each fixture, so the bikes of one test get the keys 1, 2, 3 and so on.
    int lastKey = 0;
};

TEST_F(MaintReportViewTest, ColumnsLineUpAndScreenAndPagesCarryTheSameText) {
    for (int i = 1; i <= 6; ++i)
        AddBike(QStringLiteral("Bike %1").arg(i), 12312004);
    CCompMaintRptView view(doc, state, units);
    // Configure also sets the document's title, as the next check shows.
    ASSERT_TRUE(view.Configure(equip::kBike, CompMaintQuery(equip::kBike, {}),
                               QStringLiteral("Cranksheet(TM) Maintenance Report For Bikes")));
    EXPECT_EQ(doc.Title(), "Cranksheet(TM) Maintenance Report For Bikes");

    CRecordingSurface::Setup setup;
    setup.printer = false;
    CRecordingSurface screen(setup);
    // The screen pass draws everything on one surface; the paper surface is then filled page by
    // page and records the page of each text.
    view.DrawPass(screen);
    CRecordingSurface paper(CRecordingSurface::Setup{});
    PrintInfo info;
    view.PreparePrinting(paper, info);
    // Six bikes of 29 lines fill five pages that each hold the column headings and 42 lines below
    // them; the layout counts a second page column, as the report is 47 lines wide. No text
    // reaches it, so the job prints five pages and no blank ones.
    ASSERT_EQ(view.Layout().pagesAcross, 2);
    ASSERT_EQ(view.Layout().pagesDown, 5);
    ASSERT_EQ(info.maxPage, 5);
    // Every page is printed onto the same paper surface, so Find later returns matches in page
    // order.
    for (int page = 1; page <= info.maxPage; ++page)
        view.PrintPage(paper, page);

    // Every text of the screen is printed once; the title and the column headings head every
    // page, the headings on its first line of content.
    const QString title = view.Title();
    const QStringList headings = {"Component", "Date Serviced", "Distance", "Time"};
    // Removes the title and headings, which repeat on every page, and sorts the rest, so the two
    // surfaces must match in the count of each body text, though not in its order.
    auto body = [&](const CRecordingSurface& s) {
        QStringList texts;
        for (const auto& t : s.texts)
            if (t.text != title && !headings.contains(t.text))
                texts << t.text;
        std::sort(texts.begin(), texts.end());
        return texts;
    };
    EXPECT_EQ(body(screen), body(paper));
    EXPECT_EQ(screen.Find(title).size(), 1);
    EXPECT_EQ(paper.Find(title).size(), info.maxPage);
    for (const QString& heading : headings) {
        EXPECT_EQ(screen.Find(heading).size(), 1);
        const auto printed = paper.Find(heading);
        ASSERT_EQ(printed.size(), info.maxPage) << heading.toStdString();
        for (int page = 1; page <= info.maxPage; ++page) {
            EXPECT_EQ(printed[page - 1].page, page);
            EXPECT_EQ(printed[page - 1].position.y(), view.Layout().contentTop);
        }
    }
    // More than 5 texts means each page holds at least one body text beyond the title and the four
    // headings, so no printed page is blank.
    for (int page = 1; page <= info.maxPage; ++page)
        EXPECT_GT(paper.TextsOnPage(page).size(), 5) << page;

    // A line of cells stays together on its page; dates, distances and times end at their
    // column edge and labels start at the left edge.
    auto w = [&](const char* s) { return paper.TextWidth(QString::fromLatin1(s)); };
    // The column edges come from the widths of the widest samples: x1 ends the date column after a
    // label and a date, x2 adds a distance and x3 adds a time. Each right-aligned value must end
    // exactly on its edge.
    const int left = 300, x1 = w("Front Brake Cable    12/31/9999");
    const int x2 = x1 + w("  999999.99 mi"), x3 = x2 + w(" 9999:99:99 hrs");
    const auto dates = paper.Find(QStringLiteral("12/31/2004"));
    const auto miles = paper.Find(QStringLiteral("123456.78 mi"));
    const auto hours = paper.Find(QStringLiteral("250.00 hrs"));
    // Each of the six bikes gives 25 dated lines, so 150 matches each for dates, miles and hours,
    // in the same order.
    ASSERT_EQ(dates.size(), 6 * 25);
    ASSERT_EQ(miles.size(), dates.size());
    ASSERT_EQ(hours.size(), dates.size());
    for (int i = 0; i < dates.size(); ++i) {
        EXPECT_EQ(dates[i].position.x() + w("12/31/2004"), left + x1);
        EXPECT_EQ(miles[i].position.x() + w("123456.78 mi"), left + x2);
        EXPECT_EQ(hours[i].position.x() + w("250.00 hrs"), left + x3);
        // Same page and same y for the date and time of a line shows that a row is never split
        // across a page break.
        EXPECT_EQ(dates[i].page, hours[i].page);
        EXPECT_EQ(dates[i].position.y(), hours[i].position.y());
    }
    for (const auto& t : paper.Find(QStringLiteral("Chain")))
        EXPECT_EQ(t.position.x(), left);
}

// Checks where the two lines of a single history entry are printed on a page that fits it
// entirely.
TEST_F(MaintReportViewTest, HistoryDetailsStandInTheirColumns) {
    AddEntry(equip::kWheel, QStringLiteral("Front"), QStringLiteral("Bearings"));
    CCustMaintRptView view(doc, state, units);
    ASSERT_TRUE(
        view.Configure(*HistoryQuery({}, {}, QString()), QString::fromLatin1(kHistoryTitle)));
    CRecordingSurface paper(CRecordingSurface::Setup{});
    PrintInfo info;
    view.PreparePrinting(paper, info);
    EXPECT_EQ(info.maxPage, 1);
    view.PrintPage(paper, 1);
    auto w = [&](const char* s) { return paper.TextWidth(QString::fromLatin1(s)); };
    // top is contentTop, 300 + 4L, plus one line, so the entry starts on the line below the
    // headings.
    const int left = 300, L = 120, top = 300 + 4 * L + L; // h 100 + leading 20; the headings
    ASSERT_EQ(paper.Find("Bearings").size(), 1);
    EXPECT_EQ(paper.Find("Bearings")[0].position, QPoint(left, top));
    // The date ends at the right edge of the first column, which is as wide as the sample
    // "Component Text       12/31/9999".
    EXPECT_EQ(paper.Find("7/04/2004")[0].position,
              QPoint(left + w("Component Text       12/31/9999") - w("7/04/2004"), top));
    // The second line of the entry is indented by the width of "1234", and the item name follows
    // after a further "Cassette9012".
    EXPECT_EQ(paper.Find("Wheel")[0].position, QPoint(left + w("1234"), top + L));
    EXPECT_EQ(paper.Find("Front")[0].position,
              QPoint(left + w("1234") + w("Cassette9012"), top + L));
    EXPECT_EQ(paper.Find(view.Title()).size(), 1);
}

TEST_F(MaintReportViewTest, AReadErrorIsShownOnceAndNotByPainting) {
    AddEntry(equip::kBike, QStringLiteral("Road"), QStringLiteral("Chain"));
    CCustMaintRptView view(doc, state, units);
    ASSERT_TRUE(
        view.Configure(*HistoryQuery({}, {}, QString()), QString::fromLatin1(kHistoryTitle)));
    // One log entry makes four model lines.
    EXPECT_EQ(view.Model().lines.size(), 4u);
    // With the table gone, the next read fails.
    Exec(QStringLiteral("DROP TABLE MaintenanceLog"));
    // The failed reload returns false and shows exactly one error message box.
    EXPECT_FALSE(view.Reload());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Error);
    view.resize(600, 400);
    view.show();
    // Showing and grabbing forces a real paint; the message count staying at 1 shows that painting
    // does not report the error again.
    view.grab();
    CRecordingSurface screen(CRecordingSurface::Setup{.printer = false});
    view.DrawPass(screen);
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(screen.texts.size(), 5); // the title and the column headings alone
}

TEST_F(MaintReportViewTest, RefreshViewReadsTheLogAgain) {
    AddEntry(equip::kBike, QStringLiteral("Road"), QStringLiteral("Chain"));
    CCustMaintRptView view(doc, state, units);
    ASSERT_TRUE(
        view.Configure(*HistoryQuery({}, {}, QString()), QString::fromLatin1(kHistoryTitle)));
    // This entry is added after Configure, so the model still holds only the first entry's four
    // lines until something reloads it.
    AddEntry(equip::kBike, QStringLiteral("Road"), QStringLiteral("Headset"));
    EXPECT_EQ(view.Model().lines.size(), 4u);
    ASSERT_TRUE(view.AnswersCommand(kCmdReportRefresh));
    view.OnCommand(kCmdReportRefresh);
    EXPECT_EQ(view.Model().lines.size(), 8u);
    // Recompute gives 8 lines again, not 12, so a reload replaces the lines rather than adding to
    // them.
    view.Recompute(); // the program-wide refresh reads it too
    EXPECT_EQ(view.Model().lines.size(), 8u);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(MaintReportViewTest, NameDialogShowsTheTypesOfItsMaskAndGivesTheirNames) {
    Exec(QStringLiteral("INSERT INTO Fork (ForkID, ForkName) VALUES (1, 'Rigid'), (2, 'O''Hara'), "
                        "(3, 'Lefty')"));
    Exec(QStringLiteral("INSERT INTO Wheels (WheelID, WheelName) VALUES (1, 'Front')"));
    // With NameColumn::LogItemName the filter tests the log's ItemName column, as the Filter check
    // below shows.
    CItemNamesDlg dialog(ItemMaskBit(equip::kFork) | ItemMaskBit(equip::kWheel),
                         NameColumn::LogItemName);
    // The dialog's object name is its id in decimal, the same scheme Control uses for its
    // children.
    EXPECT_EQ(dialog.objectName(), "190");
    EXPECT_EQ(dialog.windowTitle(), "Advanced Report Selections");
    // Buttons for all five types are shown, and only the types in the mask, Fork at index 2 and
    // Wheel at index 4, can be pressed.
    const bool enabled[] = {false, false, true, false, true}; // Bike .. Wheel
    for (int i = 0; i < 5; ++i) {
        auto* button = Control<QPushButton>(dialog, CItemNamesDlg::kTypeButtons[i]);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isEnabled(), enabled[i]) << i;
        EXPECT_FALSE(button->isHidden()) << i;
    }
    // The dialog opens on the first type in its mask, and both labels name that type.
    EXPECT_EQ(dialog.ShownType(), equip::kFork);
    EXPECT_EQ(Control<QLabel>(dialog, 1350)->text(), "Available Fork Names");
    EXPECT_EQ(Control<QLabel>(dialog, 1352)->text(), "Selected Fork Names");
    // Names keep the table's insertion order, and the doubled quote in the SQL literal becomes one
    // apostrophe.
    EXPECT_EQ(Texts(List(dialog, 1351)), (QStringList{"Rigid", "O'Hara", "Lefty"}));

    Pick(List(dialog, 1351), {"O'Hara", "Lefty"});
    Click(dialog, 1335);
    EXPECT_EQ(Texts(List(dialog, 1351)), QStringList{"Rigid"});
    EXPECT_EQ(Texts(List(dialog, 1353)), (QStringList{"O'Hara", "Lefty"}));
    // The selected list is kept for each type separately: Wheel shows its own empty list, and
    // Fork's two picks return when the test goes back to it.
    Click(dialog, 1343); // Wheel, and back: the choice stays
    EXPECT_EQ(Control<QLabel>(dialog, 1350)->text(), "Available Wheel Names");
    EXPECT_EQ(Texts(List(dialog, 1351)), QStringList{"Front"});
    EXPECT_TRUE(List(dialog, 1353)->count() == 0);
    EXPECT_FALSE(dialog.ShowType(equip::kBike)); // not in the mask
    Click(dialog, 1341);
    Pick(List(dialog, 1353), {"Lefty"});
    Click(dialog, 1336);
    // A name moved back is added at the end of the available list, after "Rigid", and does not
    // return to its old place.
    EXPECT_EQ(Texts(List(dialog, 1351)), (QStringList{"Rigid", "Lefty"}));

    dialog.accept();
    EXPECT_EQ(dialog.Selection().Of(equip::kFork), QStringList{"O'Hara"});
    EXPECT_TRUE(dialog.Selection().Of(equip::kWheel).isEmpty());
    // The chosen name is bound as a parameter, not written into the SQL, so the apostrophe needs
    // no quoting.
    EXPECT_EQ(dialog.Filter(equip::kFork), (SqlQuery{"(ItemName = ?)", {"O'Hara"}}));
    EXPECT_TRUE(dialog.Filter(equip::kWheel).IsEmpty());
    // Reject clears the selection, even though accept was called earlier.
    dialog.reject();
    EXPECT_TRUE(dialog.Selection().Of(equip::kFork).isEmpty());
}

TEST_F(MaintReportViewTest, NameDialogOfAComponentReportOffersItsTypeAlone) {
    Exec(QStringLiteral("INSERT INTO Tires (TireID, TireName) VALUES (1, 'Rear')"));
    // A component report's mask holds one type: only that type's button, Tire at index 3, stays
    // visible, and ItemTable filters on the Tires table's own TireName column.
    CItemNamesDlg dialog(ItemMaskBit(equip::kTire), NameColumn::ItemTable);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Control<QPushButton>(dialog, CItemNamesDlg::kTypeButtons[i])->isHidden(), i != 3);
    Pick(List(dialog, 1351), {"Rear"});
    Click(dialog, 1335);
    dialog.accept();
    EXPECT_EQ(dialog.Filter(equip::kTire), (SqlQuery{"(TireName = ?)", {"Rear"}}));
}

TEST_F(MaintReportViewTest, QueryDialogChoosesTypesOneSortFieldAndNames) {
    Exec(QStringLiteral("INSERT INTO Bikes (BikeID, BikeName) VALUES (1, 'Road'), (2, 'Winter')"));
    CMaintQueryDlg dialog;
    EXPECT_EQ(dialog.objectName(), "184");
    // The types are listed in a fixed order, and each entry carries an integer as its user data;
    // Tire's 2053 appears again in the final query.
    EXPECT_EQ(Texts(List(dialog, 1333)),
              (QStringList{"Bike", "Cassette", "Fork", "Tire", "Wheel"}));
    EXPECT_EQ(List(dialog, 1333)->item(3)->data(Qt::UserRole).toInt(), 2053);
    // The sort fields read as words; each keeps the string id of its column name.
    EXPECT_EQ(Texts(List(dialog, 1347)),
              (QStringList{"Date Serviced", "Item Type", "Item Name", "Item Brand", "Component",
                           "Component Info", "Distance", "Riding Time"}));
    EXPECT_EQ(List(dialog, 1347)->item(7)->data(Qt::UserRole).toInt(), 2107);

    // Moved types keep the order they were moved in: Tire first, then Bike and Wheel in list
    // order.
    Pick(List(dialog, 1333), {"Tire"});
    Click(dialog, 1335);
    Pick(List(dialog, 1333), {"Bike", "Wheel"});
    Click(dialog, 1335);
    EXPECT_EQ(Texts(List(dialog, 1334)), (QStringList{"Tire", "Bike", "Wheel"}));
    // ItemMask has one bit for each type row: Bike gives 1, Tire 8 and Wheel 16.
    EXPECT_EQ(dialog.ItemMask(), 1 | 8 | 16);
    Pick(List(dialog, 1334), {"Wheel"});
    Click(dialog, 1336);
    EXPECT_EQ(dialog.ItemMask(), 1 | 8);
    // Wheel, once moved back, is added at the end of the available list.
    EXPECT_EQ(Texts(List(dialog, 1333)), (QStringList{"Cassette", "Fork", "Wheel"}));

    List(dialog, 1347)->setCurrentRow(0);
    Click(dialog, 1349);
    List(dialog, 1347)->setCurrentRow(1);
    Click(dialog, 1349); // a second sort field is refused
    EXPECT_EQ(Texts(List(dialog, 1348)), QStringList{"Date Serviced"});
    EXPECT_EQ(dialog.SortField(), "YearDateServiced");
    // The chosen sort field leaves the available list, so 8 becomes 7; the refused second field
    // stays there.
    EXPECT_EQ(List(dialog, 1347)->count(), 7);

    // The answer is scripted before the click because the names dialog is modal; its timer fires
    // inside the dialog's own event loop.
    AnswerNextDialog([](QDialog& names) {
        EXPECT_EQ(names.objectName(), "190");
        Pick(List(names, 1351), {"Winter"});
        Click(names, 1335);
        names.accept();
    });
    Click(dialog, 1337);
    dialog.accept();
    // Terms follow the selected list's order, with Tire's 2053 first. Types without chosen names
    // test ItemType alone, a type with names adds its name filter with AND, and the chosen sort
    // field gives the ORDER BY.
    EXPECT_EQ(dialog.Query(),
              (SqlQuery{"SELECT * FROM MaintenanceLog WHERE ItemType = 2053 OR (ItemType = 2050 "
                        "AND (ItemName = ?)) ORDER BY YearDateServiced",
                        {"Winter"}}));
}

TEST(MaintReportApp, MenuCommandsOpenTheReportsOverTheProgramsDatabase) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    CCranksheetApp app;
    ASSERT_TRUE(app.InitInstance(TestAppOptions()));
    CMainFrame& frame = *app.MainFrame();
    // Every maintenance report command is enabled as soon as the program starts, before any report
    // is open.
    for (int command : {kCmdMaintHistory, kCmdMaintBike, kCmdMaintFork, kCmdMaintCassette,
                        kCmdMaintWheel, kCmdMaintTire})
        EXPECT_TRUE(frame.Router().IsEnabled(command)) << command;
    {
        CMaintLog log;
        MaintLogEntry e;
        e.SetDate(5012004);
        e.itemType = equip::kCassette;
        e.itemName = QStringLiteral("11-28");
        e.component = QStringLiteral("Cassette");
        ASSERT_TRUE(log.Append(e));
        CCassetteSet cassettes;
        // "WHERE 0" opens an empty set, used only to add one new cassette row.
        ASSERT_TRUE(cassettes.Open(QStringLiteral("SELECT * FROM Cassette WHERE 0")));
        cassettes.AddNew();
        cassettes.SetLong("CassetteID", 1);
        cassettes.SetText("CassetteName", QStringLiteral("11-28"));
        cassettes.SetLong("CassetteInUseDate", 5012004);
        ASSERT_EQ(cassettes.Update(), CRecordset::UpdateResult::Written);
    }
    // Counts the open child windows; each report that opens should add exactly one.
    const auto windows = [&] { return frame.Documents().OpenWindows().size(); };
    const auto before = windows();
    // A rejected dialog still lets Execute report success, but no window opens.
    AnswerNextDialog([](QDialog& d) { d.reject(); });
    ASSERT_TRUE(frame.Router().Execute(kCmdMaintCassette));
    EXPECT_EQ(windows(), before);

    AnswerNextDialog([](QDialog& d) { d.accept(); });
    ASSERT_TRUE(frame.Router().Execute(kCmdMaintCassette));
    ASSERT_EQ(windows(), before + 1);
    CChildFrame* window = frame.Documents().OpenWindows().last();
    EXPECT_EQ(window->windowTitle(), "Cranksheet(TM) Maintenance Report For Cassettes");
    auto* cassettes = dynamic_cast<CCompMaintRptView*>(window->View());
    ASSERT_NE(cassettes, nullptr);
    // A component report gives four lines per item: its name, the component with its date,
    // distance and time, and two blank lines. Only the in-use date was set, so distance and time
    // print as zero.
    EXPECT_EQ(LineTexts(cassettes->Model().lines),
              (QStringList{"11-28", "Cassette | 5/01/2004 | 0.00 mi | 0.00 hrs", "", ""}));

    AnswerNextDialog([](QDialog& d) { d.accept(); });
    ASSERT_TRUE(frame.Router().Execute(kCmdMaintHistory));
    window = frame.Documents().OpenWindows().last();
    EXPECT_EQ(window->windowTitle(), "Cranksheet(TM) Maintenance History Report");
    auto* history = dynamic_cast<CCustMaintRptView*>(window->View());
    ASSERT_NE(history, nullptr);
    // The single log entry written above gives four history lines.
    EXPECT_EQ(history->Model().lines.size(), 4u);
    EXPECT_TRUE(frame.Router().IsEnabled(kCmdReportRefresh));
    // If any message box appeared, the failure message lists their texts.
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(" | ").toStdString();
    app.ExitInstance();
}

} // namespace
