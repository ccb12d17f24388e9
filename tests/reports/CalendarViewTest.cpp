// The ride calendar's view: what it draws and where (on a recording surface with exact metrics),
// its printed pages and PDF, the colours on screen, choosing a day with the mouse, its commands
// and dialogs, and the calendar in the main frame.
#include "reports/calendar/CalendarView.h"
#include "app/ChildFrame.h"
#include "app/DocumentRegistry.h"
#include "app/FeatureWindows.h"
#include "app/MainFrame.h"
#include "app/ViewFactories.h"
#include "core/AppState.h"
#include "core/RideEditState.h"
#include "platform/Clock.h"
#include "reports/calendar/CalendarDoc.h"
#include "reports/calendar/CalendarGraphicsDlg.h"
#include "reports/page/RecordingSurface.h"
#include "reports/stats/SelectDateDlg.h"
#include "resources/Commands.h"
#include "rides/CranksheetView.h"
#include "tests/reports/StatEngineFixture.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ModalDriver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <optional>

namespace {

// Stands for a missing reading, as the third 10 June ride's `maxTemp` uses it; the white box for
// that reading in the drawing test comes from this value.
constexpr double kNo = kStatNoValue;
const QColor kBlue(0, 0, 255);

// The button is found by an object name equal to its number. `ASSERT_NE` in this void helper only
// returns from the helper, so a missing button fails the test without clicking anything.
void Click(QDialog& dialog, int id) {
    auto* button = dialog.findChild<QAbstractButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Runs `pdftotext` on a single page (`-f` and `-l` both set to that page) with its layout kept,
// and reads the text from standard output.
QString PdfPageText(const QString& path, int page) {
    QProcess p;
    const QString n = QString::number(page);
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                                          QStringLiteral("-layout"), path, QStringLiteral("-")});
    // If the tool does not finish within 30 seconds, an empty string is returned, so the caller's
    // `contains` checks fail instead of waiting longer.
    return p.waitForFinished(30000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// June 2024: the grid starts on Sunday 26 May, so 10 June is cell 15 (third row, Monday).
class CalendarViewTest : public StatEngineFixture {
protected:
    // The calendar titles take the current cyclist's name, which is why every title here reads
    // "Ann rides for …".
    void SetUp() override {
        StatEngineFixture::SetUp();
        ASSERT_TRUE(platform::CreateDataSource(QStringLiteral("Cranksheet"), path));
        state.SetCurCyclistID(1);
        state.SetCurCyclistName(QStringLiteral("Ann"));
        AddRides({// Three rides: the boxes show the first and the last.
                  {.id = RideId(2024, 6, 10),
                   .distance = 5,
                   .ridingTime = 1200,
                   .startTemp = 50,
                   .maxTemp = 68,
                   .endTemp = 59,
                   .startWind = 10,
                   .maxWind = 20},
                  {.id = RideId(2024, 6, 10, 2),
                   .distance = 2,
                   .ridingTime = 1200,
                   .startTemp = 14,
                   .maxTemp = 14,
                   .endTemp = 14},
                  {.id = RideId(2024, 6, 10, 3),
                   .distance = 1,
                   .ridingTime = 1200,
                   .startTemp = 32,
                   .maxTemp = kNo,
                   .endTemp = 41},
                  // 40 minutes of riding.
                  {.id = RideId(2024, 6, 11), .distance = 8, .ridingTime = 2400},
                  {.id = RideId(2024, 6, 12), .distance = 30, .ridingTime = 7200}});
    }
    // The optional array fixes the four value slots drawn in each cell; without it the document
    // keeps whatever slots it chooses itself.
    std::unique_ptr<CCalendarDoc> Calendar(std::optional<std::array<int, 4>> pinned = {}) {
        auto doc = std::make_unique<CCalendarDoc>(state, units, connect);
        if (pinned)
            doc->PinSlots(*pinned);
        // 14 June is the date the month-change tests expect to stay unchanged when their dialog is
        // cancelled.
        EXPECT_TRUE(doc->SetMonth(QDate(2024, 6, 14)));
        return doc;
    }
    // The calendar's document type in a frame, as the application makes it, with today in June
    // 2024; the frame is shown.
    CDocumentTemplate& CalendarType(CMainFrame& frame) {
        // Fixes "today" at 20 June 2024, so a calendar opened as at start-up shows June 2024. The
        // ride added on 20 June in the main-frame test falls in that month.
        clock.emplace(QDateTime(QDate(2024, 6, 20), QTime(8, 0)));
        // The factory is looked up by view class name after registration, so
        // `RegisterCalendarViews` must run before `FindViewFactory`.
        RegisterCalendarViews(frame);
        const ViewFactory factory = FindViewFactory(QStringLiteral("CCalendarView"));
        CDocumentTemplate& type = frame.Documents().CreateType(
            kCalendarType, QStringLiteral("CCalendarDoc"), QStringLiteral("CCalendarView"),
            factory.makeDocument, factory.makeView);
        // Showing the frame gives its windows real sizes before any test opens a calendar in it.
        frame.show();
        return type;
    }
    static CRecordingSurface::Setup Screen() {
        CRecordingSurface::Setup setup;
        setup.printer = false;
        setup.device = {1280, 1024};
        setup.pixelsPerInch = {96, 96};
        setup.font = {20, 2, 9}; // h 20: W 100, H 90, p 6, half 10; L 22
        return setup;
    }
    // The recorded text at a device position, or an empty text.
    static const CRecordingSurface::Text* TextAt(const CRecordingSurface& s, QPoint at) {
        // Returns the first text whose position matches exactly. The pointer aims into `s.texts`,
        // so it is valid only while `s` lives and records nothing more.
        for (const auto& t : s.texts)
            if (t.position == at)
                return &t;
        return nullptr;
    }
    // Keeps only filled rectangles lying wholly inside `within`. Outlines and shapes that merely
    // overlap the area are left out.
    static QList<CRecordingSurface::Shape> Fills(const CRecordingSurface& s, const QRect& within) {
        QList<CRecordingSurface::Shape> out;
        for (const auto& shape : s.shapes)
            if (shape.kind == CRecordingSurface::ShapeKind::FilledRect &&
                within.contains(shape.rect))
                out << shape;
        return out;
    }

    CAppState state;
    // Optional, so that only tests that build a frame through `CalendarType` fix the clock.
    std::optional<FixedClock> clock;
};

TEST_F(CalendarViewTest, DrawsDaysTotalsGraphicsAndScalesWhereTheyBelong) {
    // The second slot is empty, and the third slot draws the average speed two lines below the
    // first (206 + 40 = 246).
    const auto doc = Calendar(std::array<int, 4>{0, STAT_NONE, 77, 2});
    CCalendarView view(*doc, state, units);
    CRecordingSurface s(Screen());
    view.DrawPass(s);
    // From here on, every expected position in `texts` is relative to this origin. Device y 22 for
    // the title becomes logical 22 − 55.
    const QPoint o(view.Layout().leftEdge, view.Layout().contentTop); // logical 0, 0
    ASSERT_EQ(o, QPoint(22, 55));

    // Cells are 100 wide and 90 high, and the grid starts one character (20) below the content
    // top. So 10 June (column 1, row 2) has its corner at (100, 20 + 2 × 90) = (100, 200), and its
    // number sits at padding 6 from that corner.
    const struct {
        const char* what;
        QPoint at; // logical
        const char* text;
        QColor color;
    } texts[] = {
        {"title over the grid", QPoint(350 - 108, 22 - 55), "Ann rides for June, 2024", Qt::black},
        {"title under the grid", QPoint(350 - 108, 31 * 22 - 55), "Ann rides for June, 2024",
         Qt::black},
        {"first day name", {6 + 20, 0}, "Sun", Qt::black},
        {"last day name", {600 + 26, 0}, "Sat", Qt::black},
        {"week heading", {865 - 81, 0}, "Weekly", Qt::black},
        {"month heading", {975 - 81, 0}, "Monthly", Qt::black},
        {"first grid day", {6, 20 + 6}, "26", Qt::black},
        {"day number", {100 + 6, 200 + 6}, "10", Qt::black},
        {"day value, right-aligned", {195 - 36, 206}, "8.00", kBlue},
        {"average speed", {300 + 95 - 45, 206 + 40}, "15.00", kBlue},
        {"average speed of 40 minutes", {200 + 95 - 45, 206 + 40}, "12.00", kBlue},
        {"short label", {705, 206}, "Dist", Qt::black},
        {"unit label", {865 - 18, 206}, "mi", Qt::black},
        {"week value", {847 - 54, 206}, "46.00 ", kBlue},
        {"month value", {957 - 54, 26}, "46.00 ", kBlue},
        {"month unit", {957, 26}, "mi", Qt::black},
        {"speed label", {705, 246}, "Avg Ride", Qt::black},
        {"temperature scale", {995, 0}, "Temp", Qt::black},
        {"first temperature step", {1021, 46}, "-10", Qt::black},
        {"last temperature step", {1021, 46 + 24 * 20}, "125", Qt::black},
        {"wind scale", {1055, 20}, "Scale", Qt::black},
        {"last wind step", {1081, 46 + 11 * 20}, "55", Qt::black},
    };
    // `SCOPED_TRACE` names the failing row, and the `ASSERT` ends the test before `found` could be
    // dereferenced as null.
    for (const auto& t : texts) {
        SCOPED_TRACE(t.what);
        const auto* found = TextAt(s, o + t.at);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->text, QString::fromLatin1(t.text));
        EXPECT_EQ(found->color, t.color);
    }
    // The empty slot draws no line in the cells or the week column.
    for (const auto& t : s.texts) {
        // Each cell's second slot line would sit 26 below its row top (padding 6 plus one line of
        // 20). Any text at that y left of 975, in the cells or the week column, would mean the
        // empty slot drew something.
        const QPoint at = t.position - o;
        for (int row = 0; row < 6; ++row)
            EXPECT_FALSE(at.y() == 20 + row * 90 + 26 && at.x() < 975) << t.text.toStdString();
    }

    // Three rides: the first ride's readings, then the last ride's (its missing mid is white).
    const QColor temps[] = {QColor(0, 255, 153), QColor(102, 255, 0), QColor(0, 255, 102),
                            QColor(0, 153, 255), QColor(Qt::white),   QColor(0, 255, 255)};
    // The boxes step down by half a line (10) from y 206 + 20. For example, i = 3 gives 206 + 50 =
    // 256.
    const double steps[] = {1.0, 1.5, 2.0, 2.5, 3.0, 3.5};
    for (int i = 0; i < 6; ++i) {
        // Exactly one fill must match, which also shows that a box is drawn only once.
        const auto box = Fills(s, QRect(o + QPoint(106, 206 + int(20 * steps[i])), QSize(10, 10)));
        ASSERT_EQ(box.size(), 1) << i;
        EXPECT_EQ(box[0].color, temps[i]) << i;
    }
    // One ride with wind: each reading twice.
    const QColor winds[] = {QColor(0, 255, 255), QColor(0, 255, 255), QColor(0, 153, 255),
                            QColor(0, 153, 255), QColor(Qt::white),   QColor(Qt::white)};
    // Only the first 10 June ride has wind, so its three readings fill all six boxes: start 10,
    // max 20, and a missing end that is white.
    for (int i = 0; i < 6; ++i) {
        const auto box = Fills(s, QRect(o + QPoint(126, 206 + int(20 * steps[i])), QSize(10, 10)));
        ASSERT_EQ(box.size(), 1) << i;
        EXPECT_EQ(box[0].color, winds[i]) << i;
    }
    // The thermometer and the wind icon of that day, and no graphics on a day without weather.
    const QRect tenth(o + QPoint(100, 200), QSize(100, 90));
    // Lines inside the cell are skipped, so only the thermometer and wind-icon shapes are counted.
    int rounded = 0, ellipses = 0;
    for (const auto& shape : s.shapes) {
        if (!tenth.contains(shape.rect) || shape.kind == CRecordingSurface::ShapeKind::Line)
            continue;
        rounded += shape.kind == CRecordingSurface::ShapeKind::RoundedRect;
        ellipses += shape.kind == CRecordingSurface::ShapeKind::Ellipse;
    }
    EXPECT_EQ(rounded, 2);  // the tube and its red half
    EXPECT_EQ(ellipses, 4); // the bulb and three cups
    // 11 June has rides but no weather readings, so nothing filled is drawn in its cell.
    EXPECT_TRUE(Fills(s, QRect(o + QPoint(200, 200), QSize(100, 90))).isEmpty());
    // The scales: 25 temperature and 12 wind squares.
    EXPECT_EQ(Fills(s, QRect(o + QPoint(995, 46), QSize(20, 25 * 20))).size(), 25);
    EXPECT_EQ(Fills(s, QRect(o + QPoint(1055, 46), QSize(20, 12 * 20))).size(), 12);
}

TEST_F(CalendarViewTest, ScalesInCelsiusAndKmhAndGraphicsSwitchedOff) {
    ASSERT_TRUE(units.SetUnitCode(kUnitTemperature, 1017));
    ASSERT_TRUE(units.SetUnitCode(kUnitWindspeed, 1015));
    const auto doc = Calendar();
    CCalendarView view(*doc, state, units);
    CRecordingSurface s(Screen());
    view.DrawPass(s);
    const QPoint o(22, 55);
    // With the unit codes set above, −10 °F (about −23.3) is labelled −23 and 125 °F (about 51.7)
    // is labelled 51. A wind step of 5 shows as 8 and 55 shows as 88, which matches km/h cut to
    // whole numbers.
    EXPECT_EQ(TextAt(s, o + QPoint(1021, 46))->text, QStringLiteral("-23"));
    EXPECT_EQ(TextAt(s, o + QPoint(1021, 46 + 24 * 20))->text, QStringLiteral("51"));
    EXPECT_EQ(TextAt(s, o + QPoint(1081, 46 + 20))->text, QStringLiteral("8"));
    EXPECT_EQ(TextAt(s, o + QPoint(1081, 46 + 11 * 20))->text, QStringLiteral("88"));
    // In Celsius the day's boxes keep their colours: 10 C, 20 C, 15 C, 0 C, none, 5 C.
    const auto first = Fills(s, QRect(o + QPoint(106, 226), QSize(10, 10)));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].color, QColor(0, 255, 153));

    // All four graphics flags are off: no boxes, thermometers or scales are drawn. The totals
    // stay, so the week and month values still appear.
    state.Graphics() = {false, false, false, false};
    CRecordingSurface plain(Screen());
    view.DrawPass(plain);
    EXPECT_TRUE(Fills(plain, QRect(0, 0, 5000, 5000)).isEmpty());
    EXPECT_TRUE(plain.Find(QStringLiteral("Temp")).isEmpty());
    EXPECT_TRUE(plain.Find(QStringLiteral("Wind")).isEmpty());
    // The trailing space separates the value from its unit, which is drawn as a separate text (see
    // "month unit" in the first test).
    EXPECT_EQ(plain.Find(QStringLiteral("46.00 ")).size(), 2); // the week and the month
}

TEST_F(CalendarViewTest, PrintsTheTitleOnEveryPageAndTheScalesOnTheSecond) {
    const auto doc = Calendar();
    CCalendarView view(*doc, state, units);
    // Default setup with a character of 120: a row 57 characters wide needs 6840, which does not
    // fit across a printable width of 4500, so the calendar splits over two pages.
    CRecordingSurface paper({}); // L 120: 57 L do not fit across a page of 4500
    PrintInfo info;
    view.PreparePrinting(paper, info);
    // Both pages must be printed after `PreparePrinting`, which sets `maxPage`, and before any
    // text is looked up per page.
    ASSERT_EQ(info.maxPage, 2);
    for (int page = 1; page <= 2; ++page)
        view.PrintPage(paper, page);
    const QString title = QStringLiteral("Ann rides for June, 2024");
    // The title is centred on 5100: half the page width minus half the text width.
    const int titleX = 5100 / 2 - paper.TextWidth(title) / 2;
    for (int page = 1; page <= 2; ++page) {
        int lines = 0;
        for (const auto& t : paper.TextsOnPage(page))
            lines += t.text == title && t.position.x() == titleX;
        EXPECT_EQ(lines, 2) << page;
    }
    EXPECT_EQ(paper.Find(QStringLiteral("Sun"))[0].page, 1);
    EXPECT_EQ(paper.Find(QStringLiteral("Monthly"))[0].page, 1);
    EXPECT_EQ(paper.Find(QStringLiteral("Temp"))[0].page, 2);
    // A day value appears only once, so the second page repeats only the title and the scales, not
    // the grid.
    EXPECT_EQ(paper.Find(QStringLiteral("15.00")).size(), 1);

    const QString pdf = env.FilePath(QStringLiteral("calendar.pdf"));
    // Unlike the split print above, the PDF puts the whole calendar on one page, scales included.
    ASSERT_TRUE(view.PrintToPdf(pdf));
    const QString first = PdfPageText(pdf, 1);
    EXPECT_TRUE(first.contains(title));
    EXPECT_TRUE(first.contains(QStringLiteral("Weekly")));
    EXPECT_TRUE(first.contains(QStringLiteral("46.00")));
    // On paper of its own the calendar lies across the page, and the scales stay on it.
    EXPECT_TRUE(first.contains(QStringLiteral("Temp")));
    // A successful PDF run leaves no message for the user.
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(CalendarViewTest, PrintsTheMonthOnOneLandscapePageWithItsTotalsBesideTheirUnits) {
    const auto doc = Calendar();
    CCalendarView view(*doc, state, units);
    const QString pdf = env.FilePath(QStringLiteral("month.pdf"));
    ASSERT_TRUE(view.PrintToPdf(pdf));
    QProcess info;
    // `pdfinfo` reports the page count and size. `Pages:` must be followed by exactly 1, and the
    // width must exceed the height.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString about = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(about.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << about.toStdString();
    const auto size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(about);
    ASSERT_TRUE(size.hasMatch());
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()); // landscape
    const QString page = PdfPageText(pdf, 1);
    // In the PDF text each total runs into its unit: "46.00 " plus "mi" reads "46.00 mi", for the
    // week and for the month.
    EXPECT_EQ(page.count(QStringLiteral("46.00 mi")), 2) << page.toStdString(); // week, month
    EXPECT_TRUE(page.contains(QStringLiteral("Temp")));
    EXPECT_TRUE(page.contains(QStringLiteral("Wind")));

    // Printed from the frame: the print dialog offers one page, and the run's printer keeps
    // its own orientation for the next report.
    CMainFrame frame(state, units);
    CChildFrame* window = frame.Documents().OpenNewWindow(CalendarType(frame));
    ASSERT_NE(window, nullptr);
    const auto before = frame.Printer().pageLayout().orientation();
    // `Print()` returns false here, but it still records the range the print dialog offered: pages
    // 1 to 1.
    EXPECT_FALSE(static_cast<CCalendarView*>(window->View())->Print());
    EXPECT_EQ(prompts.printRequests, QStringList{QStringLiteral("print 1-1")});
    // The calendar's landscape choice for this run must not carry over to the frame's shared
    // printer.
    EXPECT_EQ(frame.Printer().pageLayout().orientation(), before);
}

TEST_F(CalendarViewTest, OnScreenColoursAndChoosingADayWithTheMouse) {
    const auto doc = Calendar();
    CCalendarView view(*doc, state, units);
    view.resize(1400, 900);
    view.show();
    // `grab()` renders the shown viewport, so the pixels reflect real painting rather than the
    // recording surface.
    const QImage shot = view.viewport()->grab().toImage();
    const PageLayout& l = view.Layout();
    const CCalendarGeometry g(l.charHeight);
    const QPoint origin(l.leftEdge, l.contentTop + g.CharHeight()); // the grid's top left
    // 10 June's first weather box (cell 15 per the class note). One pixel inside the box avoids
    // the outline, so the colour read is the fill.
    const auto box = g.WeatherBox(g.CellOrigin(15), false, 0);
    EXPECT_EQ(shot.pixelColor(l.leftEdge + box.x + 1, l.contentTop + box.y + 1),
              QColor(0, 255, 153));

    // Half a cell into column 1 and 5 pixels into row 2, so the point lies clearly inside 10 June.
    const QPoint inTenth =
        origin + QPoint(g.CellWidth() + g.CellWidth() / 2, 2 * g.CellHeight() + 5);
    EXPECT_EQ(view.CellAt(inTenth), 15);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, inTenth);
    // The chosen day is encoded as month, two-digit day, then year: 6, 10, 2024.
    EXPECT_EQ(view.ChosenDateNumber(), 6102024);
    // Points just left of or above the grid belong to no cell.
    EXPECT_EQ(view.CellAt(origin + QPoint(-2, 5)), std::nullopt);
    EXPECT_EQ(view.CellAt(origin + QPoint(5, -2)), std::nullopt);
    // The week column belongs to the last day of its row.
    EXPECT_EQ(view.CellAt(origin + QPoint(g.WeekX() + 5, 2 * g.CellHeight() + 5)), 20);
}

TEST_F(CalendarViewTest, AsksForRoomForTheWholeMonthWithItsColumnsAndScales) {
    const auto doc = Calendar();
    QWidget window; // the screen of the test platform is smaller than the calendar
    CCalendarView view(*doc, state, units, &window);
    // Sized to its own hint, the view needs no scrolling, which the zero scroll-bar maxima
    // confirm.
    view.resize(view.sizeHint());
    window.show();
    const QImage shot = view.viewport()->grab().toImage();
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
    // The last squares of both scales are in view, and white space is left right of and below
    // everything drawn.
    const PageLayout& l = view.Layout();
    const CCalendarGeometry g(l.charHeight);
    const int h = g.CharHeight();
    // The centre of each scale's first square. Steps of one character then reach the last
    // temperature square (24) and the last wind square (11, three characters to the right).
    const QPoint scale(l.leftEdge + g.ScaleX() + h / 2, l.contentTop + g.ScaleTop() + h / 2);
    EXPECT_EQ(shot.pixelColor(scale + QPoint(0, 24 * h)), QColor(51, 0, 0));
    EXPECT_EQ(shot.pixelColor(scale + QPoint(3 * h, 11 * h)), QColor(255, 102, 255));
    int right = 0, bottom = 0;
    // Finds the rightmost and lowest non-white pixels. Both must lie before the last column and
    // row, so nothing drawn is clipped at the edge.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != qRgb(255, 255, 255)) {
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    EXPECT_LT(right, shot.width() - 1);
    EXPECT_LT(bottom, shot.height() - 1);
}

TEST_F(CalendarViewTest, ChangeMonthShowsThePickedMonthAndCancelKeepsIt) {
    const auto doc = Calendar();
    CCalendarView view(*doc, state, units);
    // Button 2 closes the dialog without changing the month, as the unchanged date below shows.
    AnswerNextDialog([](QDialog& dialog) { Click(dialog, 2); });
    view.OnCommand(kCmdChangeMonth);
    EXPECT_EQ(doc->CurrentDate(), QDate(2024, 6, 14));

    AnswerNextDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("131"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select A Date"));
        auto* picker = dialog.findChild<QCalendarWidget*>(QStringLiteral("1002"));
        ASSERT_NE(picker, nullptr);
        // The picker opens on the document's date, not on today.
        EXPECT_EQ(picker->selectedDate(), QDate(2024, 6, 14)); // starts on the calendar's date
        picker->setSelectedDate(QDate(2004, 3, 9));
        Click(dialog, 1);
    });
    // Both commands open the same dialog. The choice changes the document date, its window title
    // and the drawn title together.
    view.OnCommand(kCmdCalendarChangeMonth);
    EXPECT_EQ(doc->CurrentDate(), QDate(2004, 3, 9));
    EXPECT_EQ(doc->Title(), QStringLiteral("Calendar March 2004"));
    EXPECT_EQ(view.TitleText(), QStringLiteral("Ann rides for March, 2004"));
}

TEST_F(CalendarViewTest, ChangeMonthTakesTheMonthBrowsedToWithTheArrows) {
    const auto doc = Calendar();
    CCalendarView view(*doc, state, units);
    AnswerNextDialog([](QDialog& dialog) {
        // The picker's own previous-month arrow. Two clicks move from June to April while keeping
        // the day: 14 June becomes 14 April.
        auto* back = dialog.findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"));
        ASSERT_NE(back, nullptr);
        QTest::mouseClick(back, Qt::LeftButton);
        QTest::mouseClick(back, Qt::LeftButton);
        Click(dialog, 1);
    });
    view.OnCommand(kCmdChangeMonth);
    EXPECT_EQ(doc->CurrentDate(), QDate(2024, 4, 14));
    EXPECT_EQ(doc->Title(), QStringLiteral("Calendar April 2024"));

    // Browsing into a shorter month keeps the day as far as the month allows.
    CSelectDateDlg picker(QDate(2024, 3, 31));
    picker.show();
    QTest::mouseClick(picker.findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")),
                      Qt::LeftButton);
    EXPECT_EQ(picker.SelectedDate(), QDate(2024, 2, 29));
}

TEST_F(CalendarViewTest, GraphicsDialogStoresTheFourSettingsOnOkOnly) {
    const auto doc = Calendar();
    CCalendarView view(*doc, state, units);
    // The dialog must open showing these stored flags, which the checks on the radio button and
    // the check box confirm.
    state.Graphics() = {true, true, true, false}; // no wind scale
    // The same edits are made twice: once to be cancelled and once to be confirmed with button 1.
    auto change = [](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("144"));
        auto* always = dialog.findChild<QRadioButton*>(QStringLiteral("1142"));
        auto* windScale = dialog.findChild<QCheckBox*>(QStringLiteral("1138"));
        ASSERT_TRUE(always && windScale);
        EXPECT_TRUE(always->isChecked());
        EXPECT_FALSE(windScale->isChecked());
        QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("1139")), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("1147")), Qt::LeftButton);
        windScale->setChecked(true);
        dialog.findChild<QCheckBox*>(QStringLiteral("1137"))->setChecked(false);
    };
    AnswerNextDialog([&](QDialog& dialog) {
        change(dialog);
        Click(dialog, 2);
    });
    // After the cancel, the stored flags are still the ones set above.
    view.OnCommand(kCmdCalendarGraphics);
    EXPECT_TRUE(state.Graphics().temperature && state.Graphics().temperatureScale);

    AnswerNextDialog([&](QDialog& dialog) {
        change(dialog);
        Click(dialog, 1);
    });
    view.OnCommand(kCmdCalendarGraphics);
    // After OK, all four flags take the dialog's state. The temperature scale is off, because the
    // check box cleared in `change` is the one that holds it.
    const CalendarGraphics& g = state.Graphics();
    EXPECT_FALSE(g.temperature);
    EXPECT_FALSE(g.wind);
    EXPECT_FALSE(g.temperatureScale);
    EXPECT_TRUE(g.windScale);
}

TEST_F(CalendarViewTest, InTheMainFrame) {
    CMainFrame frame(state, units);
    CDocumentTemplate& type = CalendarType(frame);

    // As at start-up: today's month for the current cyclist.
    CChildFrame* first = frame.Documents().OpenNewWindow(type);
    // A window opened from the type alone takes today's month (June 2024 by the fixed clock) and
    // the current cyclist.
    ASSERT_NE(first, nullptr);
    auto& today = static_cast<CCalendarDoc&>(first->Document());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Cranksheet Ride Calendar"));
    // `Month()[0]` is the month's first total: 46 miles over the five June rides.
    EXPECT_EQ(today.Month()[0], QStringLiteral("46.00"));
    EXPECT_EQ(today.CyclistID(), 1);

    // Open New Calendar: another month, for the cyclist current now.
    state.SetCurCyclistID(2);
    state.SetCurCyclistName(QStringLiteral("Bob"));
    AddRides({{.id = RideId(2004, 3, 9), .distance = 11, .cyclist = 2}});
    AnswerNextDialog([](QDialog& dialog) {
        dialog.findChild<QCalendarWidget*>(QStringLiteral("1002"))
            ->setSelectedDate(QDate(2004, 3, 9));
        Click(dialog, 1);
    });
    // The command opens the date dialog; the March 2004 date picked there becomes the new window's
    // month.
    ASSERT_TRUE(frame.Router().Execute(kCmdNewCalendar));
    auto* second = qobject_cast<CChildFrame*>(frame.WindowArea().activeSubWindow());
    ASSERT_TRUE(second && second != first);
    auto& march = static_cast<CCalendarDoc&>(second->Document());
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Calendar March 2004"));
    EXPECT_EQ(march.CyclistID(), 2);
    EXPECT_EQ(march.Month()[0], QStringLiteral("11.00"));
    EXPECT_EQ(static_cast<CCalendarView*>(second->View())->TitleText(),
              QStringLiteral("Bob rides for March, 2004"));

    // Rides changed elsewhere: every calendar reads its month again, and the one opened for Ann
    // moves to the cyclist current now.
    AddRides({{.id = RideId(2024, 6, 20), .distance = 4, .cyclist = 2}});
    // On refresh, the June calendar takes the now-current cyclist 2 and rereads its month, finding
    // only the new 4-mile ride. The March one keeps cyclist 2 and its 11 miles.
    frame.RefreshAllWindows(false, false, true);
    EXPECT_EQ(today.CyclistID(), 2);
    EXPECT_EQ(today.Month()[0], QStringLiteral("4.00"));
    EXPECT_EQ(march.Month()[0], QStringLiteral("11.00"));

    // The calendar answers its commands; the ride commands wait for a day chosen with the
    // right button.
    frame.WindowArea().setActiveSubWindow(first);
    // Calendar, editor, print and preview commands are enabled as soon as this window is active.
    for (int id : {kCmdChangeMonth, kCmdCalendarChangeMonth, kCmdCalendarRefresh,
                   kCmdCalendarGraphics, kCmdOpenRideEditor, kCmdPrint, kCmdPrintPreview})
        EXPECT_TRUE(frame.Router().IsEnabled(id)) << id;
    // These ride commands stay disabled until a day is chosen with the right button.
    for (int id : {kCmdAddRide, kCmdEditRide, kCmdViewRide, kCmdDeleteRide})
        EXPECT_FALSE(frame.Router().IsEnabled(id)) << id;
}

TEST_F(CalendarViewTest, RideCommandsOpenTheEditorOnTheChosenDay) {
    // A `Cyclist` row with ID 1 is written to the data source for the ride editor this test opens.
    Exec(QStringLiteral("INSERT INTO Cyclist (ID, Cyclist) VALUES (1, 'Ann')"));
    CMainFrame frame(state, units);
    frame.resize(1500, 900);
    RegisterRideEditorViews(frame);
    CDocumentTemplate& type = CalendarType(frame);
    CChildFrame* calendar = frame.Documents().OpenNewWindow(type);
    ASSERT_NE(calendar, nullptr);
    // Maximized in a 1500 by 900 frame. The `grab()` then paints the viewport once before
    // positions are taken from its layout.
    calendar->showMaximized();
    auto* view = static_cast<CCalendarView*>(calendar->View());
    view->viewport()->grab();
    const CCalendarGeometry g(view->Layout().charHeight);
    // The centre of a grid cell in viewport coordinates: cell 17 is 12 June (Wednesday, row 2) and
    // cell 20 is 15 June.
    auto inCell = [&](int cell) {
        const QPoint o = g.CellOrigin(cell);
        return QPoint(view->Layout().leftEdge + o.x() + g.CellWidth() / 2,
                      view->Layout().contentTop + o.y() + g.CellHeight() / 2);
    };

    // The right button on 12 June offers Add New Ride for that day.
    bool offered = false;
    // Fires while the context menu is open inside `sendEvent`. It checks the menu holds the
    // enabled Add Ride action, triggers it, and closes the menu, so `sendEvent` can return.
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        offered = frame.Action(kCmdAddRide)->isEnabled() &&
                  menu->actions().contains(frame.Action(kCmdAddRide));
        frame.Action(kCmdAddRide)->trigger();
        menu->close();
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, inCell(17),
                            view->viewport()->mapToGlobal(inCell(17)));
    QApplication::sendEvent(view->viewport(), &click);
    // `offered` is true only if the timer ran while the menu was the active popup.
    EXPECT_TRUE(offered);
    CChildFrame* editorWindow = FindRideEditor(frame);
    ASSERT_NE(editorWindow, nullptr);
    auto* editor = dynamic_cast<CCranksheetView*>(editorWindow->View());
    ASSERT_NE(editor, nullptr);
    // The editor opens on the day the right button chose: 6122024 is 12 June 2024.
    EXPECT_EQ(editor->Editor().SelectedDateNumber(), 6122024);
    EXPECT_TRUE(RideEditState().Adding());
    EXPECT_FALSE(view->DayChosen()); // the command used the day up
    frame.WindowArea().setActiveSubWindow(calendar);
    // Once the command has used the chosen day, Add Ride is disabled again in the calendar.
    EXPECT_FALSE(frame.Router().IsEnabled(kCmdAddRide));

    // With the editor open, a double-click only brings it to the front.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, inCell(20));
    EXPECT_EQ(frame.WindowArea().activeSubWindow(), editorWindow);
    EXPECT_EQ(editor->Editor().SelectedDateNumber(), 6122024);
    EXPECT_EQ(frame.Documents().OpenWindows().size(), 2);
    // Clears the adding state the command left, so it does not carry past this test.
    RideEditState().Clear();
}

} // namespace
