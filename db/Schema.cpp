/*
 * Builds the definitions of the twelve tables once, as data. Column lists sit in static arrays
 * that use one-letter type aliases. TableBuilder appends columns in order, and Build fills the
 * lower-case name index and the key's index before moving the definition out. MakeTables pushes
 * the tables in TableId order, because Table indexes the vector by the enum's value. Tables holds
 * that vector in a function-local static built on first use, and AllTables and FindTable hand out
 * pointers into it, which stay valid since it is never changed.
 */
#include "db/Schema.h"

#include <array>

namespace db {

namespace {

// Short aliases keep each column entry on one short line; F stands for Bool, not a float.
constexpr ColumnType L = ColumnType::Long;
constexpr ColumnType I = ColumnType::Int;
constexpr ColumnType B = ColumnType::Byte;
constexpr ColumnType F = ColumnType::Bool;
constexpr ColumnType D = ColumnType::Double;
constexpr ColumnType T = ColumnType::Text;

struct Col {
    const char* name;
    ColumnType type;
};

// Listed in the order a SELECT * returns them, so a column's position here is its index in
// TableDef::columns and in a row.
const Col kRides[] = {
    {"ID", L},
    {"StartDate", L},
    {"StartTime", L},
    {"Distance", D},
    {"FinishDate", L},
    {"FinishTime", L},
    {"RidingTime", L},
    {"ElevationGain", D},
    {"CombineDay", F},
    {"RideType", I},
    {"Course", L},
    {"DifficultyRating", I},
    {"HeartRateMax", B},
    {"HeartRateAvg", B},
    {"HeartRateMin", B},
    {"Water", D},
    {"Calories", L},
    {"Carbos", D},
    {"Fat", D},
    {"Protein", D},
    {"StartTemp", D},
    {"MaxTemp", D},
    {"EndTemp", D},
    {"StartWind", D},
    {"MaxWind", D},
    {"EndWind", D},
    {"StartWx", I},
    {"MaxWx", I},
    {"EndWx", I},
    {"WxEffort", B},
    {"StartFeeling", B},
    {"MidFeeling", B},
    {"EndFeeling", L},
    {"BikeID", L},
    {"ForkID", L},
    {"FrontWheelID", L},
    {"RearWheelID", L},
    {"CassetteID", L},
    {"FrontTireID", L},
    {"RearTireID", L},
    {"Notes", T},
    {"DataLocked", F},
    {"EventFrontFlats", B},
    {"EventRearFlats", B},
    {"EventFrontSpokes", B},
    {"EventRearSpokes", B},
    {"EventChainBreaks", B},
    {"EventChainJump", B},
    {"EventTimingChainBreak", B},
    {"EventFBrakeCable", B},
    {"EventRBrakeCable", B},
    {"Event3BrakeCable", B},
    {"EventFShiftCable", B},
    {"EventRShiftCable", B},
    {"EventCrash", B},
    {"CyclistID", L},
    {"DisableMaintenance", F},
    {"HRTimeAbove", L},
    {"HRTimeIn", L},
    {"HRTimeBelow", L},
    {"CaloriesBurned", L},
    {"NotesExt", T},
    {"NotesExt2", T},
    {"NotesExt3", T},
    {"NotesExt4", T},
};

// The serviceable components of a bike: the column that holds the service date, then the
// distance and time columns named after the prefix.
struct BikeSlot {
    const char* prefix;
    const char* serviceColumn;
};
// The order here fixes two things in Bikes: the order of the slots' service, distance and time
// triples, and the order of their Info and UserMod pairs further on.
const BikeSlot kBikeSlots[] = {
    {"Headset", "HeadsetRepacked"},
    {"BottomBkt", "BottomBktRepacked"},
    {"FBrakePad", "FBrakePadRepl"},
    {"RBrakePad", "RBrakePadRepl"},
    {"FBrakeCable", "FBrakeCableRepl"},
    {"RBrakeCable", "RBrakeCableRepl"},
    {"3BrakeCable", "3BrakeCableRepl"},
    {"FShiftCable", "FShiftCableRepl"},
    {"RShiftCable", "RShiftCableRepl"},
    {"FShiftLever", "FShiftLeverRepl"},
    {"RShiftLever", "RShiftLeverRepl"},
    {"FDerailure", "FDerailureRepl"},
    {"RDerailure", "RDerailureRepl"},
    {"Chain", "ChainReplace"},
    {"TimingChain", "TimingChainReplace"},
    {"FBrake", "FBrakeRepl"},
    {"RBrake", "RBrakeRepl"},
};
// The brakes' own slots come after the fork and wheel references.
constexpr int kBikeSlotsBeforeReferences = 15;

// The columns of each equipment table after the item's own six.
const Col kForkOwn[] = {
    {"ForkGreasedDate", L}, {"ForkGreaseDistance", D}, {"ForkGreaseTime", L},
    {"ForkUserMod", B},     {"ForkGreaseInfo", T},     {"ForkGreaseUserMod", B},
};
const Col kWheelsOwn[] = {
    {"BearingsRepackedDate", L}, {"BearingsDistance", D}, {"BearingsTime", L},
    {"BrokenSpokes", L},         {"RespokedDate", L},     {"RespokedDistance", D},
    {"RespokedTime", L},         {"UseTireID", L},        {"UseCassetteID", L},
    {"WheelsUserMod", B},        {"BearingsInfo", T},     {"BearingsUserMod", B},
    {"SpokesInfo", T},           {"SpokesUserMod", B},
};
const Col kTiresOwn[] = {{"FlatTires", L}, {"TiresUserMod", B}};
const Col kCassetteOwn[] = {{"CassetteUserMod", B}};

const Col kMaintenanceLog[] = {
    {"ID", L},         {"DateServiced", L}, {"ItemType", L},   {"ItemID", L},
    {"ItemName", T},   {"ItemBrand", T},    {"Component", T},  {"CompInfo", T},
    {"Distance", D},   {"CompTime", L},     {"ExFld1Desc", T}, {"ExFld1Data", L},
    {"ExFld2Desc", T}, {"ExFld2Data", L},   {"ExFld3Data", T}, {"YearDateServiced", L},
};

const Col kCyclist[] = {
    {"ID", L},      {"Cyclist", T},    {"Weight", D},     {"RestHR", B},
    {"OrthoHR", B}, {"OrthoHRAE", B},  {"MaxHR", B},      {"ATHR", B},
    {"Vo2Max", B},  {"AT", B},         {"Link1", T},      {"Link2", T},
    {"Link3", T},   {"Link1Param", L}, {"Link2Param", L}, {"Link3Param", L},
};

} // namespace

// Builds one table definition; a friend of TableDef so it can fill the name index.
struct TableBuilder {
    // Filled in place by the chained calls and moved out by Build, so a builder serves one table
    // only.
    TableDef def;

    TableBuilder(TableId id, const char* name, const char* className, const QString& key,
                 bool counterKey, OpenType openType) {
        def.id = id;
        def.name = QString::fromLatin1(name);
        def.className = QString::fromLatin1(className);
        def.keyColumn = key;
        def.counterKey = counterKey;
        def.defaultOpenType = openType;
    }
    // Appends without checking for a repeated name. If a name were repeated, Build's index would
    // keep the later position, since QHash insert replaces the earlier one.
    TableBuilder& Add(const QString& name, ColumnType type) {
        def.columns.push_back({name, type});
        return *this;
    }
    // N is deduced from the array, so a static table such as kRides is passed whole.
    template <size_t N> TableBuilder& Add(const Col (&cols)[N]) {
        for (const Col& c : cols)
            Add(QString::fromLatin1(c.name), c.type);
        return *this;
    }
    // A user-defined component group: Comp<N>, C<N>Replace, C<N>Distance, C<N>Time, C<N>Info,
    // C<N>UserMod.
    TableBuilder& UserGroup(int n) {
        // The types follow the names: Comp<N> and Info are text, Replace and Time are long,
        // Distance is double and UserMod is byte. Group 2, for example, starts with Comp2 and
        // C2Replace.
        const QString c = QStringLiteral("C%1").arg(n);
        return Add(QStringLiteral("Comp%1").arg(n), T)
            .Add(c + QLatin1String("Replace"), L)
            .Add(c + QLatin1String("Distance"), D)
            .Add(c + QLatin1String("Time"), L)
            .Add(c + QLatin1String("Info"), T)
            .Add(c + QLatin1String("UserMod"), B);
    }
    // The item's own columns: <Item>ID, <Item>Name, <brandColumn>, <Item>InUseDate,
    // <Item>Distance, <Item>Time.
    TableBuilder& ItemColumns(const QString& item, const QString& brandColumn) {
        // The brand column is passed in because it does not always follow the item's prefix: the
        // Wheel item's brand is WheelHubBrand. The Fork item gives ForkID, ForkName, ForkBrand,
        // ForkInUseDate, ForkDistance and ForkTime.
        return Add(item + QLatin1String("ID"), L)
            .Add(item + QLatin1String("Name"), T)
            .Add(brandColumn, T)
            .Add(item + QLatin1String("InUseDate"), L)
            .Add(item + QLatin1String("Distance"), D)
            .Add(item + QLatin1String("Time"), L);
    }
    TableBuilder& Slot(const BikeSlot& s) {
        const QString p = QString::fromLatin1(s.prefix);
        // The Chain slot gives ChainReplace, then ChainDistance and ChainTime. The service column
        // is named separately because its suffix varies from slot to slot.
        return Add(QString::fromLatin1(s.serviceColumn), L)
            .Add(p + QLatin1String("Distance"), D)
            .Add(p + QLatin1String("Time"), L);
    }
    TableDef Build() {
        // Keys are lower-cased so ColumnIndex ignores case. A key column missing from the list
        // leaves the key index at -1.
        for (int i = 0; i < static_cast<int>(def.columns.size()); ++i)
            def.m_index.insert(def.columns[i].name.toLower(), i);
        def.m_keyIndex = def.ColumnIndex(def.keyColumn);
        return std::move(def);
    }
};

namespace {

// Column order: the item's six, the first 15 slots' triples, the three Use references, the last
// two slots' triples (FBrake, RBrake), BikeUserMod, an Info and UserMod pair for all 17 slots,
// then user groups 1 to 3 and 5 to 8. That makes 6 + 45 + 3 + 6 + 1 + 34 + 42 = 137 columns.
TableDef MakeBikes() {
    TableBuilder b(TableId::Bikes, "Bikes", "CBikeSet", "BikeID", false, OpenType::Dynaset);
    b.ItemColumns(QStringLiteral("Bike"), QStringLiteral("BikeBrand"));
    for (int i = 0; i < kBikeSlotsBeforeReferences; ++i)
        b.Slot(kBikeSlots[i]);
    b.Add(QStringLiteral("UseForkID"), L)
        .Add(QStringLiteral("UseFWheelID"), L)
        .Add(QStringLiteral("UseRWheelID"), L);
    for (size_t i = kBikeSlotsBeforeReferences; i < std::size(kBikeSlots); ++i)
        b.Slot(kBikeSlots[i]);
    b.Add(QStringLiteral("BikeUserMod"), B);
    for (const BikeSlot& s : kBikeSlots) {
        const QString p = QString::fromLatin1(s.prefix);
        b.Add(p + QLatin1String("Info"), T).Add(p + QLatin1String("UserMod"), B);
    }
    for (int n : {1, 2, 3, 5, 6, 7, 8}) // there is no group 4 on a bike
        b.UserGroup(n);
    return b.Build();
}

// An equipment table: the item's own six columns, its further columns, then `groups` user-defined
// component groups.
TableDef MakeEquipment(TableId id, const char* table, const char* className, const char* item,
                       const char* brandColumn, const Col* own, size_t ownCount, int groups) {
    const QString itemName = QString::fromLatin1(item);
    // The key is the item name plus ID, such as ForkID, and equipment tables open as snapshots by
    // default.
    TableBuilder b(id, table, className, itemName + QLatin1String("ID"), false, OpenType::Snapshot);
    b.ItemColumns(itemName, QString::fromLatin1(brandColumn));
    for (size_t i = 0; i < ownCount; ++i)
        b.Add(QString::fromLatin1(own[i].name), own[i].type);
    // A groups count of 0, as Tires and Cassette pass, adds no user groups.
    for (int n = 1; n <= groups; ++n)
        b.UserGroup(n);
    return b.Build();
}

TableDef MakeCourse() {
    TableBuilder b(TableId::Course, "Course", "CCourseSet", "CourseID", false, OpenType::Snapshot);
    // "Course Distance" holds a space, so SQL must name it through Quoted.
    b.Add(QStringLiteral("CourseID"), L)
        .Add(QStringLiteral("CourseName"), T)
        .Add(QStringLiteral("CourseDescription"), T)
        .Add(QStringLiteral("Course Distance"), D);
    return b.Build();
}

// The three lookup lists share one shape: a counter key, a name and a sort rank.
TableDef MakeLookup(TableId id, const char* table, const char* className, const char* nameColumn) {
    // Every lookup list is keyed by a counter column named Id, which the database fills when a row
    // is added.
    TableBuilder b(id, table, className, "Id", true, OpenType::Snapshot);
    b.Add(QStringLiteral("Id"), L)
        .Add(QString::fromLatin1(nameColumn), T)
        .Add(QStringLiteral("Rank"), L);
    return b.Build();
}

std::vector<TableDef> MakeTables() {
    std::vector<TableDef> tables;
    // The push order must match TableId, since Table turns an id straight into a vector index.
    tables.reserve(kTableCount);
    tables.push_back(
        TableBuilder(TableId::Rides, "Rides", "CCranksheetSet", "ID", false, OpenType::Dynaset)
            .Add(kRides)
            .Build());
    tables.push_back(MakeBikes());
    tables.push_back(MakeEquipment(TableId::Fork, "Fork", "CForkSet", "Fork", "ForkBrand", kForkOwn,
                                   std::size(kForkOwn), 3));
    tables.push_back(MakeEquipment(TableId::Wheels, "Wheels", "CWheelSet", "Wheel", "WheelHubBrand",
                                   kWheelsOwn, std::size(kWheelsOwn), 4));
    tables.push_back(MakeEquipment(TableId::Tires, "Tires", "CTireSet", "Tire", "TireBrand",
                                   kTiresOwn, std::size(kTiresOwn), 0));
    tables.push_back(MakeEquipment(TableId::Cassette, "Cassette", "CCassetteSet", "Cassette",
                                   "CassetteBrand", kCassetteOwn, std::size(kCassetteOwn), 0));
    tables.push_back(TableBuilder(TableId::MaintenanceLog, "MaintenanceLog", "CMaintLogSet", "ID",
                                  true, OpenType::Snapshot)
                         .Add(kMaintenanceLog)
                         .Build());
    tables.push_back(
        TableBuilder(TableId::Cyclist, "Cyclist", "CCyclistSet", "ID", false, OpenType::Dynaset)
            .Add(kCyclist)
            .Build());
    tables.push_back(MakeCourse());
    tables.push_back(MakeLookup(TableId::RideTypes, "RideTypes", "CRideTypeSet", "RideType"));
    tables.push_back(
        MakeLookup(TableId::RideDifficulty, "RideDifficulty", "CDifficultySet", "RatingName"));
    tables.push_back(MakeLookup(TableId::WeatherTypes, "WeatherTypes", "CWeatherSet", "Weather"));
    return tables;
}

const std::vector<TableDef>& Tables() {
    // A function-local static is built on the first call and only once, even when several threads
    // call.
    static const std::vector<TableDef> tables = MakeTables();
    return tables;
}

} // namespace

int TableDef::ColumnIndex(const QString& column) const {
    // An unknown name gives -1 rather than inserting an entry.
    return m_index.value(column.toLower(), -1);
}

QString TableDef::Quoted(const QString& identifier) {
    return u'[' + identifier + u']';
}

const TableDef& Table(TableId id) {
    return Tables()[static_cast<size_t>(id)];
}

const std::vector<const TableDef*>& AllTables() {
    // Built once from Tables, so the same pointers come back on every call.
    static const std::vector<const TableDef*> all = [] {
        std::vector<const TableDef*> v;
        for (const TableDef& t : Tables())
            v.push_back(&t);
        return v;
    }();
    return all;
}

const TableDef* FindTable(const QString& name) {
    // A linear, case-insensitive scan of the twelve names; the first match wins.
    for (const TableDef& t : Tables()) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

} // namespace db
