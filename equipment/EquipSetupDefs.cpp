/*
 * Builds the setup-list definitions of the five equipment types from one table of what differs
 * between them. A single static Lists, built on the first call of EquipmentList, holds each type's
 * ListDef together with the key references it uses. References gathers, from the item-type table,
 * every column that can hold a key of the type. Deleting an item also deletes its service
 * intervals.
 */
#include "equipment/EquipSetupDefs.h"

#include "db/ServiceIntervals.h"

#include <array>
#include <vector>

namespace equip {

namespace {

constexpr int kBikeTableFailed = 10002;
constexpr int kTypedIntoList = 10010;
constexpr int kDeleteWarning = 10502;
constexpr int kListIcon = 102;

// What differs between the five lists.
struct ListRow {
    ItemType type;
    int dialogId;
    const char* caption;
    int listId;
    int deleteId;
    const char* keySql;
    setup::Message openFailed;
    const char* reRead;
    const char* reOpenAfterDelete;
};

// The order only matters for the fallback in EquipmentList, which returns the first row.
const ListRow kRows[] = {
    {kBike,
     133,
     "Select Bike or Add a New Bike",
     1142,
     1041,
     "SELECT * FROM Bikes ORDER BY BikeID",
     {kBikeTableFailed},
     "Could Not Re-Open Bike Recordset after adding record",
     "Could Not Reopen Bike Recordset after Delete"},
    {kCassette,
     112,
     "Select Cassette or Add a New Cassette",
     1035,
     1041,
     "SELECT * FROM Cassette ORDER BY CassetteID",
     {.literal = "Could Not Open Cassette Recordset"},
     "Could Not Re-Open Cassette Recordset after adding record",
     "Could Not Reopen Cassette Recordset after Delete"},
    {kFork,
     137,
     "Select Fork or Add a New Fork",
     1036,
     1041,
     "SELECT * FROM Fork ORDER BY ForkID",
     {.literal = "Could Not Open Fork Recordset"},
     "Could Not Re-Open Fork Recordset after adding record",
     "Could Not Reopen Fork Recordset after Delete"},
    {kTire,
     135,
     "Select Tire or Add a New Tire",
     1037,
     1041,
     "SELECT * FROM Tires ORDER BY TireID",
     {.literal = "Could Not Open Tire Recordset"},
     "Could Not Re-Open Tire Recordset after adding record",
     "Could Not Reopen Tire Recordset after Delete"},
    {kWheel,
     134,
     "Select Wheel or Add a New Wheel",
     1002,
     1004,
     "SELECT * FROM Wheels ORDER BY WheelID",
     {.literal = "Could Not Open Wheel Recordset"},
     "Could Not Re-Open Wheel Recordset after adding record",
     "Could Not Reopen Wheel Recordset after Delete"},
};

// Every column that holds keys of the type: the rides' columns, the Use*ID columns of the other
// items and the log's item column on the entries of the type.
std::vector<setup::KeyReference> References(const ItemTypeDef& type) {
    std::vector<setup::KeyReference> refs;
    // Each ride column named by the type holds one of its keys.
    for (const char* column : type.rideColumns)
        refs.push_back({db::TableId::Rides, column});
    for (const ItemTypeDef& holder : AllItemTypes())
        for (const UseColumn& use : holder.useColumns)
            if (use.names == type.code)
                refs.push_back({holder.table, use.column});
    // The log's ItemID column counts only on entries whose ItemType is this type's code.
    refs.push_back({db::TableId::MaintenanceLog, "ItemID", "ItemType", type.code});
    return refs;
}

struct Lists {
    // One entry per row of kRows, at the same index.
    std::array<std::vector<setup::KeyReference>, std::size(kRows)> references;
    std::array<setup::ListDef, std::size(kRows)> defs;

    Lists() {
        for (size_t i = 0; i < std::size(kRows); ++i) {
            const ListRow& r = kRows[i];
            const ItemTypeDef& type = ItemTypeOf(r.type);
            references[i] = References(type);
            // edit stays null here: the command that opens the list hands it the editor through
            // SetEditor.
            defs[i] = setup::ListDef{
                .dialogId = r.dialogId,
                .caption = r.caption,
                .listId = r.listId,
                .iconId = kListIcon,
                .table = type.table,
                .kind = type.handOver,
                .listSql = "",
                .nameColumn = type.nameColumn,
                .rankColumn = nullptr,
                .keySql = r.keySql,
                .keyReferences = references[i],
                .hasSelect = false,
                .refreshAfterDelete = false, // the command refreshes once the dialog closes
                .openFailed = r.openFailed,
                .reReadAfterAdd = {.literal = r.reRead},
                .reReadAfterEdit = {.literal = r.reRead},
                .reOpenAfterDelete = {.literal = r.reOpenAfterDelete},
                .deleteQuestion = {kDeleteWarning},
                .deleteButtons = platform::MsgButtons::YesNo,
                .typedIntoList = {kTypedIntoList},
                .edit = nullptr,
                .deleteButtonId = r.deleteId,
                // An item's service intervals go with it.
                .deleteOwned =
                    [code = type.code](const QSqlDatabase& db, qint32 key, QString* error) {
                        // The type's code and the deleted key select the intervals to delete.
                        return db::DeleteServiceIntervals(db, code, key, error);
                    },
            };
        }
    }
};

} // namespace

const setup::ListDef& EquipmentList(ItemType type) {
    // Built once, on the first call, and kept for the rest of the run.
    static const Lists lists;
    for (size_t i = 0; i < std::size(kRows); ++i)
        if (kRows[i].type == type)
            return lists.defs[i];
    // A type not in kRows gets the first row's list.
    return lists.defs[0];
}

} // namespace equip
