// The three lookup lists of the rides: ride types, difficulty ratings and weather types. They are
// built alike; the rows below hold what differs.
#include "setup/SetupLists.h"

namespace setup {
namespace {

using K = FieldKind;

// Message numbers shared by the three lists: an empty name on leaving the edit, a name that is too
// long, and the delete question.
constexpr int kMustEnterValidName = 10011;
constexpr int kNameTooLong = 10672;
constexpr int kDeleteDefinedType = 10503;
constexpr int kNameLength = 50;
// The Sort Order control, with the same number in each of the three edits.
constexpr int kSortOrderField = 1158;

// A lookup entry's fields: its Id, its name and its sort order.
struct LookupFields {
    FieldDef fields[3];
};

// Only the name's control and column differ between the lists. The Id and Rank columns, the
// 50-character name limit and its too-long message are common to all three.
constexpr LookupFields Fields(int nameControl, const char* nameColumn) {
    return {{
        {.controlId = kIdField, .label = "ID", .column = "Id", .kind = K::Key},
        {.controlId = nameControl,
         .label = "Name",
         .column = nameColumn,
         .kind = K::Name,
         .maxLength = kNameLength,
         .tooLong = {kNameTooLong}},
        {.controlId = kSortOrderField, .label = "Sort Order", .column = "Rank", .kind = K::Integer},
    }};
}

// These are built before the EditDefs below, which take their fields from them.
const LookupFields kRideTypeFields = Fields(1082, "RideType");
const LookupFields kDifficultyFields = Fields(1081, "RatingName");
const LookupFields kWeatherFields = Fields(1048, "Weather");

struct LookupTexts {
    const char* newName;
    const char* openFailed;
    const char* duplicate;
};

// Every lookup edit gets the same empty-name message and allows quotes in names. Only the dialog,
// caption, table, handover kind, name column, fields and three texts vary.
EditDef Edit(int dialogId, const char* caption, db::TableId table, HandOverKind kind,
             const char* nameColumn, const LookupFields& fields, const LookupTexts& texts) {
    return {
        .dialogId = dialogId,
        .caption = caption,
        .table = table,
        .kind = kind,
        .nameColumn = nameColumn,
        .fields = fields.fields,
        .newName = {.literal = texts.newName},
        .openFailed = {.literal = texts.openFailed},
        .duplicate = {.literal = texts.duplicate},
        .emptyNameOnLeave = {kMustEnterValidName},
        .programKey = false,
        .quotesAllowed = true,
    };
}

const EditDef kRideTypeEdit =
    Edit(205, "Edit Ride Type", db::TableId::RideTypes, HandOverKind::RideType, "RideType",
         kRideTypeFields,
         {"New Ride Type", "Could NOT Open Ride Type Recordset",
          "Duplicate - Ride Type Already Defined\nEnter Another Ride Type Name"});
const EditDef kDifficultyEdit =
    Edit(204, "Edit Ride DifficultyType", db::TableId::RideDifficulty, HandOverKind::Difficulty,
         "RatingName", kDifficultyFields,
         {"New Rating Type", "Could NOT Open Ride Difficulty Recordset",
          "Duplicate - Difficulty Type Already Defined\nEnter Another Difficulty Type Name"});
const EditDef kWeatherEdit =
    Edit(160, "Edit Weather Type", db::TableId::WeatherTypes, HandOverKind::WeatherType, "Weather",
         kWeatherFields,
         {"New Weather Type", "Could NOT Open Weather Recordset",
          "Duplicate - Weather Type Already Defined\nEnter Another Weather Type Name"});

struct ListTexts {
    const char* openFailed;
    const char* reReadAfterAdd;
    const char* reReadAfterEdit;
    const char* reOpenAfterDelete;
    const char* nameHeading;
    const char* helpText;
};

// The table, kind and name column are copied from the edit, so a list and its edit cannot name
// different tables. The delete question is the same Yes/No message for all three lists.
ListDef List(int dialogId, const char* caption, int listId, int iconId, const EditDef& edit,
             const char* listSql, const ListTexts& texts) {
    // The list keeps the address of its edit. These are namespace-scope objects in one file, built
    // in the order they are defined, so each edit exists before the list that reads edit.table is
    // built.
    return {
        .dialogId = dialogId,
        .caption = caption,
        .listId = listId,
        .iconId = iconId,
        .table = edit.table,
        .kind = edit.kind,
        .listSql = listSql,
        .nameColumn = edit.nameColumn,
        .rankColumn = "Rank",
        .keySql = nullptr,
        .keyReferences = {},
        .hasSelect = false,
        // A deleted entry must leave the ride editors' lists as well.
        .refreshAfterDelete = true,
        .openFailed = {.literal = texts.openFailed},
        .reReadAfterAdd = {.literal = texts.reReadAfterAdd},
        .reReadAfterEdit = {.literal = texts.reReadAfterEdit},
        .reOpenAfterDelete = {.literal = texts.reOpenAfterDelete},
        .deleteQuestion = {kDeleteDefinedType},
        .deleteButtons = platform::MsgButtons::YesNo,
        .typedIntoList = {},
        .edit = &edit,
        .nameHeading = texts.nameHeading,
        .helpText = texts.helpText,
    };
}

// The list query orders by Rank, the column the edit's Sort Order field writes. The sort order a
// user types therefore sets the place of an entry in this list.
const ListDef kRideTypeList =
    List(203, "Edit Ride Types", 1161, 163, kRideTypeEdit, "SELECT * FROM RideTypes ORDER BY Rank",
         {"Could NOT Open Ride Type Recordset",
          "Could Not Re-Open Ride Type Recordset after adding record",
          "Could Not Re-Open Ride Type Recordset after editing record",
          "Could Not Reopen Ride Type Recordset after Delete", "Name of Ride Type",
          "Click the Add New Button to Add a NEW Ride Type.\nOR Select a Ride Type Name then click "
          "the Edit Button to Edit that Ride Type OR click the Delete  Button to Delete that Ride "
          "Type.  "});
// Same shape as the ride type list, with the difficulty table, list 1160, icon 162 and dialog 202.
const ListDef kDifficultyList =
    List(202, "Edit Difficulty Types ", 1160, 162, kDifficultyEdit,
         "SELECT * FROM RideDifficulty ORDER BY Rank",
         {"Could Not Open Difficulty Recordset",
          "Could Not Re-Open Difficulty Recordset after adding record",
          "Could Not Re-Open Difficulty Recordset after editing record",
          "Could Not Reopen Difficulty Recordset after Delete", "Name of Difficulty Type",
          "Click the Add New Button to Add a NEW Difficulty Type.\nOR Select a Difficulty Type "
          "Name then "
          "click the Edit Button to Edit that Difficulty Type OR click the Delete  Button to "
          "Delete that "
          "Difficulty Type.  "});
// Same shape again, with the weather table, list 1159, icon 160 and dialog 201.
const ListDef kWeatherList = List(
    201, "Edit Weather Types", 1159, 160, kWeatherEdit, "SELECT * FROM WeatherTypes ORDER BY Rank",
    {"Could Not Open Weather Recordset", "Could Not Re-Open Weather Recordset after adding record",
     "Could Not Re-Open Weather Recordset after editing record",
     "Could Not Reopen Weather Recordset after Delete", "Name of Weather Type",
     "Click the Add New Button to Add a NEW Weather Type.\nOR Select a Weather Type Name then "
     "click the Edit Button to Edit that Weather Type OR click the Delete  Button to Delete that "
     "Weather Type.  "});

} // namespace

// Each accessor returns a reference to a namespace-scope constant, which stays valid for the whole
// run.
const ListDef& RideTypeList() {
    return kRideTypeList;
}
const ListDef& DifficultyList() {
    return kDifficultyList;
}
const ListDef& WeatherList() {
    return kWeatherList;
}

} // namespace setup
