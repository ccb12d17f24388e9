// The ride calendar's drawing on a recording page, without a window: a day's values, weather boxes
// and icons in its own cell, the week and month totals ending at their units, and the colour
// scales in both unit systems.
#include "reports/calendar/CalendarDrawing.h"
#include "core/AppState.h"
#include "reports/calendar/CalendarDoc.h"
#include "reports/page/RecordingSurface.h"
#include "tests/reports/StatEngineFixture.h"

#include <span>

namespace {

using Kind = CRecordingSurface::ShapeKind;
constexpr double kNo = kStatNoValue;
const QColor kBlue(0, 0, 255), kBlack(0, 0, 0), kWhite(255, 255, 255), kRed(255, 0, 0);

// June 2024 printed on a landscape letter page at 600 pixels per inch with h 60 (cell width 300,
// cell height 270, pad 20, half 30) and L 72: the whole month fits page 1, whose logical 0, 0 lies
// at 300, 588. The grid starts on Sunday 26 May, so 10 June is cell 15 at logical 300, 600.
class CalendarDrawingTest : public StatEngineFixture {
protected:
    void SetUp() override {
        StatEngineFixture::SetUp();
        state.SetCurCyclistID(1);
        state.SetCurCyclistName(QStringLiteral("Ann"));
        AddRides({{.id = RideId(2024, 6, 3), .distance = 10, .ridingTime = 3600, .elevation = 250},
                  {.id = RideId(2024, 6, 10),
                   .distance = 12.5,
                   .ridingTime = 3000,
                   .elevation = 400,
                   .startTemp = 50,
                   .maxTemp = 68,
                   .endTemp = 59,
                   .startWind = 10,
                   .maxWind = 20,
                   .endWind = 5},
                  {.id = RideId(2024, 6, 10, 2),
                   .distance = 7.5,
                   .ridingTime = 2400,
                   .elevation = 100,
                   .startTemp = 32,
                   .maxTemp = kNo,
                   .endTemp = 41,
                   .startWind = 0,
                   .maxWind = 30,
                   .endWind = 55},
                  {.id = RideId(2024, 6, 12), .distance = 30, .ridingTime = 7200}});
    }
    std::unique_ptr<CCalendarDoc> June() {
        auto doc = std::make_unique<CCalendarDoc>(state, units, connect);
        EXPECT_TRUE(doc->SetMonth(QDate(2024, 6, 14)));
        return doc;
    }
    // Draws the calendar as page 1 of a print job.
    void Print(const CCalendarDoc& doc, CRecordingSurface& paper) {
        CReportCanvas canvas;
        PrintInfo info;
        canvas.ComputeLayout(paper, QFont(), state.PageMargins(), ReportSizes::kCalendar, {},
                             &info);
        ASSERT_EQ(info.maxPage, 1);
        canvas.SetCurrentPage(1);
        paper.BeginPage(1);
        paper.SelectFont(QFont());
        CCalendarDrawing(doc, state, units).Draw(canvas, paper);
        paper.DeselectFont();
    }
    static CRecordingSurface::Setup Landscape() {
        CRecordingSurface::Setup setup;
        setup.device = {6600, 5100};
        setup.font = {60, 12, 30};
        return setup;
    }
    static QPoint Device(int x, int y) { return QPoint(300 + x, 588 + y); }
    static QRect Device(int x, int y, int width, int height) {
        return QRect(Device(x, y), QSize(width, height));
    }
    // The texts at a device position.
    static QStringList TextsAt(const CRecordingSurface& s, QPoint at, const QColor& color) {
        QStringList out;
        for (const auto& t : s.texts)
            if (t.position == at && t.color == color)
                out << t.text;
        return out;
    }
    static QList<CRecordingSurface::Shape> ShapesWithin(const CRecordingSurface& s,
                                                        const QRect& area) {
        QList<CRecordingSurface::Shape> out;
        for (const auto& shape : s.shapes) {
            const QRect r = shape.kind == Kind::Line
                                ? QRect(shape.line.p1(), shape.line.p2()).normalized()
                                : shape.rect;
            if (area.contains(r))
                out << shape;
        }
        return out;
    }

    CAppState state;
};

TEST_F(CalendarDrawingTest, ADayShowsItsValuesBoxesAndIconsInItsOwnCell) {
    const auto doc = June();
    CRecordingSurface paper(Landscape());
    Print(*doc, paper);

    // Cell 15, 10 June: the day at the pad, the four slots right-aligned to 585, one line apart.
    EXPECT_EQ(TextsAt(paper, Device(320, 620), kBlack), QStringList{"10"});
    const struct {
        const char* text;
        int line;
    } values[] = {{"20.00", 0}, {"1.50", 1}, {"13.33", 2}, {"500", 3}};
    for (const auto& v : values) {
        SCOPED_TRACE(v.text);
        const int width = paper.TextWidth(QString::fromLatin1(v.text));
        EXPECT_EQ(TextsAt(paper, Device(585 - width, 620 + 60 * v.line), kBlue),
                  QStringList{QString::fromLatin1(v.text)});
    }

    // The six boxes of each column, half a line apart from the second line: the first ride's
    // three readings, then the last ride's.
    const QColor temperature[] = {{0, 255, 153}, {102, 255, 0}, {0, 255, 102},
                                  {0, 153, 255}, kWhite,        {0, 255, 255}};
    const QColor wind[] = {{0, 255, 255}, {0, 153, 255}, {204, 255, 255},
                           kWhite,        {0, 0, 255},   {255, 102, 255}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const int y = 620 + 60 + 30 * i;
        for (const auto& [x, colors] : {std::pair{320, temperature}, std::pair{380, wind}}) {
            const auto box = ShapesWithin(paper, Device(x, y, 30, 30));
            ASSERT_EQ(box.size(), 1);
            EXPECT_EQ(box[0].kind, Kind::FilledRect);
            EXPECT_EQ(box[0].rect, Device(x, y, 30, 30));
            EXPECT_EQ(box[0].color, colors[i]);
        }
    }

    // The thermometer: a white tube 12 by 45, its lower half red, a red bulb on its bottom edge.
    const auto icons = ShapesWithin(paper, Device(340, 680, 260, 190));
    QList<CRecordingSurface::Shape> outlined;
    for (const auto& shape : icons)
        if (shape.kind != Kind::FilledRect && shape.kind != Kind::Line)
            outlined << shape;
    ASSERT_EQ(outlined.size(), 6);
    EXPECT_EQ(outlined[0].kind, Kind::RoundedRect);
    EXPECT_EQ(outlined[0].rect, Device(360, 800, 12, 45));
    EXPECT_EQ(outlined[0].brush, kWhite);
    EXPECT_EQ(outlined[1].kind, Kind::RoundedRect);
    EXPECT_EQ(outlined[1].rect, Device(360, 822, 12, 23));
    EXPECT_EQ(outlined[1].brush, kRed);
    EXPECT_EQ(outlined[2].kind, Kind::Ellipse);
    EXPECT_EQ(outlined[2].brush, kRed);
    EXPECT_NEAR(outlined[2].rect.center().x(), Device(366, 0).x(), 1);
    EXPECT_NEAR(outlined[2].rect.center().y(), Device(0, 845).y(), 1);
    // The wind icon beside it: three black cups a quarter line across, and their arms and stem.
    for (int i = 3; i < 6; ++i) {
        EXPECT_EQ(outlined[i].kind, Kind::Ellipse);
        EXPECT_EQ(outlined[i].brush, kBlack);
        EXPECT_EQ(outlined[i].rect.size(), QSize(15, 15));
        EXPECT_GE(outlined[i].rect.left(), Device(380, 0).x());
    }
    for (const auto& shape : outlined)
        EXPECT_EQ(shape.color, kBlack);
    int lines = 0;
    for (const auto& shape : icons)
        lines += shape.kind == Kind::Line;
    EXPECT_EQ(lines, 4);

    // 11 June, without rides, shows its number and its four sides only.
    EXPECT_EQ(TextsAt(paper, Device(620, 620), kBlack), QStringList{"11"});
    for (const auto& t : paper.texts)
        EXPECT_FALSE(QRect(Device(600, 600, 300, 270)).contains(t.position) && t.text != "11")
            << t.text.toStdString();
    for (const auto& shape : ShapesWithin(paper, Device(600, 600, 300, 270)))
        EXPECT_EQ(shape.kind, Kind::Line);
}

TEST_F(CalendarDrawingTest, WeekAndMonthTotalsEndWhereTheirUnitsBegin) {
    const auto doc = June();
    CRecordingSurface paper(Landscape());
    Print(*doc, paper);
    const int weekX = 2115, weekRight = 2595, monthRight = 2925;

    // Every line of the week column: the short label at weekX, the value (blue, with a space)
    // ending where its unit begins, the unit (black) ending at weekRight; the month's the same
    // in the first row, ending at monthRight.
    for (int row = 0; row < 6; ++row) {
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(testing::Message() << "row " << row << " line " << k);
            const int y = 60 + 270 * row + 20 + 60 * k;
            const QString unit = doc->UnitLabel(k);
            ASSERT_FALSE(unit.isEmpty());
            EXPECT_EQ(TextsAt(paper, Device(weekX, y), kBlack), QStringList{doc->ShortLabel(k)});
            const struct {
                int right;
                QString value;
            } columns[] = {{weekRight, doc->Week(row)[k]}, {monthRight, doc->Month()[k]}};
            for (const auto& c : columns) {
                if (c.right == monthRight && row > 0)
                    break;
                const int unitX = c.right - paper.TextWidth(unit);
                EXPECT_EQ(TextsAt(paper, Device(unitX, y), kBlack), QStringList{unit});
                const QString value = c.value + QLatin1Char(' ');
                const QStringList drawn =
                    TextsAt(paper, Device(unitX - paper.TextWidth(value), y), kBlue);
                EXPECT_EQ(drawn, c.value.isEmpty() ? QStringList() : QStringList{value});
            }
        }
    }
    // The values themselves: the week of 9 to 15 June and the month.
    EXPECT_EQ(doc->Week(2), (CCalendarDoc::SlotTexts{"50.00", "3.50", "14.29", "500"}));
    EXPECT_EQ(doc->Month(), (CCalendarDoc::SlotTexts{"60.00", "4.50", "13.33", "750"}));
    EXPECT_EQ(TextsAt(paper, Device(weekRight - 60 - 180, 60 + 540 + 20), kBlue),
              QStringList{"50.00 "});
    EXPECT_EQ(TextsAt(paper, Device(monthRight - 60 - 180, 80), kBlue), QStringList{"60.00 "});
    // One hour of riding in the week of 3 June gives its average speed.
    EXPECT_EQ(doc->Week(1)[2], QStringLiteral("10.00"));
    EXPECT_EQ(TextsAt(paper, Device(weekRight - 90, 60 + 270 + 20 + 120), kBlack),
              QStringList{"mph"});
}

TEST_F(CalendarDrawingTest, ScalesShowEveryStepInItsColourAndTheDisplayUnit) {
    const QColor temperatureColors[] = {
        {0, 0, 102},   {0, 0, 153},   {0, 0, 204},   {0, 0, 255},   {0, 102, 255},
        {0, 153, 255}, {0, 204, 255}, {0, 255, 255}, {0, 255, 204}, {0, 255, 153},
        {0, 255, 102}, {0, 255, 0},   {102, 255, 0}, {153, 255, 0}, {204, 255, 0},
        {255, 255, 0}, {255, 204, 0}, {255, 153, 0}, {255, 102, 0}, {255, 0, 0},
        {204, 0, 0},   {153, 0, 0},   {102, 0, 0},   {51, 0, 0},    {51, 0, 0}};
    const QColor windColors[] = {kWhite,        {204, 255, 255}, {0, 255, 255},  {0, 204, 255},
                                 {0, 153, 255}, {0, 102, 255},   {0, 0, 255},    {0, 0, 204},
                                 {0, 0, 153},   {0, 0, 102},     {153, 51, 153}, {255, 102, 255}};
    const struct {
        const char* name;
        int temperatureUnit, windUnit;
        // Labels of the first, tenth and last step of each scale.
        const char* temperatures[3];
        const char* winds[3];
    } cases[] = {
        {"Fahrenheit and mph", 1018, 1014, {"-10", "50", "125"}, {"0", "45", "55"}},
        // The bands follow the readings into the display unit, so the colours stay.
        {"Celsius and km/h", 1017, 1015, {"-23", "10", "51"}, {"0", "72", "88"}},
    };
    const auto doc = June();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(units.SetUnitCode(kUnitTemperature, c.temperatureUnit));
        ASSERT_TRUE(units.SetUnitCode(kUnitWindspeed, c.windUnit));
        CRecordingSurface paper(Landscape());
        Print(*doc, paper);
        const struct {
            int x;
            const char* heading;
            std::span<const QColor> colors;
            const char* const* labels;
        } scales[] = {{2985, "Temp", temperatureColors, c.temperatures},
                      {2985 + 180, "Wind", windColors, c.winds}};
        for (const auto& s : scales) {
            SCOPED_TRACE(s.heading);
            EXPECT_EQ(TextsAt(paper, Device(s.x, 0), kBlack), QStringList{s.heading});
            EXPECT_EQ(TextsAt(paper, Device(s.x, 60), kBlack), QStringList{"Scale"});
            const int steps = static_cast<int>(s.colors.size());
            for (int i = 0; i < steps; ++i) {
                SCOPED_TRACE(i);
                const auto square = ShapesWithin(paper, Device(s.x, 140 + 60 * i, 60, 60));
                ASSERT_EQ(square.size(), 1);
                EXPECT_EQ(square[0].rect, Device(s.x, 140 + 60 * i, 60, 60));
                EXPECT_EQ(square[0].color, s.colors[i]);
                // The value beside its square.
                EXPECT_EQ(TextsAt(paper, Device(s.x + 80, 140 + 60 * i), kBlack).size(), 1);
            }
            const int labelled[] = {0, 9, steps - 1};
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(TextsAt(paper, Device(s.x + 80, 140 + 60 * labelled[j]), kBlack),
                          QStringList{s.labels[j]});
        }
    }
}

} // namespace
