// The maintenance reports' queries and lines on a real database: the SQL of the history and
// component reports with the names as parameters, what each report reads from the equipment
// tables and the log, and the order of the slots per type.
#include "core/UnitPrefs.h"
#include "db/ComponentSlots.h"
#include "db/MaintLog.h"
#include "db/Schema.h"
#include "reports/maint/CompMaintReport.h"
#include "reports/maint/MaintHistoryReport.h"
#include "tests/support/DbFixture.h"

using namespace maint;
using equip::ItemType;

namespace {

// Fixture for the report tests on a real database: it adds equipment items and log entries through
// the same table definitions the reports read, then runs the report readers with the fixture's
// unit preferences.
class MaintReportTest : public DbFixture {
protected:
    // Adds an item of the type with its name and brand; the key is the next free one.
    void AddItem(ItemType type, const QString& name, const QString& brand = QString()) {
        // Builds the INSERT from the type's definition: table, key, name and brand columns. The
        // values go in as bound parameters, so a name such as kObrien needs no quoting. lastKey is
        // shared by every type, so the first item added gets key 1 and the next one 2, even in
        // another table.
        const equip::ItemTypeDef& def = equip::ItemTypeOf(type);
        Exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                 .arg(db::Table(def.table).name, QString::fromLatin1(def.keyColumn),
                      QString::fromLatin1(def.nameColumn), QString::fromLatin1(def.brandColumn)),
             {++lastKey, name, brand});
    }
    // Sets columns of the item of that name.
    void SetColumns(ItemType type, const QString& name, const QVariantMap& values) {
        // Each map entry becomes its own UPDATE of every row with that name. The column name
        // passes through TableDef::Quoted, while the value and the name are bound. QVariantMap
        // visits the columns in key order, not in the order they were written.
        const equip::ItemTypeDef& def = equip::ItemTypeOf(type);
        for (auto it = values.begin(); it != values.end(); ++it)
            Exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                     .arg(db::Table(def.table).name, db::TableDef::Quoted(it.key()),
                          QString::fromLatin1(def.nameColumn)),
                 {it.value(), name});
    }
    // ASSERT_TRUE returns from this helper only, so a failed append shows the log's own error and
    // the test goes on without that entry.
    void Log(const MaintLogEntry& entry) {
        CMaintLog log;
        ASSERT_TRUE(log.Append(entry)) << log.LastError().toStdString();
    }
    // Fixed distance and time let the expected lines be written out: 1234.5 prints as "1234.50
    // mi", and 5400 seconds prints as 5400 / 3600 = "1.50 hrs". A date such as 7042004 prints as
    // "7/04/2004".
    static MaintLogEntry Entry(int type, const QString& item, const QString& component, int date) {
        MaintLogEntry e;
        e.SetDate(date);
        e.itemType = type;
        e.itemName = item;
        e.component = component;
        e.distance = 1234.5;
        e.compTime = 5400;
        return e;
    }
    // Joins each line's columns, for example "Tire | 7/04/2004 | 1234.50 mi | 1.50 hrs", and fails
    // the test on any read error.
    QStringList History(const SqlQuery& query) {
        const MaintReportModel model = ReadMaintHistory(query, units);
        EXPECT_EQ(model.error, QString());
        return LineTexts(model.lines);
    }
    // The first line of every log entry the query reads: its component.
    QStringList Components(const SqlQuery& query) {
        // Only four-column lines are counted, so the shorter name, brand, detail and blank lines
        // of each entry are skipped.
        QStringList components;
        const MaintReportModel model = ReadMaintHistory(query, units);
        EXPECT_EQ(model.error, QString());
        for (const MaintLine& line : model.lines)
            if (line.size() == 4)
                components << line.front().text;
        return components;
    }

    CUnitPrefs units;
    int lastKey = 0;
};

// The apostrophe would break SQL text built by pasting names in, so it tests that names only ever
// travel as parameters.
const QString kObrien = QStringLiteral("O'Brien's MTB");

// The expected SQL shows each chosen type as one OR term, in the order the types are given. A type
// gets a bracketed ItemName list only when the NameSelection has names for it, and its names are
// bound in that order.
TEST(MaintReportQuery, HistoryQueriesAreFixedWordsWithTheNamesAsParameters) {
    NameSelection bikeNames;
    bikeNames.Set(equip::kBike, {QStringLiteral("Road 1"), kObrien});
    NameSelection wheelNames;
    wheelNames.Set(equip::kWheel, {QStringLiteral("Front")});
    const QString base = QStringLiteral("SELECT * FROM MaintenanceLog");
    const struct {
        const char* name;
        std::vector<int> types;
        NameSelection names;
        const char* sort;
        QString sql;
        QVariantList params;
    } cases[] = {
        {"no type, no sort: every entry", {}, {}, "", base, {}},
        {"two names of Bike, and Fork",
         {equip::kBike, equip::kFork},
         bikeNames,
         "",
         base + " WHERE (ItemType = 2050 AND (ItemName = ? OR ItemName = ?)) OR ItemType = 2052",
         {QStringLiteral("Road 1"), kObrien}},
        {"types in the order chosen",
         {equip::kFork, equip::kBike},
         bikeNames,
         "",
         base + " WHERE ItemType = 2052 OR (ItemType = 2050 AND (ItemName = ? OR ItemName = ?))",
         {QStringLiteral("Road 1"), kObrien}},
        {"tires and wheels, names for wheels only, sorted",
         {equip::kTire, equip::kWheel},
         wheelNames,
         "YearDateServiced",
         base + " WHERE ItemType = 2053 OR (ItemType = 2054 AND (ItemName = ?)) ORDER BY "
                "YearDateServiced",
         {QStringLiteral("Front")}},
        {"names of a type not chosen count for nothing",
         {equip::kFork},
         bikeNames,
         "",
         base + " WHERE ItemType = 2052",
         {}},
        {"a sort field alone", {}, {}, "CompTime", base + " ORDER BY CompTime", {}},
    };
    // ASSERT stops the whole test at the first case that yields no query, since the remaining
    // checks would dereference it.
    for (const auto& c : cases) {
        const auto query = HistoryQuery(c.types, c.names, QString::fromLatin1(c.sort));
        ASSERT_TRUE(query.has_value()) << c.name;
        EXPECT_EQ(query->sql, c.sql) << c.name;
        EXPECT_EQ(query->params, c.params) << c.name;
    }
    // Nothing but the offered fields and the five types reaches the text.
    EXPECT_FALSE(HistoryQuery({}, {}, QStringLiteral("Distance; DROP TABLE Rides")));
    // kItemTypeEnd lies past the five types, so a list containing it is refused.
    EXPECT_FALSE(HistoryQuery({equip::kItemTypeEnd}, {}, QString()));
    EXPECT_EQ(SortFields().size(), 8);
    EXPECT_EQ(SortFields().front(), "YearDateServiced");
    EXPECT_EQ(SortFields().back(), "CompTime");
}

// Unlike HistoryQuery, this always returns a query. Each table's own name column is used both for
// the filter and for the ORDER BY, and the names are bound in the order given.
TEST(MaintReportQuery, ComponentQueriesFilterTheTablesOwnNameColumn) {
    const struct {
        ItemType type;
        QStringList names;
        QString sql;
    } cases[] = {
        {equip::kBike, {}, "SELECT * FROM Bikes ORDER BY BikeName"},
        {equip::kTire,
         {QStringLiteral("Conti's Rear")},
         "SELECT * FROM Tires WHERE (TireName = ?) ORDER BY TireName"},
        {equip::kWheel,
         {QStringLiteral("A"), QStringLiteral("B")},
         "SELECT * FROM Wheels WHERE (WheelName = ? OR WheelName = ?) ORDER BY WheelName"},
        {equip::kCassette, {}, "SELECT * FROM Cassette ORDER BY CassetteName"},
        {equip::kFork, {}, "SELECT * FROM Fork ORDER BY ForkName"},
    };
    for (const auto& c : cases) {
        const SqlQuery query = CompMaintQuery(c.type, c.names);
        EXPECT_EQ(query.sql, c.sql);
        EXPECT_EQ(query.params, QVariantList(c.names.begin(), c.names.end()));
    }
    // One bit per type, in the order bike, cassette, fork, tire, wheel. kItemTypeEnd has no bit.
    EXPECT_EQ(ItemMaskBit(equip::kBike), 1);
    EXPECT_EQ(ItemMaskBit(equip::kCassette), 2);
    EXPECT_EQ(ItemMaskBit(equip::kFork), 4);
    EXPECT_EQ(ItemMaskBit(equip::kTire), 8);
    EXPECT_EQ(ItemMaskBit(equip::kWheel), 16);
    EXPECT_EQ(ItemMaskBit(equip::kItemTypeEnd), 0);
}

// Road 2's bracket is left out by the name filter and the tire by its type. The fork is unnamed in
// the selection, so every fork entry is kept.
TEST_F(MaintReportTest, NamesWithApostrophesSelectExactlyTheirOwnEntries) {
    Log(Entry(equip::kBike, kObrien, QStringLiteral("Chain"), 7042004));
    Log(Entry(equip::kBike, QStringLiteral("Road 1"), QStringLiteral("Headset"), 7052004));
    Log(Entry(equip::kBike, QStringLiteral("Road 2"), QStringLiteral("Bottom Bracket"), 7062004));
    Log(Entry(equip::kFork, QStringLiteral("Fork 1"), QStringLiteral("Fork Greased"), 7072004));
    Log(Entry(equip::kTire, QStringLiteral("Front"), QStringLiteral("Tire"), 7082004));
    NameSelection names;
    names.Set(equip::kBike, {kObrien, QStringLiteral("Road 1")});
    const auto query = HistoryQuery({equip::kBike, equip::kFork}, names, QString());
    ASSERT_TRUE(query);
    EXPECT_EQ(Components(*query), (QStringList{"Chain", "Headset", "Fork Greased"}));

    // Road 2 exists too, so the single-line result shows the component query's name filter
    // excludes it. The item prints as name, brand and two blank lines.
    AddItem(equip::kBike, kObrien, QStringLiteral("Brand"));
    AddItem(equip::kBike, QStringLiteral("Road 2"));
    const MaintReportModel bikes =
        ReadCompMaintReport(equip::kBike, CompMaintQuery(equip::kBike, {kObrien}), units);
    EXPECT_EQ(bikes.error, QString());
    EXPECT_EQ(LineTexts(bikes.lines), (QStringList{kObrien, "Brand", "", ""}));
}

// Without a sort field the rows come back in insertion order.
TEST_F(MaintReportTest, AnEmptyFilterListsEveryEntryAndASortFieldOrdersThem) {
    Log(Entry(equip::kBike, QStringLiteral("Road 1"), QStringLiteral("Chain"), 7042004));
    Log(Entry(equip::kWheel, QStringLiteral("Rear"), QStringLiteral("Bearings"), 3012003));
    Log(Entry(equip::kTire, QStringLiteral("Front"), QStringLiteral("Tire"), 12312004));
    Log(Entry(equip::kWheel, QStringLiteral("Front"), QStringLiteral("Spokes"), 5052004));
    const QStringList all{"Chain", "Bearings", "Tire", "Spokes"};
    EXPECT_EQ(Components(*HistoryQuery({}, {}, QString())), all);
    // The YearDateServiced sort gives 3012003 Bearings, 5052004 Spokes, 7042004 Chain, 12312004
    // Tire, which is the chronological order.
    EXPECT_EQ(Components(*HistoryQuery({}, {}, QStringLiteral("YearDateServiced"))),
              (QStringList{"Bearings", "Spokes", "Chain", "Tire"}));
    EXPECT_EQ(Components(*HistoryQuery({equip::kTire, equip::kWheel}, {}, QString())),
              (QStringList{"Bearings", "Tire", "Spokes"}));
    NameSelection front;
    front.Set(equip::kWheel, {QStringLiteral("Front")});
    // The name list applies to wheels only, so the Rear wheel drops out while the tire stays.
    EXPECT_EQ(Components(*HistoryQuery({equip::kTire, equip::kWheel}, front, QString())),
              (QStringList{"Tire", "Spokes"}));
    // An empty query is a report not set up: it reads nothing.
    EXPECT_TRUE(ReadMaintHistory({}, units).lines.empty());
}

// Each entry prints a head line, then either its count line or its info line, then type and item,
// then the brand, then two blank lines. A zero count is dropped: the second tire shows its info
// "GP 4000" in place of "Flat Tires | 0".
TEST_F(MaintReportTest, HistoryEntriesPrintTheirDetailsAndOddValuesPrintEmptyOrZero) {
    MaintLogEntry tire =
        Entry(equip::kTire, QStringLiteral("Front"), QStringLiteral("Tire"), 7042004);
    tire.itemBrand = QStringLiteral("Continental");
    tire.exFld1Desc = QStringLiteral("Flat Tires");
    tire.exFld1Data = 3;
    Log(tire);
    tire.exFld1Data = 0;
    tire.compInfo = QStringLiteral("GP 4000");
    Log(tire);
    // Type 2099 is none of the five types, so its type name prints empty (" | Stray"). Date 0 also
    // prints empty, and the missing brand adds no line.
    MaintLogEntry odd = Entry(2099, QStringLiteral("Stray"), QStringLiteral("Chain"), 0);
    Log(odd);
    // NULLs can only be stored with direct SQL, since the entry's fields are plain numbers. The
    // expected lines show them printed as 0.00.
    Exec(QStringLiteral("UPDATE MaintenanceLog SET Distance = NULL, CompTime = NULL "
                        "WHERE ItemName = 'Stray'"));
    EXPECT_EQ(History(*HistoryQuery({}, {}, QString())),
              (QStringList{
                  "Tire | 7/04/2004 | 1234.50 mi | 1.50 hrs",
                  "Flat Tires | 3",
                  "Tire | Front",
                  "Continental",
                  "",
                  "",
                  "Tire | 7/04/2004 | 1234.50 mi | 1.50 hrs",
                  "GP 4000",
                  "Tire | Front",
                  "Continental",
                  "",
                  "",
                  "Chain |  | 0.00 mi | 0.00 hrs",
                  " | Stray",
                  "",
                  "",
              }));
    const MaintReportModel model = ReadMaintHistory(*HistoryQuery({}, {}, QString()), units);
    // The detail line pairs an Indent column with a Count column, and the item line pairs Indent
    // with ItemName. These column kinds are what the view lays out.
    EXPECT_EQ(model.lines[1],
              (MaintLine{{MaintColumn::Indent, "Flat Tires"}, {MaintColumn::Count, "3"}}));
    EXPECT_EQ(model.lines[2],
              (MaintLine{{MaintColumn::Indent, "Tire"}, {MaintColumn::ItemName, "Front"}}));
}

// Stored distances are in miles and are converted on output: 10.0 becomes 16.09 km and 1.0 becomes
// 1.61 km. Slots with a zero date are not in use, so Headset and "Unused" are left out. ChainInfo
// "KMC" does not print, because a standard slot shows no info line.
TEST_F(MaintReportTest, ComponentReportsListTheSlotsInUseOfEachItem) {
    units.SetUnitCode(kUnitDistance, 1001); // kilometres
    AddItem(equip::kBike, QStringLiteral("Bare"), QStringLiteral("Trek"));
    AddItem(equip::kBike, QStringLiteral("Commuter"));
    SetColumns(equip::kBike, QStringLiteral("Commuter"),
               {{"BikeInUseDate", 3012004},
                {"BikeDistance", 10.0},
                {"BikeTime", 5400},
                {"ChainReplace", 7042004},
                {"ChainDistance", 1.0},
                {"ChainInfo", "KMC"},
                {"C1Replace", 8012004},
                {"Comp1", "Bar Tape"},
                {"C1Info", "Cork"},
                {"C2Replace", 8022004},
                {"Comp2", "Saddle"},
                {"C3Replace", 0},
                {"Comp3", "Unused"},
                {"HeadsetRepacked", 0}});
    EXPECT_EQ(
        LineTexts(ReadCompMaintReport(equip::kBike, CompMaintQuery(equip::kBike, {}), units).lines),
        (QStringList{"Bare", "Trek", "", "", // no slot in use: name and brand only
                     "Commuter",             // no brand: no brand line
                     "Bike Frame | 3/01/2004 | 16.09 km | 1.50 hrs",
                     "Chain | 7/04/2004 | 1.61 km | 0.00 hrs", // no info for a standard slot
                     "Cork",                                   // a custom slot's info above it
                     "Bar Tape | 8/01/2004 | 0.00 km | 0.00 hrs",
                     "Saddle | 8/02/2004 | 0.00 km | 0.00 hrs", "", ""}));

    // A tire's brand stands in a column of its own; its flat count is not shown.
    AddItem(equip::kTire, QStringLiteral("Front"), QStringLiteral("Michelin"));
    // FlatTires is set to show it is ignored: the tire's lines contain no count.
    SetColumns(equip::kTire, QStringLiteral("Front"),
               {{"TireInUseDate", 5012004}, {"FlatTires", 3}});
    const MaintReportModel tires =
        ReadCompMaintReport(equip::kTire, CompMaintQuery(equip::kTire, {}), units);
    EXPECT_EQ(LineTexts(tires.lines),
              (QStringList{"Front", "Michelin", "Tire | 5/01/2004 | 0.00 km | 0.00 hrs", "", ""}));
    // The tire's brand line uses the TireBrand column kind rather than the generic brand column.
    EXPECT_EQ(tires.lines[1], (MaintLine{{MaintColumn::TireBrand, "Michelin"}}));
}

// Every slot of each type gets a date, so each one is in use, and the four-column labels then show
// the report's slot order, custom slots included.
TEST_F(MaintReportTest, EachTypeListsItsSlotsInTheReportsOrder) {
    const QString b = QStringLiteral("Custom %1");
    const struct {
        ItemType type;
        QStringList labels;
    } cases[] = {
        {equip::kBike,
         {"Bike Frame",
          "Headset",
          "Bottom Bracket",
          "Front Brake",
          "Rear Brake",
          "Front Brake Pad",
          "Rear Brake Pad",
          "Front Brake Cable",
          "Rear Brake Cable",
          "3rd Brake Cable",
          "Front Shift Cable",
          "Rear Shift Cable",
          "Front Shift Lever",
          "Rear Shift Lever",
          "Front Derailure",
          "Rear Derailure",
          "Chain",
          "Timing Chain",
          b.arg(1),
          b.arg(2),
          b.arg(3),
          b.arg(5),
          b.arg(6),
          b.arg(7),
          b.arg(8)}},
        {equip::kFork, {"Fork", "Fork Greased", b.arg(1), b.arg(2), b.arg(3)}},
        {equip::kWheel, {"Wheel", "Bearings", "Spokes", b.arg(1), b.arg(2), b.arg(3), b.arg(4)}},
        {equip::kCassette, {"Cassette"}},
        {equip::kTire, {"Tire"}},
    };
    for (const auto& c : cases) {
        // The same item name in each type's table causes no clash, because SetColumns filters by
        // the table of that type.
        const QString name = QStringLiteral("Every slot");
        AddItem(c.type, name);
        QVariantMap columns;
        // Custom slots print the text in their name column, so each gets "Custom n" from its own
        // number. Standard slots print their fixed labels.
        for (const equip::ComponentSlot& slot : equip::SlotsOf(c.type)) {
            columns[QString::fromLatin1(slot.dateColumn)] = 1012004;
            if (slot.IsCustom())
                columns[QString::fromLatin1(slot.nameColumn)] = b.arg(slot.custom);
        }
        SetColumns(c.type, name, columns);
        QStringList labels;
        for (const MaintLine& line :
             ReadCompMaintReport(c.type, CompMaintQuery(c.type, {}), units).lines)
            if (line.size() == 4)
                labels << line.front().text;
        EXPECT_EQ(labels, c.labels) << equip::ItemTypeName(c.type).toStdString();
    }
}

// With the table gone the read must fail. The report then holds no lines and the engine's message,
// which names the missing table.
TEST_F(MaintReportTest, AReadErrorKeepsTheEngineMessage) {
    Exec(QStringLiteral("DROP TABLE MaintenanceLog"));
    const MaintReportModel model = ReadMaintHistory(*HistoryQuery({}, {}, QString()), units);
    EXPECT_TRUE(model.lines.empty());
    EXPECT_TRUE(model.error.contains(QStringLiteral("MaintenanceLog")))
        << model.error.toStdString();
}

} // namespace
