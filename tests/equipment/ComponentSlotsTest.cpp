// The component slot table against the database layout: every column of an equipment table is
// the item's own (key, name, brand, a reference to another item, a count) or belongs to exactly
// one slot, with the type its role needs; and the orders the editor pages and the maintenance
// report take from it.
#include "db/ComponentSlots.h"
#include "db/ItemTypes.h"
#include "db/LayoutHistory.h"
#include "db/Schema.h"
#include "resources/StringTable.h"

#include <gtest/gtest.h>
#include <map>

using namespace equip;

namespace {

// Slot and item-type column names are Latin-1 C strings; this makes QStrings of them for map keys
// and column lookups.
QString Name(const char* c) {
    return QString::fromLatin1(c);
}

TEST(ComponentSlots, EveryEquipmentColumnBelongsToTheItemOrToExactlyOneSlot) {
    for (const ItemTypeDef& type : AllItemTypes()) {
        const db::TableDef& table = db::Table(type.table);
        // Names are lower-cased before counting, so two roles that differ only in case still count
        // as claiming the same column.
        std::map<QString, int>
            owners; // lower-case column -> how many typeSlots or item roles name it
        auto own = [&](const char* column) { ++owners[Name(column).toLower()]; };
        own(type.keyColumn);
        own(type.nameColumn);
        own(type.brandColumn);
        for (const UseColumn& use : type.useColumns)
            own(use.column);
        // Only some item types have a count column; a null one is not counted.
        if (type.countColumn)
            own(type.countColumn);

        for (const ComponentSlot& slot : SlotsOf(type.code)) {
            EXPECT_EQ(slot.itemType, type.code);
            // Each slot role needs one column type: dates and times are Long, distance is Double,
            // info and custom name are Text, and the user-modified flag is Byte. A role whose
            // column is null is skipped.
            const std::pair<const char*, db::ColumnType> roles[] = {
                {slot.dateColumn, db::ColumnType::Long},
                {slot.distanceColumn, db::ColumnType::Double},
                {slot.timeColumn, db::ColumnType::Long},
                {slot.infoColumn, db::ColumnType::Text},
                {slot.userModColumn, db::ColumnType::Byte},
                {slot.nameColumn, db::ColumnType::Text}};
            for (const auto& [column, columnType] : roles) {
                if (!column)
                    continue;
                own(column);
                const int index = table.ColumnIndex(Name(column));
                // ColumnIndex returns a negative value for an unknown name, and columns must not
                // be indexed with that, so the test stops here.
                ASSERT_GE(index, 0) << table.name.toStdString() << " has no column " << column;
                EXPECT_EQ(table.columns[index].type, columnType) << column;
            }
            // Only the whole-item slot has no info column, and only custom slots have a name
            // column.
            EXPECT_EQ(slot.infoColumn == nullptr, slot.IsWholeItem()) << slot.dateColumn;
            EXPECT_EQ(slot.nameColumn != nullptr, slot.IsCustom()) << slot.dateColumn;
        }
        // Every column must be claimed exactly once: 0 marks a column no role covers, 2 a column
        // two roles claim.
        for (const db::ColumnDef& column : table.columns)
            EXPECT_EQ(owners[column.name.toLower()], 1)
                << table.name.toStdString() << "." << column.name.toStdString();
        // Equal sizes also catch item-role names (key, name, brand, use, count) that are not
        // columns at all, because the loop above never looks those up in the table.
        EXPECT_EQ(owners.size(), table.columns.size()) << table.name.toStdString();
    }
}

// A slot counts usage from the layout in which its date, distance and time first exist together;
// its info text and flag never come before them.
TEST(ComponentSlots, ASlotsColumnsAppearTogetherInTheLayoutHistory) {
    for (const ComponentSlot& slot : AllSlots()) {
        const db::TableId table = ItemTypeOf(slot.itemType).table;
        // ColumnSince gives the first layout in which a column exists in the table; the slot's
        // date column sets the reference point.
        const int since = db::ColumnSince(table, Name(slot.dateColumn));
        EXPECT_EQ(db::ColumnSince(table, Name(slot.distanceColumn)), since) << slot.dateColumn;
        EXPECT_EQ(db::ColumnSince(table, Name(slot.timeColumn)), since) << slot.dateColumn;
        // The info, flag and name columns may arrive in the same layout as the date or in a later
        // one, never earlier.
        for (const char* later : {slot.infoColumn, slot.userModColumn, slot.nameColumn}) {
            if (later) {
                EXPECT_GE(db::ColumnSince(table, Name(later)), since) << later;
            }
        }
        if (slot.IsCustom()) {
            EXPECT_EQ(since, 2) << slot.dateColumn;
        }
    }
}

TEST(ComponentSlots, EachTypeHasItsSlotsAndCustomGroups) {
    struct Case {
        ItemType type;
        int typeSlots;
        std::vector<int> customs;
    };
    // Non-custom slots are the total minus the customs. For a bike that is 25 - 7 = 18: the whole
    // item plus the 17 standard parts.
    const Case cases[] = {
        {kBike, 25, {1, 2, 3, 5, 6, 7, 8}}, // 17 standard; no custom group 4 on a bike
        {kFork, 5, {1, 2, 3}},
        {kWheel, 7, {1, 2, 3, 4}},
        {kTire, 1, {}},
        {kCassette, 1, {}},
    };
    for (const Case& c : cases) {
        const auto typeSlots = SlotsOf(c.type);
        EXPECT_EQ(static_cast<int>(typeSlots.size()), c.typeSlots) << c.type;
        // The whole-item slot comes first, and WholeItemSlot returns that same entry, not a copy.
        EXPECT_TRUE(typeSlots.front().IsWholeItem()) << c.type;
        EXPECT_EQ(&WholeItemSlot(c.type), &typeSlots.front());
        std::vector<int> customs;
        for (const ComponentSlot& s : typeSlots)
            if (s.IsCustom())
                customs.push_back(s.custom);
        EXPECT_EQ(customs, c.customs) << c.type;
    }
}

TEST(ComponentSlots, TheMaintenanceReportListsABikesSlotsInItsOwnOrder) {
    QStringList labels;
    // ReportLabel is given a fallback of "C" plus the custom number. These custom slots have no
    // stored names, so they appear as C1 to C8, with C4 missing on a bike.
    for (const ComponentSlot* s : SlotsInReportOrder(kBike))
        labels << s->ReportLabel(QStringLiteral("C%1").arg(s->custom));
    // Report labels use the log spelling "Derailure", which differs from the editor label checked
    // below.
    EXPECT_EQ(labels, (QStringList{"Bike Frame",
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
                                   "C1",
                                   "C2",
                                   "C3",
                                   "C5",
                                   "C6",
                                   "C7",
                                   "C8"}));
    // A custom slot's name is its label, log name and report label.
    const ComponentSlot& custom = SlotsOf(kWheel)[3];
    EXPECT_EQ(custom.Label(QStringLiteral("Rim Tape")), QStringLiteral("Rim Tape"));
    EXPECT_EQ(custom.LogName(QStringLiteral("Rim Tape")), QStringLiteral("Rim Tape"));
    // A standard slot's log name and its on-screen label can differ, as bike slot 5 shows.
    EXPECT_EQ(SlotsOf(kBike)[5].LogName(), QStringLiteral("Front Derailure"));
    EXPECT_EQ(SlotsOf(kBike)[5].Label(), QStringLiteral("Front Derailleur"));
}

TEST(ComponentSlots, EveryPageShowsItsTypesSlotsInTabOrder) {
    for (const ItemTypeDef& type : AllItemTypes()) {
        const auto pages = PagesOf(type.code);
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages.front().kind, PageKind::Main);
        // The main page is the page the whole-item slot is placed on.
        EXPECT_EQ(pages.front().dialogId, WholeItemSlot(type.code).page);
        // Walking the pages in tab order meets every slot once, in the table's order.
        std::vector<const ComponentSlot*> walked;
        for (const EditorPage& page : pages) {
            // FindPage looks a dialog id up across all types and must return this same entry.
            EXPECT_EQ(FindPage(page.dialogId), &page);
            const auto onPage = SlotsOnPage(page.dialogId);
            // Configuration pages hold no slots; every other page holds at least one and at most
            // four.
            EXPECT_EQ(onPage.empty(), page.kind == PageKind::Configuration) << page.caption;
            EXPECT_LE(onPage.size(), 4u) << page.caption;
            walked.insert(walked.end(), onPage.begin(), onPage.end());
        }
        ASSERT_EQ(walked.size(), SlotsOf(type.code).size());
        // Walking the pages meets the i-th slot at step i, so joining the pages in tab order
        // reproduces SlotsOf exactly.
        for (size_t i = 0; i < walked.size(); ++i)
            EXPECT_EQ(SlotIndex(*walked[i]), static_cast<int>(i));
    }
    // These counts match the tab lists the editor sheets show.
    EXPECT_EQ(PagesOf(kBike).size(), 8u);
    EXPECT_EQ(PagesOf(kFork).size(), 2u);
    EXPECT_EQ(PagesOf(kWheel).size(), 4u);
}

TEST(ItemTypes, CodesAreTheNamesOfTheTypesInTheStringTable) {
    QStringList names;
    // Item-type codes run without gaps from kBike up to kItemTypeEnd, and the names come back in
    // the order Bike, Cassette, Fork, Tire, Wheel.
    for (int code = kBike; code < kItemTypeEnd; ++code) {
        ASSERT_NE(FindItemType(code), nullptr) << code;
        names << ItemTypeName(code);
    }
    EXPECT_EQ(names, (QStringList{"Bike", "Cassette", "Fork", "Tire", "Wheel"}));
    EXPECT_EQ(FindItemType(kItemTypeEnd), nullptr);
    // The end code has a string-table entry even though no item type uses it.
    EXPECT_EQ(LoadString(kItemTypeEnd), QStringLiteral("One Past the Last Item"));

    QStringList columns;
    // Kinds 0 and 8 map to no Rides column; kinds 1 to 7 map to the Rides columns that reference
    // equipment, in an order that differs from the type codes.
    for (int kind = 0; kind <= 8; ++kind)
        columns << (RideColumnOfKind(kind) ? Name(RideColumnOfKind(kind)) : QStringLiteral("-"));
    EXPECT_EQ(columns, (QStringList{"-", "BikeID", "ForkID", "CassetteID", "FrontWheelID",
                                    "RearWheelID", "FrontTireID", "RearTireID", "-"}));
}

} // namespace
